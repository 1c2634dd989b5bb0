#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "tests/game/play/StagePictures.h"
#include "tests/support/TempDir.h"
#include "tools/solver/Hand.h"
#include "tools/solver/Playability.h"

namespace {

double rateOf(const std::vector<solver::Shot>& shots, const std::function<bool(const solver::Shot&)>& clears) {
    long n = 0;
    for (const solver::Shot& s : shots) n += clears(s) ? 1 : 0;
    return static_cast<double>(n) / static_cast<double>(shots.size());
}

const solver::Shot kAimed{100.0f, {120.0f, 300.0f}, 40};

TEST(HandModel, TheSameSeedGivesTheSameShotsAndEveryErrorStaysInItsBounds) {
    const solver::HandModel model;
    const std::vector<solver::Shot> once = solver::handShots(kAimed, true, model);
    ASSERT_EQ(once.size(), static_cast<std::size_t>(solver::kHandSamples));
    EXPECT_EQ(once, solver::handShots(kAimed, true, model));
    solver::HandModel other = model;
    other.seed += 1;
    EXPECT_NE(once, solver::handShots(kAimed, true, other));

    int momentsMoved = 0;
    for (const solver::Shot& s : once) {
        EXPECT_LE(std::fabs(s.start_x - kAimed.start_x), model.clip + 0.01f);
        EXPECT_LE(std::fabs(s.release.x - kAimed.release.x), model.clip + 0.01f);
        EXPECT_LE(std::fabs(s.release.y - kAimed.release.y), model.clip + 0.01f);
        EXPECT_LE(std::abs(s.delay - kAimed.delay), model.momentSpread);
        EXPECT_EQ(solver::onGrid(s.start_x), s.start_x);
        momentsMoved += s.delay != kAimed.delay;
    }
    EXPECT_GT(momentsMoved, 0);
    // Nothing moves on a still stage: the moment stays; near the edges the touches stay on the
    // screen, and no touch comes before the ball is ready.
    for (const solver::Shot& s : solver::handShots(kAimed, false, model)) EXPECT_EQ(s.delay, kAimed.delay);
    const solver::Shot cornered{1.0f, {287.0f, 511.0f}, 2};
    for (const solver::Shot& s : solver::handShots(cornered, true, model)) {
        EXPECT_GE(s.start_x, 0.5f);
        EXPECT_LE(s.release.x, 287.5f);
        EXPECT_LE(s.release.y, 511.5f);
        EXPECT_GE(s.delay, 0);
    }
}

// A shot that clears on one frame only, within a unit or two of its aim.
bool framePerfect(const solver::Shot& s) {
    return s.delay == kAimed.delay && std::fabs(s.start_x - kAimed.start_x) <= 1.5f &&
           std::hypot(s.release.x - kAimed.release.x, s.release.y - kAimed.release.y) <= 2.5f;
}

TEST(HandModel, AWiderHandNeverRaisesTheRateOfAFramePerfectShot) {
    solver::HandModel exact;
    exact.sigma = 0;
    exact.momentSpread = 0;
    EXPECT_EQ(rateOf(solver::handShots(kAimed, true, exact), framePerfect), 1.0);
    double previous = 1.0;
    for (const auto& [sigma, spread] : std::vector<std::pair<float, int>>{{0.5f, 1}, {1, 2}, {2, 6}, {3, 9}, {4, 12}}) {
        solver::HandModel hand;
        hand.sigma = sigma;
        hand.clip = 2 * sigma;
        hand.momentSpread = spread;
        const double rate = rateOf(solver::handShots(kAimed, true, hand), framePerfect);
        EXPECT_LE(rate, previous) << "sigma " << sigma << ", spread " << spread;
        previous = rate;
    }
    // The model's own hand hits the one frame about once in thirteen.
    EXPECT_LT(rateOf(solver::handShots(kAimed, true, solver::HandModel{}), framePerfect), 0.1);
}

TEST(TimingWindow, IsTheRunOfClearingMomentsThroughTheShotsOwn) {
    struct Case {
        std::vector<bool> clears;
        std::size_t own;
        int frames, first, last;
    };
    const Case cases[] = {
        {{false, true, true, true, false, true}, 2, 3, 1, 3},
        {{true, true, false}, 0, 2, 0, 1},
        {{true, false, true}, 1, 0, 0, -1},  // the shot's own moment misses
        {{true, true, true}, 2, 3, 0, 2},
    };
    for (const Case& c : cases) {
        std::vector<solver::Shot> shots;
        for (std::size_t i = 0; i < c.clears.size(); ++i) shots.push_back({100, {100, 300}, static_cast<int>(i)});
        const solver::TimingWindow w = solver::timingWindow(shots, c.clears, c.own);
        EXPECT_EQ(w.frames, c.frames);
        EXPECT_EQ(w.firstDelay, c.first);
        EXPECT_EQ(w.lastDelay, c.last);
    }
    // The moments scanned never start before the ball is ready.
    std::size_t own = 99;
    const std::vector<solver::Shot> around = solver::momentShots({100, {100, 300}, 3}, 5, own);
    EXPECT_EQ(around.front().delay, 0);
    EXPECT_EQ(around.back().delay, 8);
    EXPECT_EQ(around[own].delay, 3);
}

// The first stage's goal hangs in the open above the middle: aimed straight at it, a hand with
// the model's errors scores nearly every time.
TEST(HandRate, AShotIntoAWideOpenFieldScoresNearlyEveryTime) {
    static const testsupport::TempDir pictures;
    stagetest::writeStagePictures(pictures.path());
    solver::SearchOptions options;
    options.assetRoot = pictures.path().string();
    options.workers = 3;
    options.isolation = solver::Isolation::RebuildPerShot;
    solver::Evaluator evaluator(10, options);
    ASSERT_TRUE(evaluator.prepare());
    const solver::Shot up = solver::aimedShot(144, evaluator.player().landed().y, 0, 300, 0, GameApp::kDesignResolution);
    const solver::HandTrials trials = solver::handTrials(evaluator, up, solver::HandModel{});
    EXPECT_EQ(trials.rate.shots, solver::kHandSamples);
    EXPECT_GE(trials.rate.rate(), 0.95);
    // Aimed 5 degrees off, at the goal box's edge: the hand's spread splits hits from misses.
    const solver::Shot edge = solver::aimedShot(144, evaluator.player().landed().y, 5, 300, 0, GameApp::kDesignResolution);
    const double edgeRate = solver::handTrials(evaluator, edge, solver::HandModel{}).rate.rate();
    EXPECT_GT(edgeRate, 0.2);
    EXPECT_LT(edgeRate, 0.9);
}

}  // namespace
