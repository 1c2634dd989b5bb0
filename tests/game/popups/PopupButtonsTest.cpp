// Every button of every popup, pressed as a player would: the code it posts, on which channel,
// whether the popup had left its host first, and the click.
#include "game/popups/Pop_add_ball.h"
#include "game/popups/Pop_add_ball_check.h"
#include "game/popups/Pop_add_ball_normal.h"
#include "game/popups/Pop_board.h"
#include "game/popups/Pop_game_fail.h"
#include "game/popups/Pop_game_option.h"
#include "game/popups/Pop_game_success.h"
#include "game/popups/Pop_intro.h"
#include "game/popups/Pop_mission.h"
#include "game/popups/Pop_todayball.h"
#include "engine/text/Label.h"
#include "game/progress/ProgressKeys.h"
#include "tests/game/popups/PopupFixture.h"

#include <functional>

namespace popuptest {
namespace {

using popuptest::PrintTo;

using Store = engine::KeyValueStore;

// One press of one button. prepare sets the saved progress before make builds the popup, and
// leavesFirst tells whether the popup must be off its host by the time the code is posted.
struct ButtonCase {
    const char* name;
    std::function<void(Store&)> prepare;
    std::function<engine::Scene*()> make;
    int tag;
    const char* channel;
    int code;
    bool leavesFirst;
};

void nothing(Store&) {}
// The success popup's next looks at the stars of stage 11 and the fail popup's retry at those of
// stage 10, so a row sets the one its button depends on. The ball count decides between paying and
// asking for a ball.
void onStage10(Store& store, int stars, int balls, int nextStars) {
    store.setInteger(ProgressKey::current_stage, 10);
    store.setInteger(ProgressKey::star(10), stars);
    store.setInteger(ProgressKey::star(11), nextStars);
    store.setInteger(ProgressKey::ball, balls);
}

// For next and retry alike three stars make the move free, otherwise a ball pays for it, and
// without a ball the popup asks for one. The codes differ by channel: free, paid and asking are 3,
// 2 and 1 on success but 1, 3 and 2 on fail. Rows whose popup needs no particular progress use
// nothing.
const ButtonCase kButtons[] = {
    {"SuccessNextToAThreeStarStageIsFree", [](Store& s) { onStage10(s, 0, 0, 3); }, [] { return Pop_game_success::createScene(1); },
     Pop_game_success::TagNext, Channel::success, 3, false},
    {"SuccessNextPaidWithABall", [](Store& s) { onStage10(s, 0, 2, 1); }, [] { return Pop_game_success::createScene(1); },
     Pop_game_success::TagNext, Channel::success, 2, false},
    {"SuccessNextWithoutABallAsksForOne", [](Store& s) { onStage10(s, 0, 0, 2); }, [] { return Pop_game_success::createScene(1); },
     Pop_game_success::TagNext, Channel::success, 1, false},
    {"SuccessMain", nothing, [] { return Pop_game_success::createScene(1); }, Pop_game_success::TagMain, Channel::success, 4, true},
    {"SuccessStage", nothing, [] { return Pop_game_success::createScene(1); }, Pop_game_success::TagStage, Channel::success, 5, true},
    {"SuccessWatchAgain", nothing, [] { return Pop_game_success::createScene(1); }, Pop_game_success::TagWatch, Channel::success, 7, false},

    {"FailRetryOnAThreeStarStageIsFree", [](Store& s) { onStage10(s, 3, 0, 0); }, [] { return Pop_game_fail::createScene(0); },
     Pop_game_fail::TagRetry, Channel::fail, 1, false},
    {"FailRetryWithoutABallAsksForOne", [](Store& s) { onStage10(s, 2, 0, 0); }, [] { return Pop_game_fail::createScene(0); },
     Pop_game_fail::TagRetry, Channel::fail, 2, false},
    {"FailRetryPaidWithABall", [](Store& s) { onStage10(s, 1, 4, 0); }, [] { return Pop_game_fail::createScene(0); },
     Pop_game_fail::TagRetry, Channel::fail, 3, false},
    {"FailContinueWithStarsLeft", [](Store& s) { onStage10(s, 3, 0, 0); }, [] { return Pop_game_fail::createScene(2); },
     Pop_game_fail::TagContinue, Channel::fail, 4, false},
    {"FailMainFromContinueCard", nothing, [] { return Pop_game_fail::createScene(1); }, Pop_game_fail::TagMain, Channel::fail, 5, true},
    {"FailStageFromFailedCard", nothing, [] { return Pop_game_fail::createScene(0); }, Pop_game_fail::TagStage, Channel::fail, 6, true},

    {"AddBallClose", nothing, Pop_add_ball::createScene, AddBallOffer::TagClose, Channel::addball, 1, false},
    {"AddBallAdvertisement", nothing, Pop_add_ball::createScene, AddBallOffer::TagAdvertisement, Channel::addball, 2, false},
    {"AddBallAppInstall", nothing, Pop_add_ball::createScene, AddBallOffer::TagAppInstall, Channel::addball, 3, false},
    {"AddBallNormalClose", nothing, Pop_add_ball_normal::createScene, AddBallOffer::TagClose, Channel::addball_normal, 1, false},
    {"AddBallNormalAdvertisement", nothing, Pop_add_ball_normal::createScene, AddBallOffer::TagAdvertisement,
     Channel::addball_normal, 2, false},
    {"AddBallNormalAppInstall", nothing, Pop_add_ball_normal::createScene, AddBallOffer::TagAppInstall,
     Channel::addball_normal, 3, false},
    {"AddBallCheckOk", nothing, Pop_add_ball_check::createScene, Pop_add_ball_check::TagOk, Channel::addballcheck, 3, false},

    {"MissionOk", nothing, Pop_mission::createScene, Pop_mission::TagOk, Channel::mission, 0, false},
    {"TodayballOk", nothing, Pop_todayball::createScene, Pop_todayball::TagOk, Channel::todayball, 0, false},

    {"OptionContinue", nothing, Pop_game_option::createScene, Pop_game_option::TagContinue, Channel::notification, 1, true},
    {"OptionMain", nothing, Pop_game_option::createScene, Pop_game_option::TagMain, Channel::notification, 2, true},
    {"OptionStage", nothing, Pop_game_option::createScene, Pop_game_option::TagStage, Channel::notification, 3, true},

    {"BoardClose", nothing, Pop_board::createScene, Pop_board::TagClose, Channel::board, 0, false},
    {"IntroSkip", nothing, Pop_intro::createScene, Pop_intro::TagSkip, Channel::intro, 0, false},
};

class PopupButtons : public PopupFixture, public ::testing::WithParamInterface<ButtonCase> {};

// Runs once for each row of the table. The whole list of posts is compared, so a second post or
// one on another channel fails as well as a wrong code.
TEST_P(PopupButtons, PostItsCodeOnThePopupsChannel) {
    const ButtonCase& c = GetParam();
    c.prepare(store());
    engine::Node* popup = open(c.make());
    // Whatever opening the popup posted or played is dropped here, so the checks below see the
    // press alone.
    posts.clear();
    audio.reset();

    press(popup, c.tag);

    ASSERT_EQ(posts, (std::vector<Post>{{c.channel, c.code, false}}));
    // Whether the popup had left its host is compared by itself, against the row; the false in the
    // expected post above merely fills its place.
    EXPECT_EQ(posts[0].popupDetached, c.leavesFirst);
    // Calling front() on an empty list is undefined, so the test has to stop here if no sound was
    // played.
    ASSERT_FALSE(effects().empty());
    EXPECT_EQ(effects().front(), "sound/button_normal.wav");
}

INSTANTIATE_TEST_SUITE_P(EveryPopup, PopupButtons, ::testing::ValuesIn(kButtons),
                         CaseName());

// Buttons that only act: they post nothing and leave the popup where it is.
TEST_F(PopupFixture, ReviewExitAndTheLeaderboardsPostNothingAndStayOpen) {
    // These buttons need no saved progress and post no code, so a maker and a tag are enough.
    struct Silent {
        std::function<engine::Scene*()> make;
        int tag;
    };
    const Silent silent[] = {{Pop_intro::createScene, Pop_intro::TagReview},
                             {Pop_game_option::createScene, Pop_game_option::TagExit},
                             {Pop_board::createScene, Pop_board::TagStar},
                             {Pop_board::createScene, Pop_board::TagStage}};
    for (const Silent& s : silent) {
        engine::Node* popup = open(s.make());
        posts.clear();
        press(popup, s.tag);
        EXPECT_TRUE(posts.empty()) << "tag " << s.tag;
        // A popup still in its host has a parent, so this shows that the press did not close it.
        EXPECT_NE(popup->getParent(), nullptr);
        // Each round takes its popup away again through the parent, so the next one does not open
        // over it.
        popup->getParent()->removeFromParentAndCleanup(true);
    }
}

// The success and fail popups show the one ball they spend before the host takes it.
TEST_F(PopupFixture, PaidNextAndPaidRetryShowMinusOneBeforeTheyPost) {
    const std::function<engine::Scene*()> paid[] = {[] { return Pop_game_success::createScene(1); },
                                                    [] { return Pop_game_fail::createScene(0); }};
    for (const auto& make : paid) {
        // One star on both stage 10 and stage 11 rules out the free move, and four balls rule out
        // asking for one, so both popups take the paid branch.
        onStage10(store(), 1, 4, 1);
        engine::Node* popup = open(make());
        std::vector<std::string> labelsAtPost;
        // The hook runs while the code is being posted, so it catches what the popup shows at that
        // moment, before press returns.
        onPost = [&](const Post&) {
            for (engine::Label* label : all<engine::Label>(popup)) {
                // The label is picked out by its yellow colour and not by its text, so a wrong
                // text would be collected too and fail the comparison.
                if (label->getColor() == engine::Color3B(255, 255, 0)) labelsAtPost.push_back(label->getString());
            }
        };
        press(popup, 2);
        // Exactly one yellow label must be found. The list also stays empty if nothing was posted
        // at all, so that case fails here too.
        EXPECT_EQ(labelsAtPost, (std::vector<std::string>{"-1"}));
        EXPECT_EQ(store().getInteger(ProgressKey::ball), 4) << "the host spends the ball, not the popup";
        // The hook refers to this round's popup and list, so it is cleared before either of them
        // goes away.
        onPost = nullptr;
        popup->getParent()->removeFromParentAndCleanup(true);
    }
}

}  // namespace
}  // namespace popuptest
