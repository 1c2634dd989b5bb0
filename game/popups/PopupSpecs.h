// One row per popup class: its channel and every file of its folder the game loads. The popups
// read their folder from here, the asset generator's inventory lists these files (tools/assetgen)
// and the popup tests write them (tests/game/popups), so a new popup is one row here and its class.
// Required for: Channels. Header-only data, so the tools read it without linking the game.
#pragma once

#include "game/progress/Channels.h"

#include <cctype>
#include <string>
#include <string_view>
#include <vector>

struct PopupSpec {
    std::string name;  // the class
    const char* channel;
    // Files in the popup's folder, by role. Every popup has "base_0.png" and "base_1.png" too,
    // covering the whole canvas.
    std::vector<std::string> buttons;   // two-image buttons: stem + "_0.png" (normal), "_1.png" (pressed)
    std::vector<std::string> cards;     // the pictures the buttons are placed around
    std::vector<std::string> pictures;  // every other picture
    std::vector<std::string> layouts;   // layout files with a timeline

    // The class name in lower case, with the slash: "pop_board/".
    std::string folder() const {
        std::string lower;
        for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return lower + "/";
    }
};

inline const std::vector<PopupSpec>& popupSpecs() {
    static const std::vector<PopupSpec> rows = [] {
        std::vector<std::string> badges;
        for (int stars : {30, 60, 90, 120, 150, 180}) badges.push_back("star_" + std::to_string(stars) + ".png");
        return std::vector<PopupSpec>{
            {"Pop_game_success", Channel::success, {"next", "main", "stage"}, {"background.png"}, {},
             {"success.csb", "star1.csb", "star2.csb", "star3.csb"}},
            {"Pop_game_fail", Channel::fail, {"continue", "retry", "main", "stage"},
             {"con_background.png", "background.png"}, {"star.png", "fail.png"}, {"star_minus1.csb"}},
            {"Pop_add_ball", Channel::addball, {"close", "adview", "appinstall"}, {"background.png"}, {}, {}},
            {"Pop_add_ball_normal", Channel::addball_normal, {"close", "adview", "appinstall"}, {"background.png"}, {},
             {}},
            {"Pop_add_ball_check", Channel::addballcheck, {"ok"}, {"background.png"}, {}, {}},
            {"Pop_mission", Channel::mission, {"ok"}, {"background.png"}, badges, {"mission.csb"}},
            {"Pop_todayball", Channel::todayball, {"ok"}, {"background.png"}, {}, {}},
            {"Pop_game_option", Channel::notification, {"continue", "main", "stage", "sound_on", "sound_off", "exit"},
             {"option_menu.png"}, {}, {}},
            {"Pop_board", Channel::board, {"close", "star", "stage"}, {"background.png"}, {}, {}},
            {"Pop_intro", Channel::intro, {"skip", "review"}, {"outline.png"}, {"top_name.png"}, {"intro_1.csb"}},
        };
    }();
    return rows;
}

// The row of the popup class `name`, or null when it has none.
inline const PopupSpec* findPopupSpec(std::string_view name) {
    for (const PopupSpec& row : popupSpecs()) {
        if (row.name == name) return &row;
    }
    return nullptr;
}
