// How a shot ends: the goal box, the loss bounds, stars, contacts, and moving on to the next stage.
#include <gtest/gtest.h>

#include <algorithm>
#include <typeinfo>

#include "engine/scene/Sprite.h"
#include "game/play/GameScene_Stage_70.h"
#include "game/popups/Pop_game_fail.h"
#include "game/progress/Channels.h"
#include "tests/game/play/StageFixture.h"

namespace stagetest {
namespace {

// 2-1 emptied of its blocks (startOpen); its goal stands at window (144, 307).
constexpr int kOpenStage = 20;
const engine::Vec2 kOpenGoal{144, 307};

// Shared by the goal and the loss tests. In the loss test the flag scores means that the ball is
// lost.
struct PlaceCase {
    engine::Vec2 at;
    bool scores;
};

void PrintTo(const PlaceCase& c, std::ostream* os) { *os << "(" << c.at.x << ", " << c.at.y << ")"; }

class GoalBoxTest : public StageTest, public testing::WithParamInterface<PlaceCase> {};

// The goal is a box, not a circle: each axis is compared by itself with 20 units, the size of a
// drawn ball. From a goal at (144, 307) x = 164 still scores and 164.5 does not, and the corner
// (164, 327) scores although it is about 28 units away.
TEST_P(GoalBoxTest, BallScoresWithinOneDrawnBallOfTheGoalEdgesIncluded) {
    startOpen(kOpenStage);
    placeBall(40);
    // moveBallTo also runs one frame, and it is in that frame that the stage's tick finds the ball
    // in the goal, removes the goal and unschedules itself.
    moveBallTo(GetParam().at);
    EXPECT_EQ(stage->shown(StagePart::Goal) == nullptr, GetParam().scores);
    EXPECT_EQ(stage->isScheduled("tick"), !GetParam().scores);
}

INSTANTIATE_TEST_SUITE_P(Edges, GoalBoxTest,
                         testing::Values(PlaceCase{{144, 307}, true}, PlaceCase{{164, 307}, true},
                                         PlaceCase{{124, 307}, true}, PlaceCase{{144, 327}, true},
                                         PlaceCase{{144, 287}, true}, PlaceCase{{164, 327}, true},
                                         PlaceCase{{164.5f, 307}, false}, PlaceCase{{144, 327.5f}, false},
                                         PlaceCase{{123.5f, 307}, false}));

class LossBoundsTest : public StageTest, public testing::WithParamInterface<PlaceCase> {};

// Five drawn balls are 100 units beyond a window of 288 x 512, hence the limits 388, -100 and 612,
// each of which still counts as inside. Below the window there is no limit, so y = -1000 costs
// nothing.
TEST_P(LossBoundsTest, BallIsLostOnlyFiveDrawnBallsOutAndNeverAtTheBottom) {
    startOpen(kOpenStage);
    placeBall(40);
    moveBallTo(GetParam().at);
    const bool lost = GetParam().scores;
    EXPECT_EQ(stage->shown(StagePart::FailPopup) != nullptr, lost);
    // A loss takes one of the three stars in the same frame that opens the fail popup and stops
    // the tick.
    EXPECT_EQ(stage->probe().star_count, lost ? 2 : 3);
    EXPECT_EQ(stage->isScheduled("tick"), !lost);
}

// The ball picture is 100 pixels: lost beyond x > 388, x < -100 or y > 612.
INSTANTIATE_TEST_SUITE_P(Bounds, LossBoundsTest,
                         testing::Values(PlaceCase{{388, 300}, false}, PlaceCase{{388.5f, 300}, true},
                                         PlaceCase{{-100, 300}, false}, PlaceCase{{-100.5f, 300}, true},
                                         PlaceCase{{144, 612}, false}, PlaceCase{{144, 612.5f}, true},
                                         PlaceCase{{144, -1000}, false}));

// Two scenes in one test: first the stage equal to the saved challenge_stage, which moves it on
// from 20 to 21, then an older one, which must leave it alone.
TEST_F(StageTest, GoalUnlocksOnlyTheNewestStageAndOpensTheSuccessPopupHalfASecondLater) {
    setStore(ProgressKey::challenge_stage, 20);
    startOpen(kOpenStage);
    placeBall(40);
    moveBallTo(kOpenGoal);
    EXPECT_EQ(store().getInteger(ProgressKey::challenge_stage), 21);
    EXPECT_EQ(log.count("goal"), 1);
    EXPECT_EQ(effects("sound/success_1.wav"), 1);
    EXPECT_FALSE(audio.isMusicPlaying());
    EXPECT_EQ(stage->ballPicture(), nullptr);
    // The checks fall 0.4 and 0.6 s after the goal, on either side of the popup's half second.
    seconds(0.4f);
    EXPECT_EQ(stage->shown(StagePart::SuccessPopup), nullptr);
    seconds(0.2f);
    EXPECT_NE(stage->shown(StagePart::SuccessPopup), nullptr);

    resetDirector();
    setStore(ProgressKey::challenge_stage, 25);
    start(22);  // an older stage: nothing is unlocked
    placeBall(40);
    // The goal's height is given in design units from the top, so 530 becomes 0.2 * (2560 - 530) =
    // 406 window units from the bottom.
    moveBallTo({144, 0.2f * (2560 - 530)});
    // Without a goal scored, the unchanged 25 below would prove nothing.
    ASSERT_EQ(stage->shown(StagePart::Goal), nullptr);
    EXPECT_EQ(store().getInteger(ProgressKey::challenge_stage), 25);
}

// The ball can reach the goal without a launch, here while the player is still aiming. The shot
// must end as usual, and the rest of that touch must cope with a ball that is gone.
TEST_F(StageTest, BallKnockedIntoTheGoalBeforeItsLaunchEndsTheShot) {
    startOpen(kOpenStage);
    placeBall(40);
    // The goal on the ground to the right, and a gliding block coming from the left.
    childOf(stage, stage->shown(StagePart::Goal))->setPosition(100, 27);
    touch(engine::TouchPhase::Began, {40, 60});  // aiming when the block hits
    ASSERT_NE(stage->shown(StagePart::DirectionArrow), nullptr);
    // Design x 50 is window x 10, and 2560 - 27 / 0.2 = 2425 is window y 27, the height of the
    // ball's centre. The block is drawn 20 units wide, so it starts at 0 to 20, just left of a
    // ball that covers 30 to 50. The ball scores once pushed to x = 80, within 20 units of the
    // goal at 100.
    stage->create_block_dynamic_many(50, 2560 - 27 / 0.2f, 0, 1, 0, 0, 0.1f, 0.1f, 0, 1, 1,
                                     288 * 1000000.0f / 100, 0);
    seconds(0.5f);
    ASSERT_EQ(stage->shown(StagePart::Goal), nullptr);
    ASSERT_EQ(stage->ballPicture(), nullptr);
    EXPECT_FALSE(stage->probe().shot_fired);

    // The touch in progress and every later one find no ball to aim or launch.
    touch(engine::TouchPhase::Moved, {60, 100});
    // With a ball still waiting, a release this far from it would launch.
    touch(engine::TouchPhase::Ended, {60, 100});
    EXPECT_EQ(stage->shown(StagePart::GoSign), nullptr);
    touch(engine::TouchPhase::Began, {60, 100});
    touch(engine::TouchPhase::Moved, {70, 120});
    touch(engine::TouchPhase::Ended, {70, 120});
    EXPECT_EQ(stage->shown(StagePart::GoSign), nullptr);
    seconds(0.2f);
    EXPECT_NE(stage->shown(StagePart::SuccessPopup), nullptr);
}

TEST_F(StageTest, LostBallsTakeTheThirdThenSecondThenFirstStar) {
    startOpen(kOpenStage);
    // The icons are copied once, before any is taken away. Later they are compared as pointers and
    // not followed, so an icon that has left the stage can still be looked for.
    const auto icons = stage->starIcons();
    auto shown = [&](std::size_t i) {
        const auto& children = stage->getChildren();
        return std::find(children.begin(), children.end(), icons[i]) != children.end();
    };
    // left is the number of stars after the loss in this round: 2, 1, then 0. Continuing is
    // possible while a star is left, so the last round ends at the fail popup.
    for (int left = 2; left >= 0; --left) {
        SCOPED_TRACE(left);
        placeBall(144);
        EXPECT_EQ(audio.musicPath(), "sound/background_game.mp3");  // every intro starts it again
        EXPECT_TRUE(audio.isMusicPlaying());
        moveBallTo({144, 700});
        EXPECT_FALSE(audio.isMusicPlaying());
        EXPECT_EQ(stage->probe().star_count, left);
        EXPECT_EQ(challenge_count, left);  // what the fail popup was handed
        // With left = 2 the icons 0 and 1 remain and icon 2 is gone, so the stars go from the last
        // to the first.
        for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(shown(i), static_cast<int>(i) < left) << i;
        ASSERT_NE(stage->shown(StagePart::FailPopup), nullptr);
        if (left > 0) {
            post(Channel::fail, 4);  // continue: same scene, a new ball after the intro
            EXPECT_EQ(stage->shown(StagePart::FailPopup), nullptr);
            EXPECT_EQ(stage->ballPicture(), nullptr);
            EXPECT_TRUE(stage->isScheduled("tick"));
        }
    }
}

// Both popups are open at once here, and closing the upper one must leave the lower one working.
// The post at the end has an effect only if the stage still listens on the fail channel.
TEST_F(StageTest, PauseOverTheFailPopupGivesItBackItsAnswers) {
    startOpen(kOpenStage);
    placeBall(144);
    moveBallTo({144, 700});
    ASSERT_NE(stage->shown(StagePart::FailPopup), nullptr);
    backKey();  // the pause popup over the fail popup
    ASSERT_NE(stage->shown(StagePart::SmallPopup), nullptr);
    EXPECT_TRUE(engine::Director::getInstance().isPaused());
    backKey();
    EXPECT_EQ(stage->shown(StagePart::SmallPopup), nullptr);
    EXPECT_FALSE(engine::Director::getInstance().isPaused());
    ASSERT_NE(stage->shown(StagePart::FailPopup), nullptr);
    post(Channel::fail, 4);  // its continue still reaches the stage
    EXPECT_EQ(stage->shown(StagePart::FailPopup), nullptr);
    // Still 2, the one star lost with the ball: neither the pause nor the continue takes another.
    EXPECT_EQ(stage->probe().star_count, 2);
}

TEST_F(StageTest, BallTouchingBlocksSoundsOncePerFrameAndLeavesNoRecordWhenDestroyed) {
    startOpen(kOpenStage);
    placeBall(144);
    // Two blocks side by side (x 114..154, y 202..222), the ball pressed into both from below.
    stage->create_block_square_many(620, 1500, 0, 2, 100, 0, 0.1f, 0.1f, 0, 1, 1);
    const long before = effects("sound/ball.wav");
    moveBallTo({134, 200});
    long touching = 0;
    for (const MyContact& c : stage->physics()->contacts().contacts) {
        // A contact may hold the ball as either of its two fixtures, so both sides are compared.
        if (c.fixture_a == stage->physics()->ballFixture() || c.fixture_b == stage->physics()->ballFixture()) ++touching;
    }
    EXPECT_EQ(touching, 2);
    EXPECT_EQ(effects("sound/ball.wav") - before, 1);

    // The contact records hold fixture pointers, so they have to be gone along with the ball they
    // refer to.
    stage->re_init();
    EXPECT_TRUE(stage->physics()->contacts().contacts.empty());
    frames(2);  // the next steps read the list safely
}

struct NextCase {
    int stage;
    int code;             // 2: paid with a ball, 3: free
    int ballsAfter;
    float fade;
    // A pointer is used because a type_info cannot be copied; typeid objects live until the
    // program ends, so it stays valid.
    const std::type_info* next;
};

void PrintTo(const NextCase& c, std::ostream* os) { *os << "stage " << c.stage << " code " << c.code; }

class NextStageTest : public StageTest, public testing::WithParamInterface<NextCase> {};

TEST_P(NextStageTest, NextLeadsToTheRightClassThroughItsFade) {
    const NextCase& c = GetParam();
    setStore(ProgressKey::ball, 2);
    setStore(ProgressKey::star(c.stage), 3);  // no first-clear bonus in the count
    start(c.stage);
    placeBall(40);
    // The goal stands elsewhere in each stage, so its place is read from its picture and turned
    // into metres for the body.
    ballBody()->SetTransform(b2Vec2(stage->shown(StagePart::Goal)->getPositionX() / 32, stage->shown(StagePart::Goal)->getPositionY() / 32), 0);
    frames(1);
    seconds(0.6f);
    ASSERT_NE(stage->shown(StagePart::SuccessPopup), nullptr);

    post(Channel::success, c.code);
    EXPECT_EQ(store().getInteger(ProgressKey::current_stage), c.stage + 1);
    EXPECT_EQ(store().getInteger(ProgressKey::ball), c.ballsAfter);
    // The scene change takes effect in a frame, so the fade is looked for after one has run.
    frames(1);
    auto* fade = dynamic_cast<engine::Transition*>(engine::Director::getInstance().getRunningScene());
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->getDuration(), c.fade);
    EXPECT_EQ(layerType(), *c.next);
    // Nothing of the old stage answers during the fade.
    backKey();
    EXPECT_FALSE(engine::Director::getInstance().isPaused());
    seconds(c.fade + 0.1f);
    EXPECT_FALSE(engine::Director::getInstance().isInTransition());
    EXPECT_EQ(layerType(), *c.next);
}

// Moving from 18 to 19 stays within a group and fades for 1 s, while 19, 39 and 69 cross into the
// next group and fade for 2 s. From two balls, code 2 leaves one and code 3 leaves both.
INSTANTIATE_TEST_SUITE_P(Boundaries, NextStageTest,
                         testing::Values(NextCase{18, 2, 1, 1.0f, &typeid(GameScene_Stage_10)},
                                         NextCase{19, 2, 1, 2.0f, &typeid(GameScene_Stage_20)},
                                         NextCase{39, 3, 2, 2.0f, &typeid(GameScene_Stage_40)},
                                         NextCase{69, 3, 2, 2.0f, &typeid(GameScene_Stage_70)}));

}  // namespace
}  // namespace stagetest
