/*
 * Plays the stage list in a running director and checks what a visit pays and which popup it
 * shows. Each test fills the shared store, enters the scene, lets frames pass for the delayed
 * popups, and answers them by posting codes on their channels. Progress must be stored before
 * entering, because a due mission is paid on entry; its popup and the daily gift come about a
 * second later. Results are read from the store, the layer's labels and its open popup.
 */
#include "game/scenes/StageScene.h"

#include "SceneFixture.h"
#include "engine/text/Label.h"
#include "game/audio/AudioManager.h"
#include "game/popups/Pop_add_ball.h"
#include "game/popups/Pop_add_ball_check.h"
#include "game/popups/Pop_add_ball_normal.h"
#include "game/popups/Pop_mission.h"
#include "game/popups/Pop_todayball.h"
#include "game/progress/Channels.h"
#include "game/progress/ProgressKeys.h"
#include "game/scenes/MenuScene.h"

#include <limits>
#include <string>
#include <vector>

namespace {

constexpr int kMaxBalls = std::numeric_limits<int>::max();

class StageSceneTest : public SceneTest {
protected:
    // Enters the stage list and returns its layer.
    StageScene* enter() {
        engine::Scene* scene = StageScene::createScene();
        run(scene);
        // The cast is unchecked and relies on the layer being the scene's first child.
        return static_cast<StageScene*>(scene->getChildren().at(0));
    }

    // The layer's own labels in the order they were made: page, balls, stars, goal.
    static std::vector<std::string> labels(StageScene* layer) {
        std::vector<std::string> texts;
        // Looks at direct children only, so the labels inside an open popup are not mixed in.
        for (engine::Node* child : layer->getChildren())
            if (auto* label = dynamic_cast<engine::Label*>(child)) texts.push_back(label->getString());
        return texts;
    }

    // True when the open popup holds a layer of the given type as its first child; no popup or an
    // empty one gives false.
    template <class Popup>
    static bool shows(StageScene* layer) {
        engine::Node* popup = layer->getOpenPopup();
        return popup && !popup->getChildren().empty() && dynamic_cast<Popup*>(popup->getChildren().at(0));
    }

    // Gives three stars per stage from stage 10 up and the rest to the next one: 61 fills stages
    // 10 to 29 and leaves 1 for stage 30. Stages beyond that are not cleared, so call it on a
    // store without stars; 180 is the most it can place.
    void setStarTotal(int total) {
        for (int stage = 10; stage <= 69 && total > 0; ++stage) {
            const int stars = std::min(3, total);
            store().setInteger(ProgressKey::star(stage), stars);
            total -= stars;
        }
    }

    // Leaves the ball count and the gift's time stamp unset, so both read as 0 and the daily gift
    // is due.
    void freshProgress() {
        store().setInteger(ProgressKey::challenge_stage, 10);
        for (int threshold : ProgressKey::missionThresholds) store().setBool(ProgressKey::mission(threshold), false);
    }
};

}  // namespace

TEST_F(StageSceneTest, TwoMissionsAtOnceArePaidOneAfterTheOtherThenTheDailyGift) {
    freshProgress();
    store().setInteger(ProgressKey::challenge_stage, 31);
    setStarTotal(61);

    StageScene* layer = enter();
    EXPECT_TRUE(store().getBool("30"));
    EXPECT_FALSE(store().getBool("60"));
    EXPECT_EQ(store().getInteger(ProgressKey::ball), 10);
    // The balls are already 10 in the store, but the label still shows 0 at this point. Stage 31
    // belongs to page 3.
    EXPECT_EQ(labels(layer), (std::vector<std::string>{"3", "0", "61", "60"}));

    advance(1.1f);
    ASSERT_TRUE(shows<Pop_mission>(layer));
    // The popup's answer closes it and runs the next check at once: 61 stars also reach 60, so ten
    // more balls are paid before any frame passes.
    post(Channel::mission, "0");
    EXPECT_EQ(layer->getOpenPopup(), nullptr);
    EXPECT_TRUE(store().getBool("60"));
    EXPECT_EQ(store().getInteger(ProgressKey::ball), 20);
    EXPECT_EQ(labels(layer).back(), "90");

    advance(1.1f);
    ASSERT_TRUE(shows<Pop_mission>(layer));
    post(Channel::mission, "0");
    // 61 stars fall short of 90, so this answer pays no mission and leaves the way to the daily
    // gift.
    EXPECT_FALSE(store().getBool("90"));
    EXPECT_EQ(labels(layer).back(), "90");

    advance(1.1f);
    ASSERT_TRUE(shows<Pop_todayball>(layer));
    EXPECT_EQ(store().getInteger(ProgressKey::ball), 30);
    post(Channel::todayball, "0");
    EXPECT_EQ(layer->getOpenPopup(), nullptr);
}

