// The stage scene's frame: the intro's timeline, when touches are taken, the top bar, pause.
#include <gtest/gtest.h>

#include <cmath>
#include <typeinfo>

#include "engine/menu/Menu.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "game/play/GameScene_Stage_70.h"
#include "game/popups/Pop_add_ball_check.h"
#include "game/progress/Channels.h"
#include "game/scenes/StageScene.h"
#include "tests/game/play/StageFixture.h"

namespace stagetest {
namespace {

// Each event is bracketed by checks about a tenth of a second before and after it: 0.9 and 1.1 s
// for the intro sign, 2.9 and 3.1 s for the ball, 3.9 and 4.1 s for its readiness. A timer that
// slips by a frame or two still passes, while one that slips by more than that tenth fails.
TEST_F(StageTest, IntroDropsTheBallAtThreeSecondsAndReadiesItAtFour) {
    start(19);
    // The tens digit is the group and the units digit plus one is the place in it, so 10 reads
    // "1-1" and 19 reads "1-10".
    EXPECT_EQ(stage->label(StageLabel::Stage)->getString(), "1-10");
    seconds(0.9f);
    EXPECT_EQ(stage->shown(StagePart::Intro), nullptr);
    EXPECT_FALSE(audio.isMusicPlaying());

    seconds(0.2f);  // 1.1 s
    ASSERT_NE(stage->shown(StagePart::Intro), nullptr);
    EXPECT_EQ(audio.musicPath(), "sound/background_game.mp3");
    EXPECT_EQ(stage->label(StageLabel::Intro)->getString(), "1-10");

    seconds(1.8f);  // 2.9 s
    EXPECT_EQ(stage->ballPicture(), nullptr);
    seconds(0.2f);  // 3.1 s
    ASSERT_NE(stage->ballPicture(), nullptr);
    // The ball stays half transparent until its place is fixed; the placing test sees it turn to
    // 255 on release.
    EXPECT_EQ(stage->ballPicture()->getOpacity(), 160);
    EXPECT_EQ(effects("sound/create.mp3"), 1);

    seconds(0.8f);  // 3.9 s
    EXPECT_FALSE(stage->probe().ball_ready);
    seconds(0.2f);  // 4.1 s
    EXPECT_TRUE(stage->probe().ball_ready);
    EXPECT_EQ(stage->shown(StagePart::Intro), nullptr);
    // Landed with its bottom a 32nd of the window above the bottom edge.
    EXPECT_FLOAT_EQ(stage->ballPicture()->getPositionY(), 10.0f + 16.0f);
}

// Covers the time before the intro sign, while it shows, and around the ball's drop, then both
// sides of the landing at 4 s.
TEST_F(StageTest, NoTouchIsTakenBeforeTheBallHasLanded) {
    start(10);
    for (float at : {0.5f, 1.5f, 3.0f}) {
        // The times in the list are absolute, so the part the director's clock has already run is
        // taken off. At 1.5 with 0.5 s gone this steps 1.0 s, or 60 frames; passing 1.5 itself
        // would drift further at each turn.
        seconds(at - static_cast<float>(engine::Director::getInstance().getTotalTime()));
        tap({144, 100});
        EXPECT_FALSE(stage->probe().touch_started) << at;
        EXPECT_EQ(stage->shown(StagePart::SelectMarker), nullptr);
    }
    // At 3.9 s the ball is already drawn but not ready, the closest case to a wrong acceptance.
    // This press gets no release, and the one at about 4.2 s must still be taken as a fresh start.
    seconds(3.9f - static_cast<float>(engine::Director::getInstance().getTotalTime()));
    touch(engine::TouchPhase::Began, {144, 100});
    EXPECT_FALSE(stage->probe().touch_started);
    seconds(0.3f);
    touch(engine::TouchPhase::Began, {144, 100});
    EXPECT_TRUE(stage->probe().touch_started);
    EXPECT_NE(stage->shown(StagePart::SelectMarker), nullptr);
}

// The window is 288 units wide and the drawn ball 20, so its centre may lie from 10 to 278. The
// two moves overshoot on either side, to -40 and 500, and must stop at those limits.
TEST_F(StageTest, PlacingClampsTheBallInsideTheWindowAndGivesItItsBody) {
    start(10);
    seconds(4.1f);
    touch(engine::TouchPhase::Began, {144, 100});
    EXPECT_FLOAT_EQ(stage->ballPicture()->getPositionX(), 144.0f);  // the first touch moves nothing
    touch(engine::TouchPhase::Moved, {-40, 100});
    EXPECT_FLOAT_EQ(stage->ballPicture()->getPositionX(), 10.0f);  // half a drawn ball inside
    touch(engine::TouchPhase::Moved, {500, 100});
    EXPECT_FLOAT_EQ(stage->ballPicture()->getPositionX(), 278.0f);
    touch(engine::TouchPhase::Ended, {500, 100});
    // The release is what creates the body, and the checks below read through this pointer, so the
    // test has to stop here if it is null.
    ASSERT_NE(ballBody(), nullptr);
    EXPECT_TRUE(stage->probe().position_chosen);
    EXPECT_EQ(stage->ballPicture()->getOpacity(), 255);
    // Box2D works in metres at 32 window units each, so 278 is stored as 8.6875 and multiplied
    // back for the comparison.
    EXPECT_FLOAT_EQ(ballBody()->GetPosition().x * 32, 278.0f);
    // The ground takes 16 units and half the ball 10, which gives the picture's resting height of
    // 26. The body starts 5 design units higher, and at 0.2 window units each that is 1 more.
    EXPECT_FLOAT_EQ(ballBody()->GetPosition().y * 32, 27.0f);  // 5 design units up
}

// Covers the two ends of a drag: one let go on the ball, which must leave it waiting, and one let
// go well away from it, which must fire.
TEST_F(StageTest, ReleaseOnTheBallKeepsAimingAndAProperDragLaunches) {
    startOpen(20);
    placeBall(40);  // clear of the goal's column
    frames(1);
    const engine::Vec2 centre = stage->ballPicture()->getPosition();
    touch(engine::TouchPhase::Began, centre);
    // Finger and ball centre coincide here, so the aiming vector is (0, 0). An angle or unit
    // vector worked out from it by division would be NaN, hence the isnan check on the arrow and
    // the isfinite check on the body's velocity.
    touch(engine::TouchPhase::Moved, centre);
    ASSERT_NE(stage->shown(StagePart::DirectionArrow), nullptr);
    EXPECT_FALSE(std::isnan(stage->shown(StagePart::DirectionArrow)->getRotation()));
    touch(engine::TouchPhase::Ended, {centre.x + 0.5f, centre.y});
    EXPECT_FALSE(stage->probe().shot_fired);
    EXPECT_EQ(stage->shown(StagePart::DirectionArrow), nullptr);
    const b2Vec2 v = ballBody()->GetLinearVelocity();
    EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
    // After the refused launch the body must be exactly at rest, since any leftover speed would
    // move the ball before the real shot.
    EXPECT_EQ(v, b2Vec2(0, 0));

    touch(engine::TouchPhase::Began, centre);
    // No move is sent between press and release, so the shot has to take its direction from the
    // release point. That point is straight above the centre, which is why the sideways speed must
    // come out as zero.
    touch(engine::TouchPhase::Ended, {centre.x, centre.y + 200});
    EXPECT_TRUE(stage->probe().shot_fired);
    EXPECT_EQ(effects("sound/go_0.mp3"), 1);
    frames(1);
    const b2Vec2 flying = ballBody()->GetLinearVelocity();
    EXPECT_GT(flying.y, 0.0f);
    EXPECT_FLOAT_EQ(flying.x, 0.0f);
    touch(engine::TouchPhase::Began, centre);  // nothing is taken in flight
    EXPECT_EQ(stage->shown(StagePart::DirectionArrow), nullptr);
    // Nothing slows it down: it leaves through the top and is lost.
    seconds(0.5f);
    // The whole velocity is compared exactly with the one half a second earlier, so even slight
    // gravity or damping would fail here.
    EXPECT_EQ(ballBody()->GetLinearVelocity(), flying);
    seconds(2.0f);
    EXPECT_NE(stage->shown(StagePart::FailPopup), nullptr);
}

// The scene class is built directly because the picker returns null for a number such as 0. The
// number reaches the stage through the store alone.
TEST_F(StageTest, StageNumberOutOfRangeIsPlayedAsTheFirstStage) {
    // The bodies are counted before any ball body exists, so the total covers what the stage
    // itself laid out. One flag, laid, serves for both the goal being there and the tick being
    // scheduled.
    struct Case { int stage; const char* text; int bodies; bool laid; };
    // A damaged "current_stage" below the first stage is read as that stage.
    const Case cases[] = {{0, "1-1", 1 + 9, true}, {-3, "1-1", 1 + 9, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        resetDirector();
        setStore(ProgressKey::current_stage, c.stage);
        engine::Scene* scene = GameScene_Stage_10::createScene();
        engine::Director::getInstance().runWithScene(scene);
        // This goes round start(), which would normally fill the fixture's stage pointer. It must
        // be set by hand because world() and the checks below read through it.
        stage = dynamic_cast<GameScene_Stage*>(scene->getChildren().front());
        ASSERT_NE(stage, nullptr);
        EXPECT_EQ(stage->label(StageLabel::Stage)->getString(), c.text);
        EXPECT_EQ(world()->GetBodyCount(), c.bodies);
        EXPECT_EQ(stage->shown(StagePart::Goal) != nullptr, c.laid);
        EXPECT_EQ(stage->isScheduled("tick"), c.laid);
        // The intro sign goes up at about 1 s, so its label can be read at 1.1 s.
        seconds(1.1f);
        EXPECT_EQ(stage->label(StageLabel::Intro)->getString(), c.text);
    }
}

TEST_F(StageTest, BallLabelShowsLargeCountsInFull) {
    setStore(ProgressKey::ball, 1234567);
    start(10);
    EXPECT_EQ(stage->label(StageLabel::Balls)->getString(), "1234567");
    // This is the largest 32-bit int, ten digits long. The store is written first because
    // set_ballLabel takes no argument and has to fetch the count itself.
    store().setInteger(ProgressKey::ball, 2147483647);
    stage->set_ballLabel();
    EXPECT_EQ(stage->label(StageLabel::Balls)->getString(), "2147483647");
}

TEST_F(StageTest, BackKeyPausesEverythingAndBackAgainResumesWhereItWas) {
    start(32);  // gliding blocks move from the first frame
    seconds(0.5f);
    // At 0.5 s the ball has no body yet, so a dynamic body in the list must belong to a gliding
    // block. The loop keeps the last one it meets, and which block that is does not matter.
    b2Body* glider = nullptr;
    for (b2Body* b = world()->GetBodyList(); b; b = b->GetNext()) {
        if (b->GetType() == b2_dynamicBody) glider = b;
    }
    ASSERT_NE(glider, nullptr);

    backKey();
    ASSERT_NE(stage->shown(StagePart::SmallPopup), nullptr);
    EXPECT_TRUE(engine::Director::getInstance().isPaused());
    // The position is copied by value, so it stays as the reference while the body may move on.
    const b2Vec2 frozen = glider->GetPosition();
    // With the 0.5 s before the pause this makes 2.5 s of frames, well past the 1 s at which the
    // intro sign would appear if its timer were running.
    seconds(2.0f);
    EXPECT_EQ(glider->GetPosition(), frozen);
    EXPECT_EQ(stage->shown(StagePart::Intro), nullptr);  // the intro's timer stands still too

    backKey();
    EXPECT_EQ(stage->shown(StagePart::SmallPopup), nullptr);
    EXPECT_FALSE(engine::Director::getInstance().isPaused());
    seconds(0.3f);
    EXPECT_NE(glider->GetPosition(), frozen);
    EXPECT_EQ(stage->shown(StagePart::Intro), nullptr);  // about 0.8 s of stage time so far
    // Stage time is now about 0.5 + 0.3 + 0.4 = 1.2 s, past the sign's 1 s, although more than 3 s
    // of frames have been stepped.
    seconds(0.4f);
    EXPECT_NE(stage->shown(StagePart::Intro), nullptr);
}

// Once an offer is chosen its popup closes but offer_pending stays set. A back key in that gap
// must neither open the pause popup nor stop the director, since the offer's answer is still to
// come.
TEST_F(StageTest, BackKeyIsIgnoredWhileAnOfferIsUnderWay) {
    start(10);
    auto* ballButton = ballButtonOf(stage);
    stage->menuCallback(ballButton);
    ASSERT_NE(stage->shown(StagePart::SmallPopup), nullptr);
    post(Channel::addball_normal, 2);  // watch an advertisement
    EXPECT_EQ(stage->shown(StagePart::SmallPopup), nullptr);
    EXPECT_TRUE(stage->probe().offer_pending);
    backKey();
    EXPECT_EQ(stage->shown(StagePart::SmallPopup), nullptr);
    EXPECT_FALSE(engine::Director::getInstance().isPaused());
}

struct RewardCase {
    int balls;
    int reward;
    int after;
};

// GoogleTest finds this by argument lookup and prints a failing case as "3 + 5" rather than as raw
// bytes.
void PrintTo(const RewardCase& c, std::ostream* os) { *os << c.balls << " + " << c.reward; }

class RewardTest : public StageTest, public testing::WithParamInterface<RewardCase> {};

TEST_P(RewardTest, CompletedOfferAddsTheRewardWithinRange) {
    const RewardCase& c = GetParam();
    setStore(ProgressKey::ball, c.balls);
    start(10);
    stage->menuCallback(ballButtonOf(stage));
    post(Channel::addball_normal, 3);  // install an app
    // The post carries a code but no amount, so the reward travels in this static member and has
    // to be in place before the post.
    Pop_add_ball_check::reward = c.reward;
    post(Channel::addballcheck, 2);
    // The store is checked straight after the post, without a frame between, while the
    // confirmation popup is given 1.1 s to open.
    EXPECT_EQ(store().getInteger(ProgressKey::ball), c.after);
    seconds(1.1f);
    ASSERT_NE(stage->shown(StagePart::SmallPopup), nullptr);  // the confirmation
    EXPECT_FALSE(stage->probe().offer_pending);
}

// 3 + 5 is the plain case. 2147483600 + 1000 would overflow an int and must stop at 2147483647, 4
// - 10 must stop at 0, and 0 + 2147483647 reaches the top exactly.
INSTANTIATE_TEST_SUITE_P(Amounts, RewardTest,
                         testing::Values(RewardCase{3, 5, 8}, RewardCase{2147483600, 1000, 2147483647},
                                         RewardCase{4, -10, 0}, RewardCase{0, 2147483647, 2147483647}));

// This is a plain TEST without the stage fixture, so it resets the director itself. Both ends of
// several groups are tried, such as 10 and 19 or 70 and 79, since a slip in the division shows
// there first.
TEST(StageGroupScene, ClassFollowsTheTensDigit) {
    engine::Director::getInstance().reset();
    struct Case { int stage; const std::type_info& type; };
    const Case cases[] = {
        {10, typeid(GameScene_Stage_10)}, {19, typeid(GameScene_Stage_10)}, {20, typeid(GameScene_Stage_20)},
        {35, typeid(GameScene_Stage_30)}, {49, typeid(GameScene_Stage_40)}, {50, typeid(GameScene_Stage_50)},
        {69, typeid(GameScene_Stage_60)}, {70, typeid(GameScene_Stage_70)}, {79, typeid(GameScene_Stage_70)},
    };
    for (const Case& c : cases) {
        engine::Scene* scene = createStageGroupScene(c.stage);
        ASSERT_NE(scene, nullptr) << c.stage;
        engine::Node* layer = scene->getChildren().front();
        EXPECT_EQ(typeid(*layer), c.type) << c.stage;
    }
    // Valid numbers run from 10 to 79. 9 and 80 are the nearest outside, and 100 and -10 check
    // that a longer or negative number is not folded into a group.
    for (int outside : {0, 9, 80, 100, -10}) EXPECT_EQ(createStageGroupScene(outside), nullptr) << outside;
    // No frame is stepped in this test, so the release pool is drained by hand for the scenes
    // built above.
    engine::ReleasePool::current().drain();
}

TEST_F(StageTest, ComingSoonIgnoresTheBackKeyAndItsButtonLeadsToStageSelect) {
    setStore(ProgressKey::current_stage, 70);
    engine::Director::getInstance().runWithScene(createStageGroupScene(70));
    backKey();
    backKey();
    seconds(0.5f);
    EXPECT_EQ(layerType(), typeid(GameScene_Stage_70));
    EXPECT_FALSE(engine::Director::getInstance().isInTransition());

    // Pressed while it still slides in.
    static_cast<GameScene_Stage_70*>(runningLayer())->menuCallback(nullptr);
    seconds(1.1f);
    // Through a fade the fixture reports the incoming scene's layer, so this names the scene the
    // button leads to.
    EXPECT_EQ(layerType(), typeid(StageScene));
    EXPECT_EQ(store().getInteger(ProgressKey::current_stage), 70);
}

TEST_F(StageTest, TouchMovesAreLoggedInGroupsOneToFiveOnly) {
    for (int stageNumber : {12, 52, 62}) {
        resetDirector();
        start(stageNumber);
        seconds(4.1f);
        // The log goes on growing over the three rounds, so each round compares with its own
        // starting count.
        const long before = log.count("touchPoint_x");
        touch(engine::TouchPhase::Began, {144, 100});
        touch(engine::TouchPhase::Moved, {150, 100});
        EXPECT_EQ(log.count("touchPoint_x") - before, stageNumber < 60 ? 1 : 0) << stageNumber;
        // The ball follows the finger in all three groups, so a missing log entry in group 6 does
        // not mean that the move was ignored.
        EXPECT_FLOAT_EQ(stage->ballPicture()->getPositionX(), 150.0f);
    }
}

}  // namespace
}  // namespace stagetest

namespace stagetest {
namespace {

TEST_F(StageTest, CancelledSlideLeavesTheBallUnfixedAndTheNextPressGoesOn) {
    start(10);
    seconds(4.1f);
    // Counts the markers by picture among the stage's children. The probe returns a single node,
    // so a second marker left by the cancelled touch would not show there.
    auto markers = [&] {
        int n = 0;
        for (const engine::Node* child : stage->getChildren()) {
            auto* sprite = dynamic_cast<const engine::Sprite*>(child);
            if (sprite && sprite->getPicturePath() == "game/select_position.png") ++n;
        }
        return n;
    };
    touch(engine::TouchPhase::Began, {144, 100});
    touch(engine::TouchPhase::Moved, {200, 100});
    engine::Director::getInstance().getEventDispatcher().cancelTouches();
    touch(engine::TouchPhase::Ended, {200, 100});  // reaches nobody
    // A cancel is not a release: the place stays open and no motion is reported, yet the ball's
    // picture remains where the finger had taken it.
    EXPECT_FALSE(stage->probe().position_chosen);
    EXPECT_FALSE(stage->ballMotion().has_value());
    EXPECT_FLOAT_EQ(stage->ballPicture()->getPositionX(), 200.0f);

    touch(engine::TouchPhase::Began, {144, 100});
    EXPECT_EQ(markers(), 1);
    touch(engine::TouchPhase::Moved, {100, 100});
    touch(engine::TouchPhase::Ended, {100, 100});
    EXPECT_TRUE(stage->probe().position_chosen);
    // The motion is given in window units, so it compares with 100 directly, without the factor of
    // 32 that the body's own position needs.
    EXPECT_FLOAT_EQ(stage->ballMotion()->position.x, 100.0f);
    EXPECT_EQ(markers(), 0);
}

}  // namespace
}  // namespace stagetest
