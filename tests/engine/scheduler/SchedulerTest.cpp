/*
 * Pins down when node timers run, in which order, and what elapsed time they receive. The fixture
 * supplies a running scene and a frames helper that advances time by a number of steps, so a test
 * schedules callbacks, steps forward and compares counters or recorded calls. A timer belongs to a
 * node under a string key and advances only while that node is running and neither it nor the
 * Director is paused. Several tests change the timers from inside a callback, which is where the
 * ordering rules matter most.
 */
#include "engine/director/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "tests/support/RunningSceneTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// The step that frames uses when none is given, as the pause test's totals confirm.
constexpr float kFrame = 1.0f / 60.0f;

class SchedulerTest : public testsupport::RunningSceneTest {
protected:
    std::vector<std::string> calls_;
};

TEST_F(SchedulerTest, TimersWaitUntilTheirNodeRuns) {
    Node* node = Node::create();
    // The node spends part of the test without a parent, so this reference keeps it alive across
    // those frames. It is given back at the end.
    node->retain();
    int ticks = 0;
    node->schedule([&](float) { ++ticks; }, "tick");
    frames(3);
    EXPECT_EQ(ticks, 0) << "a node outside the running scene must not tick";

    scene->addChild(node);
    frames(3);
    EXPECT_EQ(ticks, 3);

    // Detached timers neither run nor catch up: ticks stays at 3 and the first frame after
    // re-adding brings it to 4.
    scene->removeChild(node, false);  // kept, not cleaned: the timer waits
    frames(3);
    EXPECT_EQ(ticks, 3);
    EXPECT_TRUE(node->isScheduled("tick"));
    scene->addChild(node);
    frames(1);
    EXPECT_EQ(ticks, 4);

    scene->removeChild(node);  // cleaned up: the timer is gone
    EXPECT_FALSE(node->isScheduled("tick"));
    node->release();
}

TEST_F(SchedulerTest, PausedNodeAndPausedDirectorStopTimers) {
    Node* node = Node::create();
    scene->addChild(node);
    float total = 0;
    node->schedule([&](float dt) { total += dt; }, "tick");
    frames(2);
    node->pause();
    frames(5);
    EXPECT_FLOAT_EQ(total, 2 * kFrame);
    // Time spent paused is not made up later. The total goes from two frames to three, although
    // ten frames passed in between.
    node->resume();
    Director::getInstance().pause();
    frames(5);
    EXPECT_FLOAT_EQ(total, 2 * kFrame);
    Director::getInstance().resume();
    frames(1);
    EXPECT_FLOAT_EQ(total, 3 * kFrame);
}

