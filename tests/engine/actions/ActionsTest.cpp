/*
 * Runs the engine's actions on nodes of a running scene and checks the positions, scales,
 * opacities and callback order they leave behind. The tests start actions on a node, step the
 * director with frames(count, seconds) and compare the result with values worked out by hand, so
 * the chosen frame lengths decide the expected numbers. The easing curves are first checked on
 * their own against closed forms, and the same closed forms then predict where eased moves stand
 * part of the way through.
 */
#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "tests/support/RunningSceneTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

using namespace engine;

namespace {

class ActionsTest : public testsupport::RunningSceneTest {
protected:
    // The base set-up has to run first, because the scene is used right after it. The node joins
    // that scene because actions advance only on nodes in the running scene.
    void SetUp() override {
        RunningSceneTest::SetUp();
        node_ = Node::create();
        scene->addChild(node_);
    }

    // A plain pointer: the scene's child list keeps the node alive, so a test that takes it out of
    // the scene must retain it first.
    Node* node_ = nullptr;
};

TEST_F(ActionsTest, IntervalActionsReachTheirEndsOnTime) {
    node_->setPosition(10, 10);
    node_->setOpacity(0);
    node_->runAction(MoveTo::create(1.0f, {110, 10}));
    node_->runAction(ScaleTo::create(1.0f, 3.0f, 0.5f));
    node_->runAction(FadeIn::create(1.0f));
    frames(1, 0.25f);  // the first step already advances by dt
    // A quarter of the way along each span: 10 + 100 * 0.25 = 35, 1 + 2 * 0.25 = 1.5 and 1 - 0.5 *
    // 0.25 = 0.875.
    EXPECT_FLOAT_EQ(node_->getPositionX(), 35);
    EXPECT_FLOAT_EQ(node_->getScaleX(), 1.5f);
    EXPECT_FLOAT_EQ(node_->getScaleY(), 0.875f);
    // 255 * 0.25 is 63.75, so 64 holds only if the opacity is rounded and not cut off.
    EXPECT_EQ(node_->getOpacity(), 64);
    frames(3, 0.25f);
    EXPECT_FLOAT_EQ(node_->getPositionX(), 110);
    EXPECT_FLOAT_EQ(node_->getScaleX(), 3.0f);
    EXPECT_EQ(node_->getOpacity(), 255);
    // Finished actions drop off the node by themselves; nothing here stops them.
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);

    node_->runAction(MoveBy::create(0.5f, {-10, 5}));
    node_->runAction(FadeTo::create(0.5f, 100));
    frames(1, 1.0f);  // a long frame clamps at the end
    // MoveBy counts from where the node stands when it starts: (110, 10) plus (-10, 5). The frame
    // is twice as long as the action, and the surplus must not carry it further.
    EXPECT_EQ(node_->getPosition(), Vec2(100, 15));
    EXPECT_EQ(node_->getOpacity(), 100);
    node_->runAction(FadeOut::create(0.1f));
    frames(1, 0.1f);
    EXPECT_EQ(node_->getOpacity(), 0);
}

