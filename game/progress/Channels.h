// The notification channels scenes, popups and the host entry points talk over, and the codes
// each carries. Every post carries a RefString with the code's decimal text ("0" to "6"); the
// observer reads it back with RefString::intValueOf and ignores codes its channel does not list.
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

// The codes, one set per channel. Plain enums in their own namespaces: they read as ints where
// the payload is built and where it is switched on.

// "success": the success popup's answers.
namespace SuccessCode {
enum : int {
    OfferBalls = 1,  // next, without a ball to pay with: show the add-ball offer
    NextPaid = 2,    // next, paid with one ball
    NextFree = 3,    // next, free (the next stage already has three stars)
    Menu = 4,        // main button (the popup has removed itself)
    StageList = 5,   // stage button (the popup has removed itself)
    BonusBall = 6,   // this clear paid the three-star ball: refresh the ball counter
    WatchAgain = 7,  // watch again: the stage plays the shot just made by itself
    Share = 8,       // share: the shot just made goes out as its code (where the build can share)
};
}

// "fail": the fail popup's answers.
namespace FailCode {
enum : int {
    RetryFree = 1,   // retry, free (the stage already has three stars)
    OfferBalls = 2,  // retry, without a ball to pay with: show the add-ball offer
    RetryPaid = 3,   // retry, paid with one ball
    Continue = 4,    // a star is left: the same scene, a new shot
    Menu = 5,        // main button (the popup has removed itself)
    StageList = 6,   // stage button (the popup has removed itself)
};
}

// "addball" and "addball_normal": the offer popups' buttons.
namespace OfferCode {
enum : int {
    Close = 1,
    Advertisement = 2,
    AppInstall = 3,
};
}

// "addballcheck": how an offer ended (the host entry points), then the confirmation popup.
namespace OfferResultCode {
enum : int {
    AdvertisementWatched = 1,
    AppInstalled = 2,
    Nothing = 3,       // the offer gave nothing, or the confirmation's OK
    RefreshBalls = 4,  // the confirmation's label has flown: refresh the ball counter
};
}

// "notification": the pause popup. Any code but the three answers pauses the engine.
namespace PauseCode {
enum : int {
    Pause = 0,  // posted while the popup is being created
    Continue = 1,
    Menu = 2,
    StageList = 3,
};
}

// "send_ball": a stage button of a stage below three stars, pressed without a ball to enter.
namespace StageButtonCode {
enum : int { OfferBalls = 1 };
}

// "todayball" and "mission": the reward popups.
namespace RewardCode {
enum : int {
    Ok = 0,            // close the popup and stop listening
    RefreshBalls = 1,  // the reward label has flown: refresh the ball counter
};
}

// "intro" and "board": the one close (skip) button.
namespace CloseCode {
enum : int { Close = 0 };
}
