// The desktop player's offscreen screenshots (`pondervale --screenshot`), checked at chosen pixels
// against the pictures the game draws: the main menu, a stage with its blocks, and the pause popup
// over a stage. A broken transform, tint or z-order puts the wrong colour under these points.
#include "engine/base/Geometry.h"
#include "engine/resources/AssetFiles.h"
#include "engine/resources/TextureCache.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <deque>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using nlohmann::json;
using Rgb = std::array<int, 3>;

struct Shot {
    const engine::Picture* picture = nullptr;
    std::vector<json> dumps;
    int exitStatus = -1;

    // The colour at a window point (origin bottom-left); the pictures are 288 × 512 (scale 1).
    Rgb at(float x, float y) const {
        const int px = std::clamp(static_cast<int>(x), 0, picture->width - 1);
        const int py = std::clamp(picture->height - 1 - static_cast<int>(y), 0, picture->height - 1);
        const std::uint8_t* p = &picture->rgba[(static_cast<std::size_t>(py) * picture->width + px) * 4];
        return {p[0], p[1], p[2]};
    }
};

int distance(const Rgb& a, const Rgb& b) {
    return std::max({std::abs(a[0] - b[0]), std::abs(a[1] - b[1]), std::abs(a[2] - b[2])});
}

// The colour of a game picture around a point given as fractions of its size from the top-left.
Rgb pictureColour(const std::string& path, float fx, float fy) {
    const engine::Picture* p = engine::TextureCache::getInstance().load(path);
    if (!p) return {-1000, -1000, -1000};
    const int x = std::clamp(static_cast<int>(fx * p->width), 0, p->width - 1);
    const int y = std::clamp(static_cast<int>(fy * p->height), 0, p->height - 1);
    const std::uint8_t* px = &p->rgba[(static_cast<std::size_t>(y) * p->width + x) * 4];
    return {px[0], px[1], px[2]};
}

// The mean colour of a game picture's opaque pixels.
Rgb pictureMean(const std::string& path) {
    const engine::Picture* p = engine::TextureCache::getInstance().load(path);
    if (!p) return {-1000, -1000, -1000};
    long sum[3] = {0, 0, 0}, count = 0;
    for (std::size_t i = 0; i + 3 < p->rgba.size(); i += 4) {
        if (p->rgba[i + 3] < 250) continue;
        for (int c = 0; c < 3; ++c) sum[c] += p->rgba[i + c];
        ++count;
    }
    if (count == 0) return {0, 0, 0};
    return {static_cast<int>(sum[0] / count), static_cast<int>(sum[1] / count), static_cast<int>(sum[2] / count)};
}

// Depth first: every node of the tree that `match` accepts.
void collect(const json& node, const std::function<bool(const json&)>& match, std::vector<json>& out) {
    if (match(node)) out.push_back(node);
    if (node.contains("children"))
        for (const json& child : node["children"]) collect(child, match, out);
}

std::vector<json> nodesWhere(const json& dump, const std::function<bool(const json&)>& match) {
    std::vector<json> out;
    collect(dump["tree"], match, out);
    return out;
}

class ScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::setAssetRoot(PV_ASSETS_DIR);
        folder_ = std::filesystem::temp_directory_path() /
                  ("pv_shot_" + std::to_string(::getpid()) + "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // Plays `script` in the player and takes the picture `after` seconds later; `size` is the
    // player's option for the picture's size.
    Shot shoot(const std::string& name, const std::string& script, float after, const std::string& size = "--scale 1") {
        const std::filesystem::path scriptFile = folder_ / (name + ".scenario");
        const std::filesystem::path png = folder_ / (name + ".png");
        const std::filesystem::path store = folder_ / name;
        std::filesystem::create_directories(store);
        std::ofstream(scriptFile) << script;
        std::ostringstream command;
        command << PV_PLAYER << " --store " << store << " " << size << " --screenshot " << png << " --after " << after
                << " --script " << scriptFile << " 2>/dev/null";
        Shot shot;
        FILE* out = popen(command.str().c_str(), "r");
        std::string text;
        char buffer[65536];
        while (std::size_t n = std::fread(buffer, 1, sizeof buffer, out)) text.append(buffer, n);
        shot.exitStatus = pclose(out);
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) shot.dumps.push_back(json::parse(line));
        std::ifstream file(png, std::ios::binary);
        std::ostringstream bytes;
        bytes << file.rdbuf();
        pictures_.push_back(engine::decodePng(bytes.str(), png.string()));
        shot.picture = &pictures_.back();
        return shot;
    }

    std::filesystem::path folder_;
    std::deque<engine::Picture> pictures_;
};

