#include "engine/resources/TextureCache.h"

#include "engine/resources/AssetFiles.h"
#include "engine/resources/PictureInfo.h"

#include <gtest/gtest.h>

#include "tests/engine/resources/ContentFixtures.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SpecialFiles.h"

namespace {

using engine::TextureCache;
using testing_assets::LogCapture;
using testing_assets::PngChunk;
using testing_assets::big32;
using testing_assets::TempAssets;
using testing_assets::pngHeader;
using testing_assets::pngOf;
using testing_assets::zlibOf;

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

// A PNG as its chunks, so that a test can damage one part and keep every checksum right.
std::vector<PngChunk> chunksOf(const std::string& png) {
    std::vector<PngChunk> chunks;
    for (std::size_t at = 8; at + 12 <= png.size();) {
        std::uint32_t length = 0;
        for (int i = 0; i < 4; ++i) length = length << 8 | static_cast<unsigned char>(png[at + i]);
        chunks.push_back({png.substr(at + 4, 4), png.substr(at + 8, length)});
        at += 12 + length;
    }
    return chunks;
}

std::string withDeclaredSize(const std::string& png, std::uint32_t width, std::uint32_t height) {
    std::vector<PngChunk> chunks = chunksOf(png);
    chunks[0].data.replace(0, 8, big32(width) + big32(height));
    return pngOf(chunks);
}

TEST_F(TextureCacheTest, DamagedFilesGiveNoPictureAndOneLogLineEach) {
    std::string good = TempAssets::pngBytes(16, 16, std::vector<std::uint8_t>(16 * 16 * 4, 90));
    const std::vector<PngChunk> chunks = chunksOf(good);
    ASSERT_EQ(chunks[1].type, "IDAT");
    auto changed = [&](auto change) {
        std::vector<PngChunk> copy = chunks;
        change(copy);
        return pngOf(copy);
    };
    std::string badChecksum = good;
    badChecksum[8 + 25 + 10] ^= 0x10;  // a byte of the image data; its chunk's CRC no longer matches
    // A 2 x 2 palette picture whose rows name colour 0.
    const std::string paletteRows = zlibOf(std::string("\0\0\0\0\0\0", 6));
    struct Case {
        const char* name;
        std::string bytes;
        const char* logged;
    } cases[] = {
        {"empty.png", "", "not a PNG"},
        {"text.png", "hello, not a picture", "not a PNG"},
        {"signature_only.png", good.substr(0, 8), "is damaged (truncated: no header chunk)"},
        {"cut_header.png", good.substr(0, 20), "is damaged (truncated: the 'IHDR' chunk ends past the end"},
        {"cut_pixels.png", good.substr(0, good.size() - 20), "is damaged (truncated: the 'IDAT' chunk ends past"},
        {"no_end.png", good.substr(0, good.size() - 12), "is damaged (truncated: no 'IEND' chunk)"},
        {"bad_checksum.png", badChecksum, "is damaged (chunk 'IDAT' has a wrong checksum)"},
        {"empty_first_data.png", changed([](auto& c) { c.insert(c.begin() + 1, PngChunk{"IDAT", ""}); }),
         "is damaged (the first 'IDAT' chunk is empty)"},
        {"bad_compression.png", changed([](auto& c) { c[1].data[c[1].data.size() / 2] ^= 0x55; }), "is damaged (bad compression"},
        {"bad_zlib_checksum.png", changed([](auto& c) { c[1].data.back() ^= 0x01; }),
         "is damaged (bad compression: the zlib checksum is wrong)"},
        {"short_data.png", changed([](auto& c) { c[1].data = zlibOf(std::string(16 * 65 - 1, '\0')); }),
         "is damaged (bad compression: fewer bytes of image data than its size needs (1040))"},
        {"palette_length.png",
         pngOf({{"IHDR", pngHeader(2, 2, 8, 3)}, {"PLTE", "abcd"}, {"IDAT", paletteRows}, {"IEND", ""}}),
         "is damaged (the palette has 4 bytes, not 1 to 256 colours of 3 bytes)"},
        {"palette_too_long.png",
         pngOf({{"IHDR", pngHeader(2, 2, 1, 3)}, {"PLTE", "abcdefghi"}, {"IDAT", zlibOf(std::string(4, '\0'))}, {"IEND", ""}}),
         "is damaged (the palette has 3 colours, more than 1-bit pixels can name)"},
        {"palette_missing.png", pngOf({{"IHDR", pngHeader(2, 2, 8, 3)}, {"IDAT", paletteRows}, {"IEND", ""}}),
         "is damaged (no palette before the image data)"},
        {"bad_depth.png", changed([](auto& c) { c[0].data[8] = 3; }), "is damaged (bit depth 3 does not fit colour type 6)"},
        {"huge.png", withDeclaredSize(good, 100000, 100000), "damaged header"},
        {"long_strip.png", withDeclaredSize(good, 8193, 1), "beyond"},
        {"too_many_pixels.png", withDeclaredSize(good, 8000, 8000), "beyond"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        assets.write(c.name, c.bytes);
        LogCapture log;
        EXPECT_EQ(TextureCache::getInstance().load(c.name), nullptr);
        EXPECT_EQ(TextureCache::getInstance().loadScaled(c.name, 4, 4), nullptr);
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find("IMAGE: "), std::string::npos) << log.lines[0];
        EXPECT_NE(log.lines[0].find(c.name), std::string::npos) << log.lines[0];
        EXPECT_NE(log.lines[0].find(c.logged), std::string::npos) << log.lines[0];
    }
    LogCapture log;
    EXPECT_EQ(TextureCache::getInstance().load("absent.png"), nullptr);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("IMAGE: cannot open 'absent.png'"), std::string::npos) << log.lines[0];
}