namespace {

struct MissionCase {
    const char* name;
    int starTotal;
    int paidUpTo;  // the missions up to this threshold were paid before
    const char* goal;
    int paysNow;  // the threshold this visit pays, 0 for none
};

// The goal label and what a visit pays at the ends of the mission table: the goal never passes
// 180, and with every mission paid only the daily gift is left.
const MissionCase kMissionCases[] = {
    {"OneStarShortOfTheFirst", 29, 0, "30", 0},
    {"FirstReached", 30, 0, "60", 30},
    {"LastDue", 180, 150, "180", 180},
    {"AllPaid", 180, 180, "180", 0},
};

// The fixture already derives from the test base class, so only the parameter interface is added;
// TestWithParam would bring in that base a second time.
class MissionCheck : public StageSceneTest, public ::testing::WithParamInterface<MissionCase> {};

}  // namespace

TEST_P(MissionCheck, ShowsTheGoalPaysAtMostOneAndThenTheDailyGift) {
    const MissionCase& c = GetParam();
    freshProgress();
    setStarTotal(c.starTotal);
    for (int threshold : ProgressKey::missionThresholds)
        if (threshold <= c.paidUpTo) store().setBool(ProgressKey::mission(threshold), true);

    StageScene* layer = enter();

    EXPECT_EQ(labels(layer).at(2), std::to_string(c.starTotal));
    EXPECT_EQ(labels(layer).back(), c.goal);
    for (int threshold : ProgressKey::missionThresholds)
        EXPECT_EQ(store().getBool(ProgressKey::mission(threshold)), threshold <= c.paidUpTo || threshold == c.paysNow)
            << threshold;
    // Read before the popup's second has passed, so these ten balls can only come from the
    // mission.
    EXPECT_EQ(store().getInteger(ProgressKey::ball), c.paysNow ? 10 : 0);

    advance(1.1f);
    if (c.paysNow) {
        EXPECT_TRUE(shows<Pop_mission>(layer));
        // The gift's stamp is still unset: a visit that pays a mission holds the gift back while
        // the popup is open.
        EXPECT_EQ(store().getInteger(ProgressKey::time), 0);
    } else {
        EXPECT_TRUE(shows<Pop_todayball>(layer));
        EXPECT_EQ(store().getInteger(ProgressKey::ball), 10);
    }
}

// The row names become part of the test names, so they must be unique and use only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Missions, MissionCheck, ::testing::ValuesIn(kMissionCases),
                         [](const ::testing::TestParamInfo<MissionCase>& param) { return std::string(param.param.name); });

// The Back key closes the popup without the answer that would start the next check. Two seconds
// later the 60 mission is still unpaid although 61 stars reach it, and the gift has not come
// either.
TEST_F(StageSceneTest, MissionPopupClosedWithTheBackKeyDefersTheNextCheck) {
    freshProgress();
    setStarTotal(61);
    StageScene* layer = enter();
    advance(1.1f);
    ASSERT_TRUE(shows<Pop_mission>(layer));

    director().queueKeyReleased(engine::KeyCode::Back);
    advance(2.0f);

    EXPECT_EQ(layer->getOpenPopup(), nullptr);
    EXPECT_FALSE(store().getBool("60"));
    EXPECT_EQ(store().getInteger(ProgressKey::time), 0);
}

// The stamp must grow from one calendar day to the next, also from 31 December to 1 January.
TEST_F(StageSceneTest, DailyGiftComesOncePerDayAcrossTheNewYear) {
    freshProgress();
    store().setInteger(ProgressKey::ball, 3);
    clock().setDate({2026, 12, 31});

    StageScene* layer = enter();
    advance(1.1f);
    EXPECT_TRUE(shows<Pop_todayball>(layer));
    EXPECT_EQ(store().getInteger(ProgressKey::ball), 13);
    const int newYearsEve = store().getInteger(ProgressKey::time);

    // Entering again builds a new scene, so the layer pointer must be replaced as well.
    layer = enter();  // the same day again
    advance(1.1f);
    EXPECT_EQ(layer->getOpenPopup(), nullptr);
    EXPECT_EQ(store().getInteger(ProgressKey::ball), 13);

    clock().setDate({2027, 1, 1});
    layer = enter();
    advance(1.1f);
    EXPECT_TRUE(shows<Pop_todayball>(layer));
    EXPECT_EQ(store().getInteger(ProgressKey::ball), 23);
    EXPECT_GT(store().getInteger(ProgressKey::time), newYearsEve);

    // A separate store on the same file sees only what has been written to disk: 3 + 10 + 10 = 23.
    engine::KeyValueStore saved;  // the gift is committed at once
    saved.setFilePath(store().getFilePath());
    EXPECT_EQ(saved.getInteger(ProgressKey::ball), 23);
}

TEST_F(StageSceneTest, BallCounterShowsLargeCountsInFull) {
    freshProgress();
    for (int balls : {1000, 123456, kMaxBalls}) {
        store().setInteger(ProgressKey::ball, balls);
        StageScene* layer = enter();
        EXPECT_EQ(labels(layer).at(1), std::to_string(balls));
    }
}

