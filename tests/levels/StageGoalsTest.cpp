// Every stored shot (levels/solutions.txt) against the goals a person needs, with the game's own
// pictures: the hand rate and, where something moves, the timing window of the shot; and the
// waiting ball left alone on a stage where something moves. The stages given in full in the
// catalogue are reported, not failed; the stages in levels/below-goals.txt are known not to meet
// their goals yet and are reported too.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include "tools/solver/Playability.h"

namespace {

// Enough draws to tell a forgiving shot from a lucky one, cheap enough for two cores.
constexpr int kSamples = 100;

std::map<int, solver::Shot> storedShots() {
    std::map<int, solver::Shot> shots;
    std::ifstream in(std::string(PV_SOURCE_DIR) + "/levels/solutions.txt");
    for (std::string line; std::getline(in, line);)
        if (auto s = solver::parseSolution(line)) shots[s->stage] = s->shot;
    return shots;
}

std::set<int> knownBelowGoals() {
    std::set<int> stages;
    std::ifstream in(std::string(PV_SOURCE_DIR) + "/levels/below-goals.txt");
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        stages.insert(std::stoi(line));
    }
    return stages;
}

solver::SearchOptions options() {
    solver::SearchOptions o;
    o.assetRoot = PV_ASSETS_DIR;
    o.workers = 2;
    o.isolation = solver::Isolation::RebuildPerShot;
    return o;
}

// A stage's figures, and whether a failure counts.
void judge(int stage, const std::vector<std::string>& missed, const std::string& figures) {
    static const std::set<int> known = knownBelowGoals();
    const bool reported = solver::givenInFull(stage) || known.count(stage);
    std::string text;
    for (const std::string& m : missed) text += (text.empty() ? "" : ", ") + m;
    std::printf("stage %d: %s%s%s\n", stage, figures.c_str(), missed.empty() ? "" : " -- ", text.c_str());
    if (reported) {
        if (known.count(stage) && missed.empty())
            std::printf("stage %d meets its goals now: take it off levels/below-goals.txt\n", stage);
        return;
    }
    EXPECT_TRUE(missed.empty()) << "stage " << stage << " (" << figures << "): " << text;
}

class StageGroup : public testing::TestWithParam<int> {};

TEST_P(StageGroup, EveryStoredShotMeetsItsHandGoals) {
    const std::map<int, solver::Shot> shots = storedShots();
    solver::HandModel hand;
    hand.samples = kSamples;
    for (int stage = GetParam() * 10; stage < GetParam() * 10 + 10; ++stage) {
        const auto found = shots.find(stage);
        ASSERT_NE(found, shots.end()) << "no stored shot for stage " << stage;
        const solver::CheckedStage c = solver::checkStoredShot(stage, found->second, options(), hand, false);
        ASSERT_TRUE(c.playable) << stage;
        const solver::StagePlayability& p = c.figures;
        char figures[160];
        std::snprintf(figures, sizeof figures, "hand rate %.0f%% (goal %.0f%%), timing window %d frames%s",
                      100.0 * p.hand.rate(), 100.0 * solver::playabilityGoal(stage), p.window.frames,
                      p.moving ? "" : " (still)");
        judge(stage, solver::goalsMissed(p), figures);
    }
}

TEST_P(StageGroup, NoMovingPartKnocksAWaitingBallOffTheField) {
    for (int stage = GetParam() * 10; stage < GetParam() * 10 + 10; ++stage) {
        solver::Evaluator evaluator(stage, options());
        ASSERT_TRUE(evaluator.prepare()) << stage;
        const solver::WaitingCheck w = solver::waitingCheck(evaluator);
        if (!w.checked) continue;
        judge(stage, w.knockedOff.empty() ? std::vector<std::string>{} :
                     std::vector<std::string>{"knocked off at " + solver::describePlaces(w.knockedOff)},
              std::to_string(w.trials) + " waiting balls");
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, StageGroup, testing::Range(1, 7),
                         [](const testing::TestParamInfo<int>& group) { return "group" + std::to_string(group.param); });

}  // namespace
