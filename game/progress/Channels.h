// The notification channels scenes, popups and the host entry points talk over. Every post
// carries a RefString with a small decimal code ("0" to "6").
#pragma once

namespace Channel {

inline constexpr const char* success = "success";                // Pop_game_success -> stage scene
inline constexpr const char* fail = "fail";                      // Pop_game_fail -> stage scene
inline constexpr const char* addball = "addball";                // Pop_add_ball -> stage / stage select
inline constexpr const char* addball_normal = "addball_normal";  // Pop_add_ball_normal -> same
inline constexpr const char* addballcheck = "addballcheck";      // host entry points, Pop_add_ball_check
inline constexpr const char* notification = "notification";      // Pop_game_option -> stage scene
inline constexpr const char* send_ball = "send_ball";            // StageScene_Label -> StageScene
inline constexpr const char* todayball = "todayball";            // Pop_todayball -> StageScene
inline constexpr const char* mission = "mission";                // Pop_mission -> StageScene
inline constexpr const char* intro = "intro";                    // Pop_intro -> MenuScene
inline constexpr const char* board = "board";                    // Pop_board -> MenuScene

}  // namespace Channel