TEST_F(StageSceneTest, RewardsSaturateInsteadOfWrapping) {
    freshProgress();
    setStarTotal(30);
    // Five below the limit, so the mission's ten balls would overflow an int if simply added.
    store().setInteger(ProgressKey::ball, kMaxBalls - 5);
    StageScene* layer = enter();  // pays the 30 mission
    EXPECT_EQ(store().getInteger(ProgressKey::ball), kMaxBalls);

    // An offer answered with a strange amount cannot take the count below zero either.
    store().setInteger(ProgressKey::ball, 20);
    // No frame runs after entering, so the mission's popup, due a second later, does not get in
    // the way of the offer.
    post(Channel::send_ball, "1");
    ASSERT_TRUE(shows<Pop_add_ball>(layer));
    post(Channel::addball, "2");
    EXPECT_TRUE(layer->offer_pending());
    // 20 - 50 would be -30; the count must stop at 0. The reward is static and outlives the test,
    // which is why it is set back to 0 below.
    Pop_add_ball_check::reward = -50;
    post(Channel::addballcheck, "2");
    EXPECT_EQ(store().getInteger(ProgressKey::ball), 0);
    Pop_add_ball_check::reward = 0;
}

TEST_F(StageSceneTest, BackKeyIsIgnoredWhileAnOfferRunsThenClosesPopupsThenLeaves) {
    freshProgress();
    // A stamp later than the clock's date makes the gift count as already given, so its popup
    // cannot interfere.
    store().setInteger(ProgressKey::time, 99999999);  // no gift today
    StageScene* layer = enter();
    advance(1.1f);

    post(Channel::send_ball, "1");
    post(Channel::addball, "2");  // the advertisement starts
    director().queueKeyReleased(engine::KeyCode::Back);
    advance(0.1f);
    EXPECT_EQ(director().getRunningScene(), layer->getParent());
    EXPECT_FALSE(director().isInTransition());

    post(Channel::addballcheck, "3");  // it ended with nothing
    EXPECT_FALSE(layer->offer_pending());
    post(Channel::send_ball, "1");
    director().queueKeyReleased(engine::KeyCode::Back);
    advance(0.1f);
    EXPECT_EQ(layer->getOpenPopup(), nullptr);
    EXPECT_FALSE(director().isInTransition());

    // The page can still ask for balls: "send_ball" is observed again.
    post(Channel::send_ball, "1");
    EXPECT_TRUE(shows<Pop_add_ball>(layer));
    // Two presses are queued: the first closes the popup, the second leaves for the menu. The 1.1
    // seconds that follow give the change of scene time to finish.
    director().queueKeyReleased(engine::KeyCode::Back);
    director().queueKeyReleased(engine::KeyCode::Back);
    advance(1.1f);
    auto* running = director().getRunningScene();
    ASSERT_NE(running, nullptr);
    EXPECT_NE(dynamic_cast<MenuScene*>(running->getChildren().at(0)), nullptr);
}

// The ball button's offer is open when the day's gift comes: the gift's popup takes its place.
TEST_F(StageSceneTest, DailyGiftReplacesAnOfferOpenedInTheFirstSecond) {
    freshProgress();
    StageScene* layer = enter();
    layer->btn_ballamount_Callback(nullptr);
    ASSERT_TRUE(shows<Pop_add_ball_normal>(layer));

    advance(1.1f);
    EXPECT_TRUE(shows<Pop_todayball>(layer));
    post(Channel::todayball, "0");
    EXPECT_EQ(layer->getOpenPopup(), nullptr);
    int popups = 0;
    // Counts the nodes tagged 512 themselves: getOpenPopup() could be null while the replaced
    // offer was still attached to the layer.
    for (engine::Node* child : layer->getChildren()) popups += child->getTag() == 512;
    EXPECT_EQ(popups, 0);
}

// A second offer cannot start while one runs: its result would close the new popup.
TEST_F(StageSceneTest, NoOfferOpensWhileOneRuns) {
    freshProgress();
    store().setInteger(ProgressKey::time, 99999999);  // no gift today
    StageScene* layer = enter();
    advance(1.1f);
    post(Channel::send_ball, "1");
    post(Channel::addball, "3");  // the app offer starts
    ASSERT_TRUE(layer->offer_pending());
    // Both ways to open an offer are tried, the channel and the ball button, and neither may open
    // a popup while the first offer is pending.
    post(Channel::send_ball, "1");
    layer->btn_ballamount_Callback(nullptr);
    EXPECT_EQ(layer->getOpenPopup(), nullptr);

    // Ending the offer, even with nothing gained, must lift the block so that the button works
    // again.
    post(Channel::addballcheck, "3");
    layer->btn_ballamount_Callback(nullptr);
    EXPECT_TRUE(shows<Pop_add_ball_normal>(layer));
}
