// The notification channels scenes, popups and the host entry points talk over, and the codes
// each carries. Every post carries a RefString with the code's decimal text ("0" to "8"); the
// observer reads it back with RefString::intValueOf and ignores codes its channel does not list.
#pragma once

#include <string>
#include <type_traits>

// The codes, one type per channel (the two offer channels, the two reward channels and the two
// close-only channels each carry one set). Named enums in their own namespaces: a code reads as
// an int where an observer switches on the payload, but only its own channel takes it in a post.

// "success": the success popup's answers.
namespace SuccessCode {
enum Code : int {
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
enum Code : int {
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
enum Code : int {
    Close = 1,
    Advertisement = 2,
    AppInstall = 3,
};
}

// "addballcheck": how an offer ended (the host entry points), then the confirmation popup.
namespace OfferResultCode {
enum Code : int {
    AdvertisementWatched = 1,
    AppInstalled = 2,
    Nothing = 3,       // the offer gave nothing, or the confirmation's OK
    RefreshBalls = 4,  // the confirmation's label has flown: refresh the ball counter
};
}

// "notification": the pause popup. Any code but the three answers pauses the engine.
namespace PauseCode {
enum Code : int {
    Pause = 0,  // posted while the popup is being created
    Continue = 1,
    Menu = 2,
    StageList = 3,
};
}

// "send_ball": a stage button of a stage below three stars, pressed without a ball to enter.
namespace StageButtonCode {
enum Code : int { OfferBalls = 1 };
}

// "todayball" and "mission": the reward popups.
namespace RewardCode {
enum Code : int {
    Ok = 0,            // close the popup and stop listening
    RefreshBalls = 1,  // the reward label has flown: refresh the ball counter
};
}

// "intro" and "board": the one close (skip) button.
namespace CloseCode {
enum Code : int { Close = 0 };
}

// A channel's name and the type of the codes it carries: a post with another channel's code does
// not compile. It reads as the plain name wherever the notification centre wants one.
template <class Code>
struct CodedChannel {
    const char* name;
    constexpr operator const char*() const { return name; }
    operator std::string() const { return name; }
    friend bool operator==(const std::string& text, CodedChannel channel) { return text == channel.name; }
};

namespace Channel {

inline constexpr CodedChannel<SuccessCode::Code> success{"success"};                // Pop_game_success -> stage scene
inline constexpr CodedChannel<FailCode::Code> fail{"fail"};                         // Pop_game_fail -> stage scene
inline constexpr CodedChannel<OfferCode::Code> addball{"addball"};                  // Pop_add_ball -> stage / stage select
inline constexpr CodedChannel<OfferCode::Code> addball_normal{"addball_normal"};    // Pop_add_ball_normal -> same
inline constexpr CodedChannel<OfferResultCode::Code> addballcheck{"addballcheck"};  // host entry points, Pop_add_ball_check
inline constexpr CodedChannel<PauseCode::Code> notification{"notification"};        // Pop_game_option -> stage scene
inline constexpr CodedChannel<StageButtonCode::Code> send_ball{"send_ball"};        // StageScene_Label -> StageScene
inline constexpr CodedChannel<RewardCode::Code> todayball{"todayball"};             // Pop_todayball -> StageScene
inline constexpr CodedChannel<RewardCode::Code> mission{"mission"};                 // Pop_mission -> StageScene
inline constexpr CodedChannel<CloseCode::Code> intro{"intro"};                      // Pop_intro -> MenuScene
inline constexpr CodedChannel<CloseCode::Code> board{"board"};                      // Pop_board -> MenuScene

namespace detail {
// Posts `code` on `name` as its decimal text, delivered before the call returns.
void postCode(const char* name, int code);
}  // namespace detail

// A code goes out on its channel, whose type decides the code's.
template <class Code>
void post(CodedChannel<Code> channel, std::type_identity_t<Code> code) {
    detail::postCode(channel.name, code);
}

}  // namespace Channel
