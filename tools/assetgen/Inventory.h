// Every file under assets/: the generator writes exactly these and the asset test checks them.
// Required for: the generator (assetgen) and tests/assets. Header-only data; the canvas and the
// popups' files come from the game (DesignCanvas.h, PopupSpecs.h, header-only too).
#pragma once

#include "game/display/DesignCanvas.h"
#include "game/popups/PopupSpecs.h"

#include <string>
#include <vector>

namespace assetgen {

// The kind is stated for each entry and cannot be worked out from the extension: go_0.mp3 is an
// Effect while background_main.mp3 is Music, and a font's page is a .png that is not a Picture.
enum class AssetKind { Picture, Layout, Font, FontPage, Effect, Music };

// Entries are filled by position in braces, so the order of the fields matters. Fields left off
// the end take the defaults given here.
struct AssetEntry {
    // Relative to assets/, with forward slashes and the extension included.
    std::string path;
    AssetKind kind;
    // Size the game relies on (0 = free); a free height with a fixed width fixes the width only.
    int width = 0;
    int height = 0;
    // False for pictures that only our own layout files and fonts use.
    bool namedByGame = true;
};

// The game's design canvas, in whole pixels.
inline constexpr int kCanvasWidth = static_cast<int>(DesignCanvas::kWidth);
inline constexpr int kCanvasHeight = static_cast<int>(DesignCanvas::kHeight);

inline const std::vector<AssetEntry>& inventory() {
    static const std::vector<AssetEntry> entries = [] {
        std::vector<AssetEntry> list;
        auto picture = [&](const std::string& path, int w = 0, int h = 0) {
            list.push_back({path, AssetKind::Picture, w, h, true});
        };
        auto part = [&](const std::string& path) { list.push_back({path, AssetKind::Picture, 0, 0, false}); };
        auto canvas = [&](const std::string& path) { picture(path, kCanvasWidth, kCanvasHeight); };
        auto twoState = [&](const std::string& stem) {
            picture(stem + "_0.png");
            picture(stem + "_1.png");
        };
        auto layout = [&](const std::string& path) { list.push_back({path, AssetKind::Layout}); };
        auto effect = [&](const std::string& path) { list.push_back({path, AssetKind::Effect}); };

        // Stage play.
        canvas("game/background.png");
        for (int g = 2; g <= 6; ++g) canvas("game/background_" + std::to_string(g * 10) + ".png");
        for (int g = 1; g <= 6; ++g) picture("game/menubar_" + std::to_string(g * 10) + ".png", kCanvasWidth, 0);
        picture("game/star_menu.png");
        twoState("game/ball_amount");
        twoState("game/option");
        picture("game/ground.png", kCanvasWidth, 0);
        picture("game/ball_man.png", 96, 96);
        picture("game/select_position.png");
        picture("game/power.png");
        picture("game/direction.png");
        picture("game/block_s.png", 1000, 1000);
        picture("game/block_c.png", 960, 960);
        picture("game/block_n.png", 1000, 1000);
        canvas("game/soon_background.png");
        picture("game/soon.png");
        twoState("game/soon_stage");
        layout("game/stagelabel.csb");
        layout("game/start_position.csb");
        layout("game/go.csb");
        layout("game/ball_woman_action.csb");
        layout("game/success_action.csb");
        part("game/ball_woman.png");
        part("game/heart.png");
        part("game/stagelabel.png");
        part("game/slide_arrow.png");
        part("game/hand.png");
        part("game/go.png");
        part("game/speed_line.png");
        part("game/sparkle.png");
        part("game/ring.png");

        // Start and main menu.
        canvas("start/background.png");
        canvas("menu/background.png");
        for (int i = 0; i < 3; ++i) picture("menu/cloud_" + std::to_string(i) + ".png");
        picture("menu/name.png");
        twoState("menu/play");
        twoState("menu/option");
        twoState("menu/about");
        twoState("menu/exit");
        picture("menu/soundon.png");
        picture("menu/soundoff.png");
        layout("menu/ball_woman.csb");
        layout("menu/ball_man.csb");
        part("menu/woman.png");
        part("menu/man.png");
        part("menu/shadow.png");
        part("menu/heart.png");
        part("menu/note.png");

        // Stage select.
        canvas("stage/background.png");
        layout("stage/bottom_name.csb");
        part("stage/sign.png");
        part("stage/flower.png");
        for (int i = 0; i < 5; ++i) picture("stage/cloud_" + std::to_string(i) + ".png");
        picture("stage/stage.png");
        for (const char* side : {"left", "right"}) {
            for (int s = 0; s < 3; ++s) picture(std::string("stage/btn_") + side + "_" + std::to_string(s) + ".png");
        }
        picture("stage/background_menu.png");
        twoState("stage/back");
        picture("stage/ball_amount_background.png");
        twoState("stage/ball_amount");
        picture("stage/star.png");
        picture("stage/soundon.png");
        picture("stage/soundoff.png");
        for (int page = 1; page <= 7; ++page) {
            for (int s = 0; s < 3; ++s) picture("stage/" + std::to_string(page * 10 + s) + ".png");
        }
        picture("stage/clear.png");
        for (int n = 1; n <= 3; ++n) picture("stage/star_" + std::to_string(n) + ".png");
        picture("stage/soon.png");

        // Popups: the files each popup's row names (game/popups/PopupSpecs.h), full-canvas
        // transparent base pictures, then the pictures only their layout files use.
        for (const PopupSpec& popup : popupSpecs()) {
            const std::string folder = popup.folder();
            canvas(folder + "base_0.png");
            canvas(folder + "base_1.png");
            for (const std::string& stem : popup.buttons) twoState(folder + stem);
            for (const std::string& card : popup.cards) picture(folder + card);
            for (const std::string& other : popup.pictures) picture(folder + other);
            for (const std::string& file : popup.layouts) layout(folder + file);
        }
        for (const char* name : {"clear", "shine", "star_on", "star_off", "sparkle"}) {
            part(std::string("pop_game_success/") + name + ".png");
        }
        part("pop_game_fail/star_piece.png");
        part("pop_game_fail/burst.png");
        part("pop_mission/gift.png");
        part("pop_mission/ball.png");
        for (const char* name : {"ground", "ball", "goal", "block", "hand", "arrow", "star"}) {
            part(std::string("pop_intro/") + name + ".png");
        }
        for (int step = 1; step <= 4; ++step) part("pop_intro/step_" + std::to_string(step) + ".png");

        // The desktop player's own screens: settings and its About card, leaderboards, the sponsor break and app
        // offer, the notice of a failed save.
        for (const char* card : {"settings", "about", "leaderboards", "sponsor_break", "app_offer", "notice"}) {
            picture(std::string("desktop/") + card + ".png");
        }
        picture("desktop/slider_track.png");
        picture("desktop/slider_knob.png");
        twoState("desktop/on");
        twoState("desktop/off");
        twoState("desktop/close");
        twoState("desktop/about");
        picture("desktop/paused.png");  // over the held game
        picture("desktop/keys.png");    // the keys card
        picture("desktop/offer_pip.png");  // a lit socket of the offers' filling bar

        // Bitmap fonts: a text .fnt and its one page picture each.
        for (const char* font : {"basic", "color", "white"}) {
            list.push_back({std::string("fonts/") + font + ".fnt", AssetKind::Font});
            list.push_back({std::string("fonts/") + font + ".png", AssetKind::FontPage, 0, 0, false});
        }

        // Sounds.
        for (const char* name : {"ball.wav", "button_normal.wav", "button_main.wav", "button_stage.wav",
                                 "button_stagechange.wav", "button_back.wav", "create.mp3", "go_0.mp3",
                                 "success_1.wav", "success_2.mp3", "fail_1.wav", "fail_3.mp3", "minus.wav",
                                 "pop.wav", "pop_check.wav"}) {
            effect(std::string("sound/") + name);
        }
        for (const char* name : {"background_main.mp3", "background_game.mp3", "background_stage.mp3"}) {
            list.push_back({std::string("sound/") + name, AssetKind::Music});
        }
        return list;
    }();
    return entries;
}

// The characters every label the game shows can hold: digits and signs of its counters and stage
// texts, and the letters of the placeholder texts labels carry before their first real text.
inline const std::string& labelCharacters() {
    // 40 different characters, including the space after the plus sign. Capital letters and other
    // punctuation are not in the set, so a label text that needs one requires it to be added here
    // first.
    static const std::string chars = "0123456789-+ abcdefghijklmnopqrstuvwxyz_";
    return chars;
}

}  // namespace assetgen