// A returning player (no first-run intro), no gift due, a few balls.
const char* kReturningPlayer =
    "store set challenge_stage 48\nstore set ball 5\nstore set sound false\nstore set time 99999999\n";

TEST_F(ScreenshotTest, MainMenuShowsItsBackgroundAndButtons) {
    Shot menu = shoot("menu", std::string(kReturningPlayer) + "launch\nwait 2.5\ndump\n", 0);
    ASSERT_EQ(menu.exitStatus, 0);
    ASSERT_EQ(menu.picture->width, 288);
    ASSERT_EQ(menu.dumps.size(), 1u);
    EXPECT_EQ(menu.dumps[0]["scene"], "MenuScene");
    // The background fills the corners.
    EXPECT_LE(distance(menu.at(1, 1), pictureColour("menu/background.png", 0.002f, 0.998f)), 24);
    EXPECT_LE(distance(menu.at(286, 1), pictureColour("menu/background.png", 0.998f, 0.998f)), 24);
    // Each of the four buttons stands where its box says, over the background: the inner half of
    // its box has the button's colours, not the sky's.
    for (const char* picture : {"menu/play_0.png", "menu/option_0.png", "menu/about_0.png", "menu/exit_0.png"}) {
        auto items = nodesWhere(menu.dumps[0], [&](const json& n) { return n.value("picture", "") == picture; });
        ASSERT_EQ(items.size(), 1u) << picture;
        const json& box = items[0]["box"];
        const float x0 = box[0], x1 = box[2], y0 = box[1], y1 = box[3];
        long sum[3] = {0, 0, 0}, count = 0;
        for (float x = x0 + (x1 - x0) / 4; x < x1 - (x1 - x0) / 4; x += 1) {
            for (float y = y0 + (y1 - y0) / 4; y < y1 - (y1 - y0) / 4; y += 1) {
                const Rgb c = menu.at(x, y);
                for (int k = 0; k < 3; ++k) sum[k] += c[k];
                ++count;
            }
        }
        ASSERT_GT(count, 0) << picture;
        const Rgb shown = {static_cast<int>(sum[0] / count), static_cast<int>(sum[1] / count), static_cast<int>(sum[2] / count)};
        const Rgb button = pictureMean(picture);
        const Rgb behind = pictureColour("menu/background.png", (x0 + x1) / 2 / 288, 1 - (y0 + y1) / 2 / 512);
        EXPECT_LT(distance(shown, button), distance(shown, behind)) << picture;
        EXPECT_LE(distance(shown, button), 48) << picture;
    }
}

// Into stage 4-9 from the stage list, as a player would.
std::string toStage49(const std::string& more) {
    return std::string(kReturningPlayer) + "launch\nwait 1\ntap 96 194\nwait 3\ntap 197 195\nwait 2\n" + more;
}

