/*
 * Judges how forgiving a stage's shot is by playing variations of it and counting the clears.
 * checkStoredShot prepares one Evaluator and passes it through the shot itself, the hand trials,
 * the timing window and the waiting check, gathering the figures in a StagePlayability.
 * goalsMissed turns those figures into readable complaints without playing anything, and
 * describePlaces does the same for the places a waiting check reports. The trials and checks need
 * an evaluator whose prepare() has succeeded.
 */
#include "tools/solver/Playability.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>

namespace solver {

namespace {

// The ball's centre stays half a drawn ball inside the window.
constexpr float kLeftmost = 12, kRightmost = 276;

}  // namespace

HandTrials handTrials(Evaluator& evaluator, const Shot& aimed, const HandModel& model) {
    HandTrials t;
    t.shots = handShots(aimed, evaluator.moving(), model);
    t.results = evaluator.run(t.shots);
    // Shots that never launched leave both counts alone: of 200 shots with 10 not launched and 95
    // clears, the rate is given 190 shots and 95 clears.
    for (const ShotResult& r : t.results) {
        if (!launched(r)) continue;
        ++t.rate.shots;
        if (cleared(r)) ++t.rate.clears;
    }
    return t;
}

TimingWindow timingOf(Evaluator& evaluator, const Shot& shot) {
    std::size_t own = 0;
    const std::vector<Shot> shots = momentShots(shot, kTimingReach, own);
    const std::vector<ShotResult> results = evaluator.run(shots);
    // Unlike in handTrials, a shot that does not launch counts as a miss here and so ends the
    // window.
    std::vector<bool> clears;
    for (const ShotResult& r : results) clears.push_back(cleared(r));
    return timingWindow(shots, clears, own);
}

WaitingCheck waitingCheck(Evaluator& evaluator) {
    WaitingCheck check;
    if (!evaluator.moving()) return check;
    // Stays false on a still stage, which tells a check that was not made from one that found
    // nothing.
    check.checked = true;
    std::vector<Shot> places;
    for (int moment : kWaitingMoments) {
        // The extra 0.01 still admits the last place when repeated float additions end slightly
        // above kRightmost.
        for (float x = kLeftmost; x <= kRightmost + 0.01f; x += kWaitingStep) {
            Shot s;
            s.start_x = onGrid(x);
            s.delay = moment;
            places.push_back(s);
        }
    }
    const std::vector<ShotResult> results = evaluator.run(places, Trial::Waiting, kWaitingFrames);
    check.trials = static_cast<int>(places.size());
    for (std::size_t i = 0; i < places.size(); ++i) {
        if (results[i].outcome == Outcome::Lost) check.knockedOff.push_back(places[i]);
        if (results[i].outcome == Outcome::Goal) check.knockedIn.push_back(places[i]);
    }
    return check;
}

std::string describePlaces(const std::vector<Shot>& places) {
    if (places.empty()) return "none";
    std::map<int, std::vector<float>> byMoment;
    // Keeps the order of the list, so the runs below rely on x ascending within a moment, as
    // waitingCheck produces it.
    for (const Shot& s : places) byMoment[s.delay].push_back(s.start_x);
    std::string out;
    char text[64];
    for (const auto& [moment, xs] : byMoment) {
        if (!out.empty()) out += "; ";
        out += "x ";
        // Neighbours less than one and a half steps apart join a run, which absorbs rounding but
        // not a skipped place. With a step of 4, the places 12, 16, 20, 28 come out as "x 12-20,
        // 28".
        for (std::size_t i = 0; i < xs.size();) {
            std::size_t j = i;
            while (j + 1 < xs.size() && xs[j + 1] - xs[j] < kWaitingStep * 1.5f) ++j;
            if (i > 0) out += ", ";
            if (j == i) std::snprintf(text, sizeof text, "%.0f", static_cast<double>(xs[i]));
            else std::snprintf(text, sizeof text, "%.0f-%.0f", static_cast<double>(xs[i]), static_cast<double>(xs[j]));
            out += text;
            i = j + 1;
        }
        std::snprintf(text, sizeof text, " (placed %d frames after ready)", moment);
        out += text;
    }
    return out;
}

bool givenInFull(int stage) {
    for (int given : {10, 11, 22, 32, 44, 48, 59, 65})
        if (stage == given) return true;
    return false;
}

// Stage 29 still needs 0.6, stage 30 only 0.3.
double playabilityGoal(int stage) { return stage < 30 ? 0.6 : 0.3; }

std::vector<std::string> goalsMissed(const StagePlayability& p) {
    std::vector<std::string> missed;
    char text[96];
    if (!cleared(p.result)) missed.push_back("the shot itself misses");
    if (p.hand.rate() < playabilityGoal(p.stage)) {
        std::snprintf(text, sizeof text, "hand rate %.0f%% < %.0f%%", 100.0 * p.hand.rate(),
                      100.0 * playabilityGoal(p.stage));
        missed.push_back(text);
    }
    if (p.moving && p.window.frames < kTimingWindowGoal) {
        std::snprintf(text, sizeof text, "timing window %d < %d frames", p.window.frames, kTimingWindowGoal);
        missed.push_back(text);
    }
    // Balls knocked into the goal are no complaint, and a waiting check that was not made leaves
    // the list empty and so adds none.
    if (!p.waiting.knockedOff.empty()) missed.push_back("a waiting ball is knocked off the field");
    return missed;
}

CheckedStage checkStoredShot(int stage, const Shot& shot, const SearchOptions& options, const HandModel& model,
                             bool withWaiting) {
    const auto t0 = std::chrono::steady_clock::now();
    CheckedStage checked;
    Evaluator evaluator(stage, options);
    // On failure the caller gets playable as false and figures that were not filled in, not even
    // the stage number.
    if (!evaluator.prepare()) return checked;
    checked.playable = true;
    StagePlayability& f = checked.figures;
    f.stage = stage;
    f.moving = evaluator.moving();
    f.shot = shot;
    // A list of one shot gives one result, so front() is there to read.
    f.result = evaluator.run({shot}).front();
    f.hand = handTrials(evaluator, shot, model).rate;
    if (f.moving) f.window = timingOf(evaluator, shot);
    if (withWaiting) f.waiting = waitingCheck(evaluator);
    checked.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    return checked;
}

}  // namespace solver
