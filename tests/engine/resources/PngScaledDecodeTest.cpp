// Decoding straight to a small copy gives the very pixels of decoding in full and shrinking, for
// the pictures the game ships (RGB and RGBA, sizes that do and do not divide), and a damaged file
// is refused exactly as the full decoder refuses it.
#include "engine/resources/PngScaledDecode.h"
#include "engine/resources/TextureCache.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

std::string readAsset(const std::string& path) {
    std::ifstream in(std::string(PV_ASSETS_DIR) + "/" + path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

TEST(PngScaledDecode, GivesThePixelsOfAFullDecodeShrunk) {
    struct Case {
        const char* path;  // RGB full canvas, RGBA full canvas, a small RGBA part
        int maxWidth, maxHeight;
    };
    const Case cases[] = {
        {"menu/background.png", 288, 512},  {"menu/background.png", 1080, 1920}, {"menu/background.png", 301, 700},
        {"pop_board/background.png", 288, 512}, {"game/block_s.png", 31, 17}, {"menu/play_0.png", 450, 800},
    };
    for (const Case& c : cases) {
        const std::string bytes = readAsset(c.path);
        ASSERT_FALSE(bytes.empty()) << c.path;
        const engine::Picture expected = engine::scaledToFit(engine::decodePng(bytes, c.path), c.maxWidth, c.maxHeight);
        const engine::Picture streamed = engine::decodePngScaled(bytes, c.path, c.maxWidth, c.maxHeight);
        ASSERT_GT(expected.width, 0) << c.path;
        EXPECT_EQ(streamed.width, expected.width) << c.path;
        EXPECT_EQ(streamed.height, expected.height) << c.path;
        EXPECT_EQ(streamed.fileWidth, expected.fileWidth) << c.path;
        EXPECT_EQ(streamed.fileHeight, expected.fileHeight) << c.path;
        EXPECT_TRUE(streamed.rgba == expected.rgba) << c.path << " at " << c.maxWidth << " x " << c.maxHeight;
    }
}

TEST(PngScaledDecode, ADamagedFileIsRefusedWithTheFullDecodersReason) {
    std::string bytes = readAsset("menu/background.png");
    ASSERT_GT(bytes.size(), 200u);
    // A byte of the image data flipped: the chunk's checksum no longer matches.
    bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 0x40);
    testsupport::LogCapture log;
    const engine::Picture picture = engine::decodePngScaled(bytes, "menu/background.png", 288, 512);
    EXPECT_EQ(picture.width, 0);
    EXPECT_EQ(log.count("IMAGE: 'menu/background.png' is damaged"), 1);
}

}  // namespace
