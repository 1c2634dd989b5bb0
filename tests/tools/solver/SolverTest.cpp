#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/game/play/StagePictures.h"
#include "engine/layout/LayoutFile.h"
#include "game/play/GameScene_Stage.h"
#include "tests/support/TempDir.h"
#include "tools/solver/Playability.h"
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

// The solver's workers copy the player after its warm-up and forget whatever a shot loads, so
// every layout file a shot may load (the goal's effect: neither warm-up shot scores on 1-2) must
// be read by then. Checked by taking the files away after the warm-up.
TEST(StagePlayer, WarmUpReadsEveryLayoutFile) {
    namespace fs = std::filesystem;
    testsupport::TempDir assets, store;
    stagetest::writeStagePictures(assets.path());
    std::vector<std::string> layouts;
    const fs::path real = fs::path(PV_SOURCE_DIR) / "assets";
    for (const auto& entry : fs::recursive_directory_iterator(real)) {
        if (entry.path().extension() != ".csb") continue;
        const fs::path relative = entry.path().lexically_relative(real);
        fs::create_directories((assets.path() / relative).parent_path());
        fs::copy_file(entry.path(), assets.path() / relative);
        layouts.push_back(relative.generic_string());
    }
    ASSERT_FALSE(layouts.empty());
    solver::StagePlayer player(assets.path().string(), store.path().string());
    ASSERT_TRUE(player.start(11));
    player.warmUp(600);
    for (const std::string& layout : layouts) fs::remove(assets.path() / layout);
    for (const std::string& layout : layouts) {
        EXPECT_FALSE(engine::LayoutFile::createNode(layout)->getChildren().empty()) << layout;
    }
    // Still ready to play.
    EXPECT_EQ(player.framesSinceReady(), 0);
    EXPECT_TRUE(player.stage().probe().ball_ready);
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

// Forked workers, whichever way they isolate shots, give what one process playing each shot from
// a freshly built scene gives, frame for frame: on a still stage and on moving ones, shots at
// several moments (the restoring workers walk from one to the next), and waiting balls.
TEST(ShotPool, IsolatedShotsMatchShotsPlayedFromAFreshScene) {
    testsupport::TempDir store;
    solver::StagePlayer player(pictures(), store.path().string());
    struct Case {
        int stage;
        solver::Trial trial;
        int limit;
    };
    for (const Case& c : {Case{10, solver::Trial::Shot, 300}, Case{32, solver::Trial::Shot, 300},
                          Case{48, solver::Trial::Shot, 300}, Case{63, solver::Trial::Waiting, 400}}) {
        ASSERT_TRUE(player.start(c.stage));
        std::vector<solver::Shot> shots = fan(player.landed().y);
        // Straight up from the middle scores on the first stage.
        shots.push_back(solver::aimedShot(144, player.landed().y, 0, 300, 20, kWindow));
        for (solver::Isolation isolation : {solver::Isolation::RestorePerShot, solver::Isolation::ForkPerShot,
                                            solver::Isolation::RebuildPerShot}) {
            solver::PoolStats stats;
            std::vector<solver::ShotResult> results;
            if (isolation == solver::Isolation::ForkPerShot) {
                // One moment at a time: a forked copy starts where the player stands.
                for (const solver::Shot& s : shots) {
                    ASSERT_TRUE(player.start(c.stage));
                    player.advance(s.delay);
                    results.push_back(solver::playForked(player, {&s, 1}, c.limit, 2, isolation, stats, c.trial)[0]);
                }
            } else {
                ASSERT_TRUE(player.start(c.stage));
                results = solver::playForked(player, shots, c.limit, 3, isolation, stats, c.trial);
            }
            EXPECT_EQ(stats.shots, static_cast<long>(shots.size()));
            int goals = 0;
            for (std::size_t i = 0; i < shots.size(); ++i) {
                ASSERT_TRUE(player.start(c.stage));
                const solver::ShotResult here = c.trial == solver::Trial::Waiting ? player.waitPlaced(shots[i], c.limit)
                                                                                  : player.play(shots[i], c.limit);
                SCOPED_TRACE("stage " + std::to_string(c.stage) + ", isolation " +
                             std::to_string(static_cast<int>(isolation)) + ", shot " + std::to_string(i));
                EXPECT_EQ(results[i].outcome, here.outcome);
                EXPECT_EQ(results[i].flightFrames, here.flightFrames);
                EXPECT_EQ(results[i].closest, here.closest);
                EXPECT_EQ(results[i].velocity, here.velocity);
                goals += here.outcome == solver::Outcome::Goal;
            }
            if (c.trial == solver::Trial::Shot && c.stage == 10) {
                EXPECT_GT(goals, 0);
            }
        }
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

TEST(Search, NeverEndsBelowTheStoredShot) {
    solver::SearchOptions options;
    options.assetRoot = pictures();
    options.workers = 4;
    // On these pictures the search alone ends at 79 % on stage 28; this shot, found by climbing
    // on from there, scores higher. A run seeded with it must keep at least as forgiving a shot.
    const solver::Shot stored = solver::parseSolution("28 262.50 190.49 511.50 0")->shot;
    const solver::CheckedStage measured = solver::checkStoredShot(28, stored, options, options.hand, false);
    ASSERT_TRUE(measured.playable);
    ASSERT_EQ(measured.figures.result.outcome, solver::Outcome::Goal);
    const solver::StageReport report = solver::solveStage(28, options, stored);
    ASSERT_TRUE(report.solved());
    EXPECT_GE(report.hand.rate(), measured.figures.hand.rate());
    EXPECT_EQ(report.hand.shots, measured.figures.hand.shots);
    EXPECT_EQ(solver::replay(28, {report.best->shot}, options)[0].outcome, solver::Outcome::Goal);
}

}  // namespace

