// Every file the game names is there, nothing else is, and the pictures decode at the sizes the
// game's physics and layout rely on, with the looks the game's tinting and buttons need.
#include "tests/assets/AssetTestSupport.h"

#include "engine/resources/PictureInfo.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>

namespace assettest {
namespace {

namespace fs = std::filesystem;

// Checks the folder against the inventory in both directions, so a file added or removed on one
// side only fails here. It works on the file system through assetsDir() and never loads through
// the engine, which is why it needs no AssetTest fixture to set the asset root.
TEST(AssetInventory, EveryListedFileExistsAndNothingElseIsShipped) {
    std::set<std::string> listed;
    for (const AssetEntry& e : assetgen::inventory()) {
        // insert() reports false in .second when the path is already in the set, which is how a
        // duplicate entry shows up.
        EXPECT_TRUE(listed.insert(e.path).second) << e.path << " is listed twice";
        EXPECT_TRUE(fs::is_regular_file(assetsDir() + "/" + e.path)) << e.path << " is missing";
    }
    for (const auto& entry : fs::recursive_directory_iterator(assetsDir())) {
        if (!entry.is_regular_file()) continue;
        // The relative path is written with forward slashes on every platform, so that it compares
        // equal to the inventory's spelling.
        std::string rel = fs::relative(entry.path(), assetsDir()).generic_string();
        EXPECT_TRUE(listed.count(rel)) << rel << " is shipped but not in the inventory (stale?)";
    }
}

TEST(AssetInventory, NamesEveryStageButtonPicture) {
    std::set<std::string> listed;
    for (const AssetEntry& e : assetgen::inventory()) listed.insert(e.path);
    for (int page = 1; page <= 7; ++page) {
        for (int state = 0; state < 3; ++state) {
            // The name is page * 10 + state: page 3 gives stage/30.png, stage/31.png and
            // stage/32.png.
            EXPECT_TRUE(listed.count("stage/" + std::to_string(page * 10 + state) + ".png")) << page << " " << state;
        }
    }
}

using PicturesTest = AssetTest;

TEST_F(PicturesTest, EveryPictureDecodesAtTheSizeItsHeaderGivesAndTheGameNeeds) {
    for (AssetKind kind : {AssetKind::Picture, AssetKind::FontPage}) {
        for (const AssetEntry& e : entriesOf(kind)) {
            const engine::Picture* p = picture(e.path);
            // picture() has already recorded the failure, so the loop moves on and still checks
            // the remaining files.
            if (p == nullptr) continue;
            // The size is asked for separately from the decoding, so code that relies on
            // pictureSize() agrees with what is drawn.
            auto header = engine::pictureSize(e.path);
            ASSERT_TRUE(header.has_value()) << e.path;
            EXPECT_EQ(header->width, p->width) << e.path;
            EXPECT_EQ(header->height, p->height) << e.path;
            EXPECT_GT(p->width * p->height, 0) << e.path;
            // A zero width or height in the inventory means that no size is demanded on that axis;
            // each axis is checked on its own.
            if (e.width != 0) {
                EXPECT_EQ(p->width, e.width) << e.path;
            }
            if (e.height != 0) {
                EXPECT_EQ(p->height, e.height) << e.path;
            }
        }
    }
}

TEST_F(PicturesTest, TheFixedSizesHoldForPhysicsPictures) {
    // The sizes the physics matches its bodies to; the inventory must keep saying so.
    struct Case {
        const char* path;
        int w, h;
    } cases[] = {{"game/block_s.png", 1000, 1000}, {"game/block_c.png", 960, 960}, {"game/block_n.png", 1000, 1000},
                 {"game/ball_man.png", 96, 96},     {"game/background.png", 1440, 2560}};
    for (const Case& c : cases) {
        const engine::Picture* p = picture(c.path);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->width, c.w) << c.path;
        EXPECT_EQ(p->height, c.h) << c.path;
    }
    // Only the width of the ground is pinned here; its height may change without failing this
    // test.
    const engine::Picture* ground = picture("game/ground.png");
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(ground->width, 1440) << "the ground must span the window";
}

TEST_F(PicturesTest, BasePicturesCoverTheCanvasAndShowNothing) {
    for (const AssetEntry& e : entriesOf(AssetKind::Picture)) {
        if (!endsWith(e.path, "/base_0.png") && !endsWith(e.path, "/base_1.png")) continue;
        const engine::Picture* p = picture(e.path);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->width, 1440) << e.path;
        EXPECT_EQ(p->height, 2560) << e.path;
        // All four channels must be zero, so a pixel with leftover colour under zero alpha fails
        // as well.
        bool clear = std::all_of(p->rgba.begin(), p->rgba.end(), [](std::uint8_t v) { return v == 0; });
        EXPECT_TRUE(clear) << e.path << " must be fully transparent";
    }
}

