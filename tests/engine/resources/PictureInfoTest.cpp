#include "engine/resources/PictureInfo.h"

#include <gtest/gtest.h>

#include "tests/engine/resources/ContentFixtures.h"

namespace {

using engine::Size;
using testing_assets::LogCapture;
using testing_assets::TempAssets;

// A build that ships smaller copies lists the art's own sizes: those are what the game reads.
TEST(PictureSizeTest, DeclaredSizesWinOverTheShippedCopysHeader) {
    TempAssets assets;
    assets.writePng("menu/background.png", 36, 64);  // a copy at a quarter of the art's size
    assets.writePng("menu/logo.png", 10, 12);        // not listed: its header answers
    assets.write(engine::kDeclaredSizesFile,
                 R"({"menu/background.png": [144, 256], "menu/button.png": [40, 20]})");
    LogCapture log;
    EXPECT_EQ(engine::pictureSize("menu/background.png"), Size(144, 256));
    EXPECT_EQ(engine::pictureSize("menu/logo.png"), Size(10, 12));
    // Listed but shipped in another form (no file by this name): still the art's size.
    EXPECT_EQ(engine::pictureSize("menu/button.png"), Size(40, 20));
    EXPECT_EQ(engine::pictureSize("menu/missing.png"), std::nullopt);
    EXPECT_EQ(log.lines.size(), 1u) << "only the missing picture is reported";
}

TEST(PictureSizeTest, ADamagedListIsReportedOnceAndTheHeadersAnswer) {
    const char* damaged[] = {
        "not json",
        R"(["menu/a.png", 1, 2])",
        R"({"menu/a.png": [100]})",
        R"({"menu/a.png": [0, 20]})",
        R"({"menu/a.png": [-4, 20]})",
        R"({"menu/a.png": ["100", "200"]})",
        R"({"menu/a.png": [100, 99999999]})",
    };
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        TempAssets assets;
        assets.writePng("menu/a.png", 30, 40);
        assets.writePng("menu/b.png", 5, 6);
        assets.write(engine::kDeclaredSizesFile, text);
        LogCapture log;
        EXPECT_EQ(engine::pictureSize("menu/a.png"), Size(30, 40));
        EXPECT_EQ(engine::pictureSize("menu/b.png"), Size(5, 6));
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find(engine::kDeclaredSizesFile), std::string::npos) << log.lines[0];
    }
}

// The size is read from a short head first; a header that runs past it (a palette picture whose
// palette follows a long text chunk) is read further, and a file that is not a PNG says so once.
TEST(PictureSizeTest, AHeaderLongerThanTheFirstReadStillGivesTheSize) {
    using testing_assets::pngHeader;
    using testing_assets::pngOf;
    using testing_assets::zlibOf;
    TempAssets assets;
    const std::string rows = zlibOf(std::string(3 * (1 + 3), '\0'));
    assets.write("game/palette_far.png", pngOf({{"IHDR", pngHeader(3, 3, 8, 3)},
                                                {"tEXt", "Comment" + std::string(1, '\0') + std::string(20000, 'x')},
                                                {"PLTE", "abc"},
                                                {"IDAT", rows},
                                                {"IEND", ""}}));
    assets.write("game/palette_near.png",
                 pngOf({{"IHDR", pngHeader(5, 2, 8, 3)}, {"PLTE", "abc"}, {"IDAT", rows}, {"IEND", ""}}));
    assets.write("game/not_a_png.png", std::string(10000, 'x'));
    LogCapture log;
    EXPECT_EQ(engine::pictureSize("game/palette_far.png"), Size(3, 3));
    EXPECT_EQ(engine::pictureSize("game/palette_near.png"), Size(5, 2));
    EXPECT_EQ(engine::pictureSize("game/not_a_png.png"), std::nullopt);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("IMAGE: 'game/not_a_png.png' is not a PNG file"), std::string::npos) << log.lines[0];
}

}  // namespace
