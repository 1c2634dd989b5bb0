#include "tests/game/popups/PopupAssets.h"

#include "tests/engine/resources/ContentFixtures.h"

#include <map>
#include <utility>

namespace popuptest {
namespace {

const char* const kFolders[] = {"pop_game_success", "pop_game_fail", "pop_add_ball", "pop_add_ball_normal",
                                "pop_add_ball_check", "pop_mission", "pop_todayball", "pop_game_option",
                                "pop_board", "pop_intro"};

const char* const kButtons[] = {
    "pop_game_success/next", "pop_game_success/main", "pop_game_success/stage",
    "pop_game_fail/continue", "pop_game_fail/retry", "pop_game_fail/main", "pop_game_fail/stage",
    "pop_add_ball/close", "pop_add_ball/adview", "pop_add_ball/appinstall",
    "pop_add_ball_normal/close", "pop_add_ball_normal/adview", "pop_add_ball_normal/appinstall",
    "pop_add_ball_check/ok", "pop_mission/ok", "pop_todayball/ok",
    "pop_game_option/continue", "pop_game_option/main", "pop_game_option/stage", "pop_game_option/sound_on",
    "pop_game_option/sound_off", "pop_game_option/exit",
    "pop_board/close", "pop_board/star", "pop_board/stage",
    "pop_intro/skip", "pop_intro/review"};

const char* const kCards[] = {"pop_game_success/background.png", "pop_game_fail/con_background.png",
                              "pop_game_fail/background.png", "pop_add_ball/background.png",
                              "pop_add_ball_normal/background.png", "pop_add_ball_check/background.png",
                              "pop_mission/background.png", "pop_todayball/background.png",
                              "pop_game_option/option_menu.png", "pop_board/background.png",
                              "pop_intro/outline.png"};

const char* const kLayouts[] = {"pop_game_success/success.csb", "pop_game_success/star1.csb",
                                "pop_game_success/star2.csb", "pop_game_success/star3.csb",
                                "pop_game_fail/star_minus1.csb", "pop_mission/mission.csb"};

// A root with one animated picture; the timeline finds the part by name.
std::string layoutFile(int frames) {
    return std::string(R"({"layout": 1,
  "root": {"name": "root", "kind": "node", "children": [
    {"name": ")") + kAnimatedPart + R"(", "kind": "sprite", "picture": "layout_part.png"}]},
  "timeline": {"fps": 60, "length": )" + std::to_string(frames) + R"(, "tracks": [
    {"node": ")" + kAnimatedPart + R"(", "property": "scale",
     "keys": [{"frame": 0, "value": [1, 1]}, {"frame": )" + std::to_string(frames) + R"(, "value": [2, 2]}]}]}})";
}

// Printable ASCII in a 16-column grid of 20 × 30 cells.
std::string fontFile() {
    std::string fnt = "info face=\"basic\" size=30\ncommon lineHeight=30 base=24 scaleW=320 scaleH=180 pages=1\n"
                      "page id=0 file=\"basic.png\"\n";
    for (int c = 32; c < 127; ++c) {
        const int cell = c - 32;
        fnt += "char id=" + std::to_string(c) + " x=" + std::to_string(cell % 16 * 20) + " y=" +
               std::to_string(cell / 16 * 30) + " width=20 height=30 xoffset=0 yoffset=0 xadvance=20 page=0\n";
    }
    return fnt;
}

class Writer {
public:
    explicit Writer(const testing_assets::TempAssets& assets) : assets_(assets) {}
    // One encoding per size. The tests read sizes, never colours, so a flat one-bit picture
    // does: each test program makes its full-canvas pictures in milliseconds.
    void picture(const std::string& path, int width, int height) {
        auto& bytes = encoded_[{width, height}];
        if (bytes.empty()) bytes = testing_assets::flatPngBytes(width, height);
        assets_.write(path, bytes);
    }

private:
    const testing_assets::TempAssets& assets_;
    std::map<std::pair<int, int>, std::string> encoded_;
};

testing_assets::TempAssets& writeAll() {
    static testing_assets::TempAssets assets;
    Writer writer(assets);
    for (const char* folder : kFolders) {
        writer.picture(std::string(folder) + "/base_0.png", 1440, 2560);
        writer.picture(std::string(folder) + "/base_1.png", 1440, 2560);
    }
    for (const char* stem : kButtons) {
        writer.picture(std::string(stem) + "_0.png", kButtonWidth, kButtonHeight);
        writer.picture(std::string(stem) + "_1.png", kButtonWidth, kButtonHeight);
    }
    for (const char* card : kCards) writer.picture(card, kCardWidth, kCardHeight);
    for (const char* small : {"pop_game_fail/star.png", "pop_game_fail/fail.png", "pop_intro/top_name.png"}) {
        writer.picture(small, 200, 200);
    }
    for (int t : {30, 60, 90, 120, 150, 180}) writer.picture("pop_mission/star_" + std::to_string(t) + ".png", 200, 200);
    writer.picture("layout_part.png", 100, 100);
    for (const char* layout : kLayouts) assets.write(layout, layoutFile(30));
    assets.write("pop_intro/intro_1.csb", layoutFile(kIntroFrames));
    assets.write("fonts/basic.fnt", fontFile());
    writer.picture("fonts/basic.png", 320, 180);
    return assets;
}

}  // namespace

const std::string& popupAssetRoot() {
    static const std::string root = writeAll().root().string();
    return root;
}

}  // namespace popuptest
