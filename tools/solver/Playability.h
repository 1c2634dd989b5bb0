// How a person fares with a shot: its hand rate (Hand.h), its timing window when something moves,
// and whether a ball left waiting is knocked off the field; and the goals a designed stage must
// meet in each.
// Required for: the solver's search and check, the stage goal tests. Depends on Evaluator, Hand.
#pragma once

#include <string>
#include <vector>

#include "tools/solver/Evaluator.h"
#include "tools/solver/Hand.h"

namespace solver {

struct HandRate {
    long shots = 0;  // perturbed shots that launched
    long clears = 0;
    double rate() const { return shots ? static_cast<double>(clears) / static_cast<double>(shots) : 0.0; }
};
// The shots the hand makes around `aimed`, and what they did (for pictures of the hand region).
struct HandTrials {
    std::vector<Shot> shots;
    std::vector<ShotResult> results;
    HandRate rate;
};
HandTrials handTrials(Evaluator& evaluator, const Shot& aimed, const HandModel& model);

// Moments scanned either side of a shot's own for its timing window.
inline constexpr int kTimingReach = 60;
TimingWindow timingOf(Evaluator& evaluator, const Shot& shot);

// The waiting ball: placed at every kWaitingStep window units across the field at a few moments
// after it is ready, then left alone for kWaitingFrames.
inline constexpr float kWaitingStep = 4.0f;
inline constexpr int kWaitingFrames = 10 * 60;
inline constexpr int kWaitingMoments[] = {0, 90, 180};
struct WaitingCheck {
    bool checked = false;            // only stages where something moves can knock a ball
    int trials = 0;
    std::vector<Shot> knockedOff;    // placements (start x, moment) that lose the ball
    std::vector<Shot> knockedIn;     // placements that a moving part knocks into the goal
};
WaitingCheck waitingCheck(Evaluator& evaluator);
// "x 12-40, 200 (moment 0); ..." or "none".
std::string describePlaces(const std::vector<Shot>& places);

// The goals of a designed stage; the stages given in full are only reported.
bool givenInFull(int stage);
double playabilityGoal(int stage);  // 0.6 in groups 1 and 2, 0.3 after
inline constexpr int kTimingWindowGoal = 8;
struct StagePlayability {
    int stage = 0;
    bool moving = false;
    Shot shot;
    ShotResult result;
    HandRate hand;
    TimingWindow window;
    WaitingCheck waiting;
};
// What the stage misses of its goals, one phrase each (empty: it meets them all).
std::vector<std::string> goalsMissed(const StagePlayability& p);

// The stored shot of a stage, checked: its own verdict, its hand rate, its timing window and the
// waiting ball. playable false when the stage could not be built.
struct CheckedStage {
    bool playable = false;
    StagePlayability figures;
    double seconds = 0;
};
CheckedStage checkStoredShot(int stage, const Shot& shot, const SearchOptions& options, const HandModel& model,
                             bool withWaiting = true);

}  // namespace solver