TEST_F(PicturesTest, BackgroundsAreOpaqueOverTheWholeCanvas) {
    for (const char* path : {"game/background.png", "game/background_20.png", "game/background_30.png",
                             "game/background_40.png", "game/background_50.png", "game/background_60.png",
                             "game/soon_background.png", "menu/background.png", "stage/background.png",
                             "start/background.png"}) {
        const engine::Picture* p = picture(path);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->width, 1440) << path;
        EXPECT_EQ(p->height, 2560) << path;
        bool opaque = true;
        // Starts at index 3 and steps by 4 to visit the alpha bytes alone, and stops at the first
        // one below 255.
        for (size_t i = 3; i < p->rgba.size() && opaque; i += 4) opaque = p->rgba[i] == 255;
        EXPECT_TRUE(opaque) << path << " has transparent pixels";
    }
}

// Measures of a picture's visible pixels. Luma and saturation run from 0 to 255, opaqueShare from
// 0 to 1.
struct Stats {
    double meanLuma = 0, opaqueShare = 0, meanSaturation = 0;
    double medianLuma = 0, lightLuma = 0;  // the luma half / a tenth of the opaque pixels lie above
};

// Gathers the figures in one pass over the pixels, then sorts the lumas to read off the two
// percentiles. With no opaque pixel the luma and saturation figures stay 0.
Stats stats(const engine::Picture& p) {
    double luma = 0, saturation = 0;
    long opaque = 0;
    std::vector<double> lumas;
    const long n = static_cast<long>(p.width) * p.height;
    for (long i = 0; i < n; ++i) {
        const std::uint8_t* px = &p.rgba[static_cast<size_t>(i) * 4];
        // Pixels less than about half opaque are left out, so transparent surroundings and faint
        // edges do not pull the means.
        if (px[3] < 128) continue;
        ++opaque;
        // The weights add up to 1, so a grey pixel of value v has luma v.
        lumas.push_back(0.3 * px[0] + 0.59 * px[1] + 0.11 * px[2]);
        luma += lumas.back();
        // Saturation here is the spread between the strongest and weakest channel: (180, 0, 0)
        // counts 180, any pure grey counts 0.
        saturation += std::max({px[0], px[1], px[2]}) - std::min({px[0], px[1], px[2]});
    }
    Stats s;
    if (opaque > 0) {
        s.meanLuma = luma / opaque;
        s.meanSaturation = saturation / opaque;
        std::sort(lumas.begin(), lumas.end());
        // With 1000 opaque pixels these read sorted entries 500 and 900. Both indices stay below
        // the size for any non-empty list.
        s.medianLuma = lumas[lumas.size() / 2];
        s.lightLuma = lumas[lumas.size() * 9 / 10];
    }
    s.opaqueShare = static_cast<double>(opaque) / n;
    return s;
}

TEST_F(PicturesTest, BlockPicturesAreGreyLightAndShadedSoTheGamesTintShowsTheirFinish) {
    // The game multiplies these by (180, 0, 0) and the like: a dark or coloured block would hide
    // the tint, and one whose face is as light as its highlights comes out a flat square of it.
    for (const char* path : {"game/block_s.png", "game/block_c.png", "game/block_n.png"}) {
        const engine::Picture* p = picture(path);
        ASSERT_NE(p, nullptr);
        Stats s = stats(*p);
        EXPECT_GT(s.meanLuma, 140) << path;
        EXPECT_LT(s.meanSaturation, 8) << path;
        // The lit bevel, the gloss and the highlight stand well above the face.
        EXPECT_GT(s.lightLuma - s.medianLuma, 40) << path << ": the median " << s.medianLuma
                                                  << ", the lightest tenth above " << s.lightLuma;
    }
    // The loop above stops the test if one of these pictures fails to load, so the results can be
    // dereferenced here.
    EXPECT_GT(stats(*picture("game/block_s.png")).opaqueShare, 0.99) << "squares fill their box";
    EXPECT_GT(stats(*picture("game/block_n.png")).opaqueShare, 0.99) << "bars fill their box";
    // A disc fills pi/4 of its square.
    EXPECT_NEAR(stats(*picture("game/block_c.png")).opaqueShare, M_PI / 4, 0.02);
}

// Average absolute difference per byte, alpha included. Both pictures must have the same
// dimensions, because b is indexed by a's length.
double meanDifference(const engine::Picture& a, const engine::Picture& b) {
    double sum = 0;
    for (size_t i = 0; i < a.rgba.size(); ++i) sum += std::abs(a.rgba[i] - b.rgba[i]);
    return sum / static_cast<double>(a.rgba.size());
}

