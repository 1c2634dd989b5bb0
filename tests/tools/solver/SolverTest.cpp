/*
 * Exercises the stage solver from its text format up to a full search: parsing solutions, rounding
 * aimed shots to a grid, playing single shots, playing batches in forked workers and solving one
 * stage. The tests that play stages share one folder of generated pictures, while each StagePlayer
 * gets a temporary store folder of its own. Every direct play is preceded by a fresh start of the
 * stage, so a result can't depend on the shot before it. Where two ways of playing exist, the
 * tests compare their results shot by shot.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/play/StagePictures.h"
#include "tests/support/TempDir.h"
#include "tools/solver/Search.h"
#include "tools/solver/ShotPool.h"
#include "tools/solver/StagePlayer.h"

namespace {

// Writes the pictures on the first call and returns the same folder afterwards. The order of the
// two statics matters: dir must exist before the lambda fills it, and being static it keeps the
// folder until the program ends.
const std::string& pictures() {
    static const testsupport::TempDir dir;
    static const std::string root = [] {
        stagetest::writeStagePictures(dir.path());
        return dir.path().string();
    }();
    return root;
}

constexpr engine::Size kWindow{288, 512};

// A fan of shots across the field, at two moments.
std::vector<solver::Shot> fan(float ballY) {
    std::vector<solver::Shot> shots;
    // Start x runs from 20 to 250 and the angle from -60 to 55, while the distance argument grows
    // from 150 to 426. Even shots have delay 0 and odd ones 20.
    for (int i = 0; i < 24; ++i)
        shots.push_back(solver::aimedShot(20 + i * 10.0f, ballY, -60 + i * 5.0f, 150 + i * 12.0f, (i % 2) * 20, kWindow));
    return shots;
}

TEST(SolutionLine, RoundTripsAndRejectsMalformedLines) {
    const solver::Shot shot{132.25f, {140.5f, 400.75f}, 17};
    // The trailing note "aim 1 deg" is part of the formatted line, so parsing has to cope with it.
    const auto parsed = solver::parseSolution(solver::formatSolution(42, shot, "aim 1 deg"));
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->stage, 42);
    EXPECT_EQ(parsed->shot, shot);
    // Besides empty and comment lines, these cover too few fields, a negative delay, one field too
    // many, a stage that isn't a number and a fractional delay.
    for (const char* bad : {"", "# comment", "42 1 2", "42 1 2 3 -1", "42 1 2 3 4 5", "x 1 2 3 4", "42 1 2 3 4.5"})
        EXPECT_FALSE(solver::parseSolution(bad)) << bad;
}

TEST(AimedShot, KeepsTheFingerOnTheScreenAndOnTheGrid) {
    const solver::Shot s = solver::aimedShot(250, 26, 60, 400, 0, kWindow);
    // The window is 288 wide, so the release must stay at least half a unit inside its right edge.
    EXPECT_LE(s.release.x, 287.5f);
    EXPECT_GT(s.release.y, 26.0f);
    // Rounding a value that is already on the grid must leave it unchanged.
    EXPECT_EQ(solver::onGrid(s.release.x), s.release.x);
    // The double and the float nearest to 1.005 differ slightly, yet both must end on the same
    // grid text.
    EXPECT_EQ(solver::gridText(solver::onGrid(1.005)), solver::gridText(solver::onGrid(1.005f)));
}

TEST(StagePlayer, StraightUpFromTheMiddleClearsTheFirstStageAndAShotOffTheSideIsLost) {
    testsupport::TempDir store;
    solver::StagePlayer player(pictures(), store.path().string());
    ASSERT_TRUE(player.start(10));
    EXPECT_GT(player.framesToReady(), 4 * 60 - 5);
    const float y = player.landed().y;
    const solver::ShotResult up = player.play(solver::aimedShot(144, y, 0, 300, 0, kWindow), 600);
    EXPECT_EQ(up.outcome, solver::Outcome::Goal);
    EXPECT_NEAR(up.ball.x, 144, 0.01);

    ASSERT_TRUE(player.start(10));
    const solver::ShotResult away = player.play(solver::aimedShot(40, y, -60, 300, 0, kWindow), 600);
    EXPECT_EQ(away.outcome, solver::Outcome::Lost);
    EXPECT_GT(away.closest, 50.0f);

    // A release on the ball gives no direction: the game keeps aiming and nothing flies.
    ASSERT_TRUE(player.start(10));
    const solver::Shot onBall{144, {144, y}, 0};
    EXPECT_EQ(player.play(onBall, 600).outcome, solver::Outcome::NotLaunched);
}

// The early end of a lost flight must never change a verdict: the same shots played out until
// the game's own loss test (or the limit) end the same way, on a still and on a moving stage.
TEST(StagePlayer, EndingLostFlightsEarlyChangesNoVerdict) {
    testsupport::TempDir store;
    solver::StagePlayer player(pictures(), store.path().string());
    for (int stage : {11, 32, 48}) {
        // This start only serves to read where the ball lands, which the fan needs; each shot then
        // restarts the stage twice, once for each setting.
        ASSERT_TRUE(player.start(stage));
        int early = 0;
        for (const solver::Shot& shot : fan(player.landed().y)) {
            player.setEarlyLoss(true);
            ASSERT_TRUE(player.start(stage));
            const solver::ShotResult quick = player.play(shot, 480);
            player.setEarlyLoss(false);
            ASSERT_TRUE(player.start(stage));
            const solver::ShotResult full = player.play(shot, 480);
            EXPECT_EQ(quick.outcome, full.outcome) << "stage " << stage << " shot at x " << shot.start_x;
            // Counts lost flights that took fewer frames with the early end switched on. If there
            // were none, the verdicts would agree trivially and the test would prove nothing.
            if (quick.outcome == solver::Outcome::Lost && quick.frames < full.frames) ++early;
        }
        EXPECT_GT(early, 0) << "stage " << stage << ": no flight ended early";
    }
}

// Forked workers, either way of isolating shots, give what one process playing the shots one by
// one gives.
TEST(ShotPool, ForkedShotsMatchShotsPlayedInProcess) {
    testsupport::TempDir store;
    solver::StagePlayer player(pictures(), store.path().string());
    ASSERT_TRUE(player.start(32));
    std::vector<solver::Shot> shots = fan(player.landed().y);
    // Removes the delay of 20 that fan gives to every second shot.
    for (solver::Shot& s : shots) s.delay = 0;
    solver::PoolStats stats;
    const auto forked = solver::playForked(player, shots, 300, 3, solver::Isolation::ForkPerShot, stats);
    const auto rebuilt = solver::playForked(player, shots, 300, 3, solver::Isolation::RebuildPerShot, stats);
    // Both calls add to the same stats, so 24 shots played two ways must count as 48.
    EXPECT_EQ(stats.shots, 2 * static_cast<long>(shots.size()));
    // Results are compared by index: entry i must belong to shot i, whichever worker played it.
    for (std::size_t i = 0; i < shots.size(); ++i) {
        ASSERT_TRUE(player.start(32));
        const solver::ShotResult here = player.play(shots[i], 300);
        EXPECT_EQ(forked[i].outcome, here.outcome) << i;
        EXPECT_EQ(forked[i].flightFrames, here.flightFrames) << i;
        EXPECT_EQ(rebuilt[i].outcome, here.outcome) << i;
        EXPECT_EQ(rebuilt[i].flightFrames, here.flightFrames) << i;
    }
}

TEST(Search, FindsASafeShotForTheFirstStage) {
    solver::SearchOptions options;
    options.assetRoot = pictures();
    options.workers = 4;
    const solver::StageReport report = solver::solveStage(10, options);
    // This has to be an ASSERT, because report.best is dereferenced further down.
    ASSERT_TRUE(report.solved());
    // The two bounds together demand that some of the shots clear the stage, but not all of them.
    EXPECT_GT(report.solvedFraction(), 0.0);
    EXPECT_LT(report.solvedFraction(), 1.0);
    EXPECT_TRUE(report.straightUpClears);
    // The best shot replays to the goal on its own.
    const auto again = solver::replay(10, {report.best->shot}, options);
    EXPECT_EQ(again[0].outcome, solver::Outcome::Goal);
}

}  // namespace