TEST_F(ActionsTest, SequenceRunsInOrderAndCallsBackOnceAtItsMoment) {
    std::vector<std::string> calls;
    node_->runAction(Sequence::create({
        MoveTo::create(1.0f, {100, 0}),
        CallFunc::create([&] { calls.push_back("moved at " + std::to_string(static_cast<int>(node_->getPositionX()))); }),
        DelayTime::create(0.5f),
        CallFunc::create([&] { calls.push_back("delayed"); }),
        FadeOut::create(0.5f),
    }));
    // The parts end at 1.0, 1.5 and 2.0 s. Three frames reach 0.75 s, so no callback is due yet;
    // the fourth ends the move and must call back in that same frame.
    frames(3, 0.25f);
    EXPECT_TRUE(calls.empty());
    frames(1, 0.25f);
    EXPECT_EQ(calls, (std::vector<std::string>{"moved at 100"}));
    frames(2, 0.25f);
    EXPECT_EQ(calls.size(), 2u);
    // At 1.5 s the fade is only about to begin, so the node is still opaque.
    EXPECT_EQ(node_->getOpacity(), 255);
    frames(2, 0.25f);
    EXPECT_EQ(node_->getOpacity(), 0);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
    // Running on to the end must not repeat a callback that has already fired.
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(ActionsTest, RepeatForeverStartsOverWithoutDrifting) {
    int rounds = 0;
    node_->runAction(RepeatForever::create(Sequence::create({
        MoveBy::create(0.3f, {10, 0}),
        CallFunc::create([&] { ++rounds; }),
    })));
    frames(10, 0.1f);  // 1.0 s = three whole rounds and a third of the fourth
    EXPECT_EQ(rounds, 3);
    // MoveBy adds to the position on each round, so three rounds give 30 and 0.1 s of the 0.3 s
    // fourth gives a third of 10. The tolerance allows for 0.1 having no exact binary form.
    EXPECT_NEAR(node_->getPositionX(), 30 + 10.0f / 3, 1e-3);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionsTest, ActionsFreezeUnderDirectorPauseAndNodePauseAndWaitForTheNodeToRun) {
    node_->runAction(MoveTo::create(1.0f, {100, 0}));
    frames(1, 0.25f);
    Director::getInstance().pause();
    // One second passes while paused, enough to finish the move if it leaked through.
    frames(4, 0.25f);
    EXPECT_FLOAT_EQ(node_->getPositionX(), 25);
    Director::getInstance().resume();
    node_->pause();
    frames(4, 0.25f);
    EXPECT_FLOAT_EQ(node_->getPositionX(), 25);
    node_->resume();
    frames(1, 0.25f);
    // 50 and not 100: time spent paused is not made up after resuming.
    EXPECT_FLOAT_EQ(node_->getPositionX(), 50);

    Node* outside = Node::create();
    outside->retain();  // not yet added: keep it past the frames' pool drains
    outside->runAction(MoveTo::create(1.0f, {100, 0}));
    frames(2, 0.25f);
    EXPECT_FLOAT_EQ(outside->getPositionX(), 0) << "not in the running scene";
    scene->addChild(outside);
    // Balances the retain above. It comes after addChild, when the scene holds its own reference.
    outside->release();
    frames(1, 0.25f);
    // The move starts from zero once the node is in the scene; the 0.5 s spent outside would
    // otherwise put it at 75.
    EXPECT_FLOAT_EQ(outside->getPositionX(), 25);
}

TEST_F(ActionsTest, StoppingIsSafeFromInsideACallBack) {
    int after = 0;
    node_->runAction(Sequence::create({
        CallFunc::create([&] { node_->removeFromParent(); }),  // cleans up: stops this sequence
        CallFunc::create([&] { ++after; }),
    }));
    // The callback takes the node out of its parent during the frames below, and this reference
    // keeps it valid for the checks that follow.
    node_->retain();
    node_->runAction(MoveTo::create(1.0f, {100, 0}));
    frames(2, 0.25f);
    EXPECT_EQ(after, 0) << "a stopped sequence must not go on";
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
    // The move was started after the sequence, so the removal stops it before its first step.
    EXPECT_FLOAT_EQ(node_->getPositionX(), 0);
    node_->release();

    Node* other = Node::create();
    scene->addChild(other);
    // runAction hands back the action, which stopAction needs to stop this one and leave the scale
    // running.
    Action* move = other->runAction(MoveTo::create(1.0f, {100, 0}));
    other->runAction(ScaleTo::create(1.0f, 2.0f));
    other->stopAction(move);
    frames(1, 0.5f);
    EXPECT_FLOAT_EQ(other->getPositionX(), 0);
    EXPECT_FLOAT_EQ(other->getScale(), 1.5f);
    other->stopAllActions();
    frames(1, 0.5f);
    // Stopping leaves the value as it is, neither jumping to the end scale of 2 nor going back to
    // 1.
    EXPECT_FLOAT_EQ(other->getScale(), 1.5f);
}

// Ended and stopped actions leave gaps that are closed up: the others still run, each once a
// frame, in the order they were started.
TEST_F(ActionsTest, ActionsLeftAfterOthersEndKeepTheirOrder) {
    std::string log;
    // Each round lasts one 0.1 s frame, so every action logs its letter once a frame. The name is
    // captured by value because the parameter is gone by the time the callback runs.
    auto every = [&](char name) {
        return RepeatForever::create(
            Sequence::create({DelayTime::create(0.1f), CallFunc::create([&log, name] { log += name; })}));
    };
    Action* a = node_->runAction(every('a'));
    node_->runAction(DelayTime::create(0.05f));  // ends in the first frame
    node_->runAction(every('b'));
    Action* c = node_->runAction(every('c'));
    node_->runAction(every('d'));
    frames(1, 0.1f);
    EXPECT_EQ(log, "abcd");
    EXPECT_EQ(node_->getNumberOfRunningActions(), 4u);
    node_->stopAction(a);
    node_->stopAction(c);
    frames(2, 0.1f);
    // The first frame's "abcd" is followed by "bd" for each of two frames.
    EXPECT_EQ(log, "abcdbdbd");
    EXPECT_EQ(node_->getNumberOfRunningActions(), 2u);
}

// Closed forms of the curves.
float elasticOutClosed(float t, float p) {
    return std::pow(2.0f, -10 * t) * std::sin((t - p / 4) * 2 * std::numbers::pi_v<float> / p) + 1;
}
// The mirror image of elasticOutClosed: in(t) = 1 - out(1 - t).
float elasticInClosed(float t, float p) {
    return -std::pow(2.0f, 10 * (t - 1)) * std::sin((t - 1 - p / 4) * 2 * std::numbers::pi_v<float> / p);
}

TEST(Easing, CurvesMatchTheirClosedForms) {
    struct Case {
        float t;
        float bounceOut;
    };
    // bounceOut by hand: 7.5625 t^2 on the first arc, then arcs topping at 0.75, 0.9375, 0.984375.
    const Case cases[] = {{0.0f, 0.0f}, {0.2f, 0.3025f}, {0.5f, 0.765625f}, {0.8f, 0.94f}, {0.95f, 0.984531f},
                          {1.0f, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        EXPECT_NEAR(easing::bounceOut(c.t), c.bounceOut, 1e-5);
        for (float period : {0.3f, 0.45f}) {
            // The ends are taken as exactly 0 and 1, since the formula misses them slightly: with
            // period 0.3 it gives about 1.0005 at t = 1, outside the tolerance.
            float out = c.t == 0 || c.t == 1 ? c.t : elasticOutClosed(c.t, period);
            float in = c.t == 0 || c.t == 1 ? c.t : elasticInClosed(c.t, period);
            EXPECT_NEAR(easing::elasticOut(c.t, period), out, 1e-5);
            EXPECT_NEAR(easing::elasticIn(c.t, period), in, 1e-5);
        }
    }
    // Landmarks: elastic-out overshoots past 1 early, elastic-in dips below 0 late.
    EXPECT_NEAR(easing::elasticOut(0.15f, 0.3f), 1.0f + std::pow(2.0f, -1.5f), 1e-5);
    // Half a period from the end the sine is 1, which leaves -2^-1.5, about -0.354.
    EXPECT_NEAR(easing::elasticIn(0.85f, 0.3f), -std::pow(2.0f, -1.5f), 1e-5);
}

TEST_F(ActionsTest, EasedActionsBendTheInnerProgress) {
    node_->runAction(EaseElasticOut::create(MoveTo::create(1.0f, {100, 0})));
    Node* other = Node::create();
    scene->addChild(other);
    other->runAction(EaseBounceOut::create(MoveTo::create(1.0f, {0, 100})));
    Node* third = Node::create();
    scene->addChild(third);
    third->runAction(EaseElasticIn::create(MoveTo::create(2.0f, {100, 0}), 0.45f));
    frames(1, 0.2f);
    // No period was passed to this action, so this also fixes the default at 0.3.
    EXPECT_NEAR(node_->getPositionX(), 100 * elasticOutClosed(0.2f, 0.3f), 1e-3);
    EXPECT_NEAR(other->getPositionY(), 30.25f, 1e-3);
    // 0.2 s of a 2 s move is progress 0.1, not 0.2.
    EXPECT_NEAR(third->getPositionX(), 100 * elasticInClosed(0.1f, 0.45f), 1e-3);
    // Brings the total to 2.2 s, past the longest move, so all three must rest exactly on their
    // targets.
    frames(10, 0.2f);
    EXPECT_FLOAT_EQ(node_->getPositionX(), 100);
    EXPECT_FLOAT_EQ(other->getPositionY(), 100);
    EXPECT_FLOAT_EQ(third->getPositionX(), 100);
}

}  // namespace