TEST_F(PicturesTest, PressedPicturesMatchTheirButtonAndLookPressed) {
    int pairs = 0;
    for (const AssetEntry& e : entriesOf(AssetKind::Picture)) {
        // Clouds are numbered too (cloud_0, cloud_1, ...) but are no buttons.
        if (!endsWith(e.path, "_0.png") || endsWith(e.path, "/base_0.png") || e.path.find("/cloud_") != std::string::npos) {
            // Base pictures are fully transparent in both states, so they could never pass the
            // difference check below.
            continue;
        }
        // Drops the six characters of "_0.png" and appends the pressed suffix: btn_left_0.png
        // becomes btn_left_1.png.
        std::string pressedPath = e.path.substr(0, e.path.size() - 6) + "_1.png";
        const engine::Picture* normal = picture(e.path);
        const engine::Picture* pressed = picture(pressedPath);
        ASSERT_TRUE(normal && pressed) << e.path;
        // Equal sizes must be asserted before meanDifference() walks both buffers together.
        ASSERT_EQ(normal->width, pressed->width) << pressedPath;
        ASSERT_EQ(normal->height, pressed->height) << pressedPath;
        // The mean covers four channels, so if alpha is unchanged the colour channels must differ
        // by more than 5.3 on average.
        EXPECT_GT(meanDifference(*normal, *pressed), 4.0) << pressedPath << " looks the same as its normal picture";
        EXPECT_LT(stats(*pressed).meanLuma, stats(*normal).meanLuma) << pressedPath << " should be darker";
        ++pairs;
    }
    // Without this count the test would pass with nothing compared, for instance after a change in
    // naming.
    EXPECT_GT(pairs, 30) << "the button pictures were not found";
}

TEST_F(PicturesTest, DisabledPicturesAreGrey) {
    std::vector<std::string> disabled = {"stage/btn_left_2.png", "stage/btn_right_2.png"};
    for (int page = 1; page <= 7; ++page) disabled.push_back("stage/" + std::to_string(page * 10 + 2) + ".png");
    for (const std::string& path : disabled) {
        const engine::Picture* off = picture(path);
        ASSERT_NE(off, nullptr);
        EXPECT_LT(stats(*off).meanSaturation, 3) << path;
    }
    // The enabled pages are coloured, and each page has its own colour.
    std::set<std::vector<int>> colours;
    for (int page = 1; page <= 6; ++page) {
        const engine::Picture* on = picture("stage/" + std::to_string(page * 10) + ".png");
        ASSERT_NE(on, nullptr);
        EXPECT_GT(stats(*on).meanSaturation, 40) << page;
        // The pixel at the centre of the picture stands for the page's colour.
        const std::uint8_t* mid = &on->rgba[(static_cast<size_t>(on->height / 2) * on->width + on->width / 2) * 4];
        // Dividing by 16 groups nearby shades: 200 and 207 both become 12, while 208 becomes 13.
        // Two pages whose three channels all land in the same steps count as one colour, leaving
        // the set short of six.
        colours.insert({mid[0] / 16, mid[1] / 16, mid[2] / 16});
    }
    EXPECT_EQ(colours.size(), 6u);
}

TEST_F(PicturesTest, EachStageGroupHasItsOwnBackgroundAndBar) {
    // Averages over every pixel whatever its alpha, so the colour stored in transparent pixels
    // counts too.
    auto averageColour = [](const engine::Picture& p) {
        double r = 0, g = 0, b = 0;
        const size_t n = p.rgba.size() / 4;
        for (size_t i = 0; i < n; ++i) {
            r += p.rgba[i * 4];
            g += p.rgba[i * 4 + 1];
            b += p.rgba[i * 4 + 2];
        }
        return std::vector<double>{r / n, g / n, b / n};
    };
    const char* backgrounds[] = {"game/background.png",    "game/background_20.png", "game/background_30.png",
                                 "game/background_40.png", "game/background_50.png", "game/background_60.png"};
    std::vector<std::vector<double>> bg, bar;
    for (int g = 0; g < 6; ++g) {
        bg.push_back(averageColour(*picture(backgrounds[g])));
        // Group index 0 maps to menubar_10.png and index 5 to menubar_60.png, while the first
        // background carries no number.
        bar.push_back(averageColour(*picture("game/menubar_" + std::to_string((g + 1) * 10) + ".png")));
    }
    for (int a = 0; a < 6; ++a) {
        // Starting at a + 1 compares each of the 15 pairs once and never a group with itself.
        for (int b = a + 1; b < 6; ++b) {
            auto distance = [](const std::vector<double>& x, const std::vector<double>& y) {
                // Sums the channel gaps: (100, 120, 140) against (110, 125, 150) gives 25, enough
                // for backgrounds but too close for bars.
                return std::abs(x[0] - y[0]) + std::abs(x[1] - y[1]) + std::abs(x[2] - y[2]);
            };
            EXPECT_GT(distance(bg[a], bg[b]), 20) << "backgrounds of groups " << a + 1 << " and " << b + 1;
            EXPECT_GT(distance(bar[a], bar[b]), 40) << "menu bars of groups " << a + 1 << " and " << b + 1;
        }
    }
}

}  // namespace
}  // namespace assettest