TEST_F(ScreenshotTest, StageShowsItsBlocksInTheirTints) {
    Shot stage = shoot("stage", toStage49("dump\n"), 0);
    ASSERT_EQ(stage.exitStatus, 0);
    ASSERT_EQ(stage.dumps.size(), 1u);
    EXPECT_EQ(stage.dumps[0]["scene"], "GameScene_Stage_40");
    auto squares = nodesWhere(stage.dumps[0], [](const json& n) {
        return n.value("picture", "") == "game/block_s.png" && std::abs(n["rotation"].get<float>()) < 0.5f;
    });
    ASSERT_GE(squares.size(), 10u);
    const Rgb plain = pictureColour("game/block_s.png", 0.5f, 0.5f);
    int checked = 0;
    for (const json& block : squares) {
        const Rgb tint = {block["color"][0], block["color"][1], block["color"][2]};
        const Rgb expected = {plain[0] * tint[0] / 255, plain[1] * tint[1] / 255, plain[2] * tint[2] / 255};
        const Rgb shown = stage.at(block["world_x"], block["world_y"]);
        EXPECT_LE(distance(shown, expected), 30) << "block at " << block["world_x"] << ", " << block["world_y"];
        ++checked;
    }
    EXPECT_EQ(checked, static_cast<int>(squares.size()));
    // The top bar's stage label draws its glyphs: a good share of its box is far from the bar's colour.
    auto labels = nodesWhere(stage.dumps[0], [](const json& n) { return n.value("text", "") == "4-9"; });
    ASSERT_FALSE(labels.empty());
    const json& box = labels[0]["box"];
    const Rgb bar = stage.at(box[0].get<float>() - 4, (box[1].get<float>() + box[3].get<float>()) / 2);
    int far = 0, total = 0;
    for (float x = box[0]; x < box[2].get<float>(); x += 1) {
        for (float y = box[1]; y < box[3].get<float>(); y += 1) {
            ++total;
            if (distance(stage.at(x, y), bar) > 60) ++far;
        }
    }
    EXPECT_GT(far * 10, total) << far << " of " << total << " pixels differ from the bar";
}

TEST_F(ScreenshotTest, PausePopupDimsTheStageBelowIt) {
    Shot before = shoot("before", toStage49(""), 0);
    Shot paused = shoot("paused", toStage49("back\nwait 0.5\ndump\n"), 0);
    ASSERT_EQ(before.exitStatus, 0);
    ASSERT_EQ(paused.exitStatus, 0);
    ASSERT_EQ(paused.dumps.size(), 1u);
    EXPECT_TRUE(paused.dumps[0]["paused"].get<bool>());
    // The ground strip at the bottom lies outside the popup's panel: only the dimming (alpha 125)
    // covers it.
    for (float x : {6.0f, 140.0f, 282.0f}) {
        const Rgb under = before.at(x, 3);
        const Rgb dimmed = paused.at(x, 3);
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(dimmed[c], under[c] * (255 - 125) / 255, 6) << "x " << x;
    }
}