// Every asset is read through the same checks: nothing but a small regular file is read at all.
TEST_F(TextureCacheTest, SpecialFilesAreRefusedWithoutReadingThem) {
    int made = 0;
    for (const testsupport::SpecialFile& kind : testsupport::specialFiles()) {
        SCOPED_TRACE(kind.name);
        const std::string name = "special" + std::to_string(++made) + ".png";
        ASSERT_TRUE(kind.make((assets.root() / name).string()));
        testsupport::LogCapture log;
        EXPECT_FALSE(engine::pictureSize(name));
        EXPECT_EQ(TextureCache::getInstance().load(name), nullptr);
        EXPECT_FALSE(engine::readAssetFile(name, 1024));
        // The size needs only the head, so the sparse file's is read (and is no PNG's).
        EXPECT_EQ(log.lines.size(), 3u);
        const bool headIsReadable = std::string_view(kind.name).find("sparse") != std::string_view::npos;
        EXPECT_EQ(log.count("cannot read '" + name + "' ("), headIsReadable ? 2 : 3);
    }
}

// Only a PNG reaches the decoder, also when only its size is asked for: a JPEG whose Huffman
// table claims more codes than there are (stb's JPEG decoder reads past its table on it).
TEST_F(TextureCacheTest, APictureThatIsNotAPngIsNeverDecoded) {
    std::string jpeg = "\xff\xd8\xff\xc4";
    jpeg += std::string("\x00\x15\x00", 3) + std::string(16, '\x11') + std::string(2, '\0');
    assets.write("start/background.png", jpeg);
    testsupport::LogCapture log;
    EXPECT_FALSE(engine::pictureSize("start/background.png"));
    EXPECT_EQ(TextureCache::getInstance().load("start/background.png"), nullptr);
    EXPECT_EQ(log.count("IMAGE: 'start/background.png' is not a PNG file"), 2);
}

// The checks must pass what a good encoder writes in forms our own art does not use.
TEST_F(TextureCacheTest, PalettePicturesAndInterlacedPicturesStillLoad) {
    // 1-bit palette, 3 x 2: rows "101" and "010" in the top bits.
    const std::string palette = pngOf({{"IHDR", pngHeader(3, 2, 1, 3)},
                                       {"PLTE", std::string("\x00\x00\x00\xff\x00\x00", 6)},
                                       {"IDAT", zlibOf(std::string("\0\xa0\0\x40", 4))},
                                       {"IEND", ""}});
    // 8-bit grey, 5 x 3, interlaced: the seven passes are 1x1, 1x1, none, 1x1, 3x1, 2x2 and 5x1
    // pixels; each row is a filter byte and its pixels, all grey 7.
    std::string rows;
    for (int width : {1, 1, 1, 3, 2, 2, 5}) rows += std::string(1, '\0') + std::string(static_cast<std::size_t>(width), '\7');
    const std::string interlaced =
        pngOf({{"IHDR", pngHeader(5, 3, 8, 0, 1)}, {"IDAT", zlibOf(rows)}, {"IEND", ""}});
    assets.write("palette.png", palette);
    assets.write("interlaced.png", interlaced);
    LogCapture log;
    const engine::Picture* p = TextureCache::getInstance().load("palette.png");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->rgba, (std::vector<std::uint8_t>{255, 0, 0, 255, 0, 0, 0, 255, 255, 0, 0, 255,  //
                                                  0, 0, 0, 255, 255, 0, 0, 255, 0, 0, 0, 255}));
    const engine::Picture* grey = TextureCache::getInstance().load("interlaced.png");
    ASSERT_NE(grey, nullptr);
    std::vector<std::uint8_t> sevens;
    for (int i = 0; i < 5 * 3; ++i) sevens.insert(sevens.end(), {7, 7, 7, 255});
    EXPECT_EQ(grey->rgba, sevens);
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

}  // namespace