TEST_F(SchedulerTest, OneShotsExpiringInTheSameFrameRunInSchedulingOrder) {
    struct Case {
        const char* label;
        float firstDelay, secondDelay;
    };
    // Both expire in frame 3 (t = 0.05): the later deadline scheduled first must still go first.
    const Case cases[] = {{"equal", 0.04f, 0.04f}, {"second expires earlier", 0.045f, 0.035f},
                          {"first expires earlier", 0.035f, 0.045f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        calls_.clear();
        Node* a = Node::create();
        Node* b = Node::create();
        scene->addChild(a);
        scene->addChild(b);
        a->scheduleOnce([&](float) { calls_.push_back("first"); }, c.firstDelay, "once");
        b->scheduleOnce([&](float) { calls_.push_back("second"); }, c.secondDelay, "once");
        // Two frames reach about 0.033, short of the smallest delay of 0.035. The third reaches
        // 0.05, beyond the largest of 0.045.
        frames(2);
        EXPECT_TRUE(calls_.empty());
        frames(1);
        EXPECT_EQ(calls_, (std::vector<std::string>{"first", "second"}));
        frames(5);
        EXPECT_EQ(calls_.size(), 2u) << "a one-shot fires once";
        // The nodes of this case are removed so that the next one starts with an empty scene.
        scene->removeAllChildren();
    }
}

TEST_F(SchedulerTest, IntervalsDelaysAndTheElapsedArgument) {
    Node* node = Node::create();
    scene->addChild(node);
    std::vector<float> every, once;
    node->schedule([&](float elapsed) { every.push_back(elapsed); }, 0.25f, "every");
    node->scheduleOnce([&](float elapsed) { once.push_back(elapsed); }, 0.5f, "once");
    // With steps of 0.1 the 0.25 interval is first exceeded at 0.3, and the callback gets the real
    // 0.3. Counting restarts from zero: if the extra 0.05 were carried over, the second call would
    // come at about 0.5 and not at 0.6.
    frames(6, 0.1f);
    ASSERT_EQ(every.size(), 2u);  // at 0.3 and at 0.6
    EXPECT_NEAR(every[0], 0.3f, 1e-5);
    EXPECT_NEAR(every[1], 0.3f, 1e-5);
    ASSERT_EQ(once.size(), 1u);
    EXPECT_NEAR(once[0], 0.5f, 1e-5);
}

TEST_F(SchedulerTest, UpdateRunsTheVirtualEveryFrame) {
    struct Ticker : Node {
        void update(float dt) override { total += dt; }
        float total = 0;
    };
    auto* ticker = makeAutoreleased<Ticker>();
    scene->addChild(ticker);
    ticker->scheduleUpdate();
    // 0.25 is exact in binary, so four steps add up to 1 without rounding.
    frames(4, 0.25f);
    EXPECT_FLOAT_EQ(ticker->total, 1.0f);
    ticker->unscheduleUpdate();
    frames(4, 0.25f);
    EXPECT_FLOAT_EQ(ticker->total, 1.0f);
}

TEST_F(SchedulerTest, ChangesDuringAnUpdateAreSafe) {
    Node* node = Node::create();
    scene->addChild(node);
    int self = 0, added = 0, victim = 0;
    // The callback goes on using its captures after it has unscheduled itself, so the scheduler
    // has to keep the running closure alive until it returns.
    node->schedule([&](float) {
        ++self;
        node->unschedule("self");  // its own timer, while it runs
        node->unschedule("victim");  // a later timer of this frame
        node->schedule([&](float) { ++added; }, "added");  // runs from the next frame on
    }, "self");
    node->schedule([&](float) { ++victim; }, "victim");
    frames(1);
    EXPECT_EQ(self, 1);
    EXPECT_EQ(victim, 0);
    EXPECT_EQ(added, 0);
    // Two more frames run "added" twice, while the removed timers stay silent.
    frames(2);
    EXPECT_EQ(self, 1);
    EXPECT_EQ(added, 2);
}

TEST_F(SchedulerTest, SchedulingAKeyAgainReplacesItAndMovesItLast) {
    Node* node = Node::create();
    scene->addChild(node);
    node->schedule([&](float) { calls_.push_back("a-old"); }, "a");
    node->schedule([&](float) { calls_.push_back("b"); }, "b");
    // Reusing the key drops the old callback and gives up its place: the new one runs after b, not
    // where a stood.
    node->schedule([&](float) { calls_.push_back("a-new"); }, "a");
    frames(1);
    EXPECT_EQ(calls_, (std::vector<std::string>{"b", "a-new"}));
    node->unscheduleAllCallbacks();
    frames(1);
    EXPECT_EQ(calls_.size(), 2u);
}

TEST_F(SchedulerTest, OneShotMayScheduleItselfAgain) {
    Node* node = Node::create();
    scene->addChild(node);
    int fired = 0;
    // The function is held in a named variable so that it can schedule itself again by reference.
    std::function<void(float)> again = [&](float) {
        if (++fired < 3) node->scheduleOnce(again, 0.1f, "again");
    };
    node->scheduleOnce(again, 0.1f, "again");
    // It fires at about 0.1, 0.2 and 0.3, then stops asking. A timer scheduled under the same key
    // during the callback must outlast the removal of the one that just fired.
    frames(10, 0.1f);
    EXPECT_EQ(fired, 3);
    EXPECT_FALSE(node->isScheduled("again"));
}

}  // namespace