// A window of another shape than the phone's shows the whole picture, undistorted (the same
// pixels as a picture of that size), centred between plum bars; nothing of the game is drawn on
// the bars, not even what lies beyond the picture's edges (the menu's drifting clouds).
TEST_F(ScreenshotTest, OtherWindowShapesKeepThePictureWithBars) {
    struct Case {
        const char* window;
        int width, height;   // the window
        int left, top;       // where the picture sits
        int pictureWidth, pictureHeight;
        const char* scale;   // the plain picture of that size
    };
    const Case cases[] = {
        {"16:10", 1280, 800, 415, 0, 450, 800, "1.5625"},
        {"4:3", 1024, 768, 296, 0, 432, 768, "1.5"},
        {"tall", 360, 1000, 0, 180, 360, 640, "1.25"},
    };
    const std::string menu = std::string(kReturningPlayer) + "launch\nwait 2.5\n";
    const Rgb plum = {0x3b, 0x2a, 0x4a};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        Shot boxed = shoot(std::string("boxed_") + c.window, menu, 0,
                           "--window " + std::to_string(c.width) + "x" + std::to_string(c.height));
        Shot plain = shoot(std::string("plain_") + c.window, menu, 0, std::string("--scale ") + c.scale);
        ASSERT_EQ(boxed.exitStatus, 0);
        ASSERT_EQ(plain.exitStatus, 0);
        ASSERT_EQ(boxed.picture->width, c.width);
        ASSERT_EQ(boxed.picture->height, c.height);
        ASSERT_EQ(plain.picture->width, c.pictureWidth);
        ASSERT_EQ(plain.picture->height, c.pictureHeight);
        auto pixel = [](const engine::Picture& p, int x, int y) {
            const std::uint8_t* q = &p.rgba[(static_cast<std::size_t>(y) * p.width + x) * 4];
            return Rgb{q[0], q[1], q[2]};
        };
        long bars = 0, barPixels = 0, differing = 0;
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                const int px = x - c.left, py = y - c.top;
                if (px < 0 || py < 0 || px >= c.pictureWidth || py >= c.pictureHeight) {
                    ++barPixels;
                    if (pixel(*boxed.picture, x, y) == plum) ++bars;
                } else if (distance(pixel(*boxed.picture, x, y), pixel(*plain.picture, px, py)) > 8) {
                    ++differing;
                }
            }
        }
        EXPECT_GT(barPixels, 0);
        EXPECT_EQ(bars, barPixels) << "bar pixels that are not plum: " << barPixels - bars;
        EXPECT_EQ(differing, 0) << "pixels of the picture unlike the plain picture of its size";
    }
}

// The desktop's own screens, drawn over the game from its cards: the local leaderboards (the
// menu's ranking button, then stars), the sponsor break (an advertisement asked for in a stage)
// and the notice of a save that failed (the store's temporary file blocked by a folder).
TEST_F(ScreenshotTest, TheDesktopsOwnScreensShowTheirCards) {
    struct Case {
        const char* name;
        std::string script;
        const char* card;
        engine::Vec2 centre;
        float width, height;  // the card in window units
        int exitStatus;       // 1: the run says a save failed (the picture is still written)
        // Points of the card clear of the words on it (fractions from its top-left): its border,
        // title band and face.
        std::vector<std::pair<float, float>> points = {{0.5f, 0.1f}, {0.1f, 0.8f}, {0.97f, 0.5f}, {0.03f, 0.5f}};
    };
    const std::string menu = std::string(kReturningPlayer) + "launch\nwait 2.5\n";
    const Case cases[] = {
        {"leaderboards", menu + "tap 96 157\nwait 1.5\ntap 94 243\nwait 0.5\n", "desktop/leaderboards.png",
         {144, 256}, 220, 200, 0},
        {"sponsor", "store set challenge_stage 12\nstore set star10 3\nstore set ball 1\nstore set time 99999999\n"
                    "store set sound false\nlaunch\nwait 0.5\ntap 96 194\nwait 1.5\ntap 144 281.3\nwait 4.3\n"
                    "tap 243.2 491.4\nwait 0.3\ntap 144 237.2\nwait 0.2\n",
         "desktop/sponsor_break.png", {144, 256}, 220, 200, 0},
        {"notice", "launch\nwait 3\n", "desktop/notice.png", {144, 440}, 268, 60, 1,
         {{0.5f, 0.1f}, {0.15f, 0.1f}, {0.85f, 0.1f}}},
    };
    std::filesystem::create_directories(folder_ / "notice" / "progress.store.tmp");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Shot shot = shoot(c.name, c.script, 0);
        ASSERT_TRUE(WIFEXITED(shot.exitStatus));
        ASSERT_EQ(WEXITSTATUS(shot.exitStatus), c.exitStatus);
        ASSERT_GT(shot.picture->width, 0);
        for (auto [fx, fy] : c.points) {
            const Rgb shown = shot.at(c.centre.x + (fx - 0.5f) * c.width, c.centre.y + (0.5f - fy) * c.height);
            EXPECT_LE(distance(shown, pictureColour(c.card, fx, fy)), 24) << fx << ", " << fy;
        }
    }
}

}  // namespace
