/*
 * Checks that PNG files are decoded once, shared by path, scaled down on request and refused when
 * damaged. Small pictures are made in memory, written to a temporary asset folder and loaded
 * through the single cache instance. Equal pointers show that a result was shared, and captured
 * log lines show that a failure was reported once.
 */
#include "engine/resources/TextureCache.h"

#include <gtest/gtest.h>

#include "tests/engine/resources/ContentFixtures.h"

namespace {

using engine::TextureCache;
using testing_assets::LogCapture;
using testing_assets::TempAssets;

// The cache is one instance for the whole process, so it is emptied on both sides of a test.
// Otherwise a picture or a failure kept under the same path could answer for a file of another
// test.
class TextureCacheTest : public ::testing::Test {
protected:
    void SetUp() override { TextureCache::getInstance().clear(); }
    void TearDown() override { TextureCache::getInstance().clear(); }
    TempAssets assets;
};

TEST_F(TextureCacheTest, DecodesPixelsOnceAndSharesThemByPath) {
    // Four distinct pixels show that rows come out top to bottom, left to right.
    std::vector<std::uint8_t> rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 10, 20, 30, 40};
    // The last pixel has an alpha of 40 and must come back with its colours unchanged, so they are
    // not multiplied by alpha.
    assets.write("game/quad.png", TempAssets::pngBytes(2, 2, rgba));
    const engine::Picture* picture = TextureCache::getInstance().load("game/quad.png");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width, 2);
    EXPECT_EQ(picture->height, 2);
    EXPECT_EQ(picture->fileWidth, 2);
    EXPECT_EQ(picture->rgba, rgba);
    EXPECT_EQ(TextureCache::getInstance().load("game/quad.png"), picture);
}

TEST_F(TextureCacheTest, ScaledCopyAveragesPixelsAndKeepsTheFileSize) {
    // 4 x 2: left half black, right half white.
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 4; ++x) {
            std::uint8_t v = x < 2 ? 0 : 255;
            rgba.insert(rgba.end(), {v, v, v, 255});
        }
    }
    assets.write("wide.png", TempAssets::pngBytes(4, 2, rgba));
    auto& cache = TextureCache::getInstance();
    // Fitting 4 x 2 into 2 x 2 keeps the proportions: the factor is 1/2 and the result 2 x 1. Each
    // new pixel averages a 2 x 2 block, the left one wholly black and the right one wholly white.
    const engine::Picture* small = cache.loadScaled("wide.png", 2, 2);
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(small->width, 2);
    EXPECT_EQ(small->height, 1);
    EXPECT_EQ(small->fileWidth, 4);
    EXPECT_EQ(small->fileHeight, 2);
    EXPECT_EQ(small->rgba, (std::vector<std::uint8_t>{0, 0, 0, 255, 255, 255, 255, 255}));
    EXPECT_EQ(cache.loadScaled("wide.png", 2, 2), small);
    // A picture that already fits is the full one.
    EXPECT_EQ(cache.loadScaled("wide.png", 8, 8), cache.load("wide.png"));
}

// Changes only the size a PNG claims to have; pixel data and checksum stay as they were. Both
// numbers are stored with the high byte first, so 8193 becomes 0, 0, 32, 1.
std::string withDeclaredSize(std::string png, std::uint32_t width, std::uint32_t height) {
    // IHDR data starts after the signature (8), the chunk length (4) and its type (4).
    for (int i = 0; i < 4; ++i) {
        png[16 + i] = static_cast<char>(width >> (24 - 8 * i));
        png[20 + i] = static_cast<char>(height >> (24 - 8 * i));
    }
    return png;
}

TEST_F(TextureCacheTest, DamagedFilesGiveNoPictureAndOneLogLineEach) {
    std::string good = TempAssets::pngBytes(16, 16, std::vector<std::uint8_t>(16 * 16 * 4, 90));
    // Cutting at 20 bytes keeps the width but loses the height. The strip of 8193 x 1 has few
    // pixels, while 8000 x 8000 has shorter sides but 64 million pixels, so side length and pixel
    // count are limited separately.
    struct Case {
        const char* name;
        std::string bytes;
        const char* logged;
    } cases[] = {
        {"empty.png", "", "not a PNG"},
        {"text.png", "hello, not a picture", "not a PNG"},
        {"signature_only.png", good.substr(0, 8), "damaged header"},
        {"cut_header.png", good.substr(0, 20), "damaged header"},
        {"cut_pixels.png", good.substr(0, good.size() - 20), "cannot be decoded"},
        {"huge.png", withDeclaredSize(good, 100000, 100000), "damaged header"},
        {"long_strip.png", withDeclaredSize(good, 8193, 1), "beyond"},
        {"too_many_pixels.png", withDeclaredSize(good, 8000, 8000), "beyond"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        assets.write(c.name, c.bytes);
        LogCapture log;
        EXPECT_EQ(TextureCache::getInstance().load(c.name), nullptr);
        // Asking for a scaled copy of a file that has already failed must not log a second time.
        EXPECT_EQ(TextureCache::getInstance().loadScaled(c.name, 4, 4), nullptr);
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find("IMAGE: "), std::string::npos) << log.lines[0];
        EXPECT_NE(log.lines[0].find(c.name), std::string::npos) << log.lines[0];
        EXPECT_NE(log.lines[0].find(c.logged), std::string::npos) << log.lines[0];
    }
    // Created after the loop's captures are gone, because a capture's destructor removes the log
    // sink.
    LogCapture log;
    EXPECT_EQ(TextureCache::getInstance().load("absent.png"), nullptr);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("IMAGE: cannot open 'absent.png'"), std::string::npos) << log.lines[0];
}

}  // namespace
