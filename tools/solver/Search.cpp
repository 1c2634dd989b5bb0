#include "tools/solver/Search.h"

#include "game/app/GameApp.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <map>
#include <numeric>
#include <tuple>

namespace solver {

namespace {

using Clock = std::chrono::steady_clock;

// A shot as the search thinks of it; turned into touches by aimedShot.
struct Params {
    // x is the ball's position across the window (144 is the middle), angle is in degrees with 0
    // straight up, and delay counts frames from the moment the ball is ready.
    float x = 144, angle = 0, drag = 300;
    int delay = 0;
};

// The search's grid spacing, also the scale of its refinements.
struct Steps {
    // Drag has no spacing here: refinement keeps the drag of the shot it starts from.
    float x, angle;
    int delay;
};

constexpr engine::Size kWindow = GameApp::kDesignResolution;
// The ball's centre stays half a drawn ball (9.6) inside the window.
constexpr float kLeftmost = 12, kRightmost = 276;

Shot shotOf(const Params& p, float ballY) {
    const float x = std::clamp(p.x, kLeftmost, kRightmost);
    return aimedShot(x, ballY, p.angle, p.drag, std::max(0, p.delay), kWindow);
}

// Builds shots from parameters, dropping the ones that come out the same after the clamps.
class ShotList {
public:
    explicit ShotList(const Evaluator& evaluator) : ballY_(evaluator.player().landed().y) {}
    void add(const Params& p) {
        const Shot s = shotOf(p, ballY_);
        const auto key = std::make_tuple(s.start_x, s.release.x, s.release.y, s.delay);
        if (!seen_.emplace(key, shots.size()).second) return;
        shots.push_back(s);
        params.push_back(p);
    }
    std::vector<Shot> shots;
    std::vector<Params> params;

private:
    float ballY_;
    std::map<std::tuple<float, float, float, int>, std::size_t> seen_;
};

std::vector<float> range(float from, float to, float step) {
    std::vector<float> values;
    // Includes the end value; the slack of 1% of a step absorbs rounding from repeated addition.
    // From 12 to 276 by 12 gives 23 values, while -84 to 84 by 5 stops at 81.
    for (float v = from; v <= to + step * 0.01f; v += step) values.push_back(v);
    return values;
}

// The close neighbours of a shot, which a player's hand would also produce.
std::vector<Params> neighbours(const Params& p, const Steps& steps, bool moving) {
    std::vector<Params> out;
    // A third of the spacing stays well inside one grid cell: spacings of 12 and 3 give 4 pixels
    // and 1 degree. With the shorter drag that makes 17 neighbours on a still stage and up to 53
    // on a moving one.
    const float dx = steps.x / 3, da = steps.angle / 3;
    const std::vector<int> delays = moving ? std::vector<int>{-4, 0, 4} : std::vector<int>{0};
    for (float ox : {-dx, 0.0f, dx}) {
        for (float oa : {-da, 0.0f, da}) {
            for (int od : delays) {
                for (float drag : {p.drag, p.drag * 0.8f}) {
                    // Skips the shot itself, which is already known to score and would flatter its
                    // own safety.
                    if (ox == 0 && oa == 0 && od == 0 && drag == p.drag) continue;
                    if (p.delay + od < 0) continue;
                    out.push_back({p.x + ox, p.angle + oa, drag, p.delay + od});
                }
            }
        }
    }
    return out;
}


// A start of the hand climb: where it stands, its score, how far it steps.
struct Climber {
    Params at;
    double score = -2;
    Steps step;
};

constexpr std::size_t kClimbStarts = 8;   // safest hits whose hand rate is looked at
constexpr std::size_t kClimbers = 3;      // of them, the best climb on (and the stored shot)
constexpr int kClimbRounds = 8;
constexpr int kClimbSamples = 64;         // draws per hand rate while climbing
constexpr int kFineRounds = 3;            // the best summit, climbed on with every draw

// One step each way along every part of the shot that matters; none once the steps are tiny.
std::vector<Params> climbMoves(const Climber& c, bool moving) {
    std::vector<Params> out;
    const Params& p = c.at;
    if (c.step.x < 0.5f && c.step.angle < 0.2f && (!moving || c.step.delay < 1)) return out;
    for (float sign : {-1.0f, 1.0f}) {
        out.push_back({p.x + sign * c.step.x, p.angle, p.drag, p.delay});
        // Diagonals too: a clearing region is often a slanted band in start and aim.
        for (float other : {-1.0f, 1.0f})
            out.push_back({p.x + sign * c.step.x, p.angle + other * c.step.angle, p.drag, p.delay});
        out.push_back({p.x, p.angle + sign * c.step.angle, p.drag, p.delay});
        out.push_back({p.x, p.angle, sign > 0 ? p.drag * 1.2f : p.drag / 1.2f, p.delay});
        if (moving && c.step.delay >= 1) out.push_back({p.x, p.angle, p.drag, std::max(0, p.delay + static_cast<int>(sign) * c.step.delay)});
    }
    return out;
}

struct Evaluated {
    TriedShot aimed;
    HandRate rate;
};

// The shots themselves and the hand's shots around each, played in one batch.
std::vector<Evaluated> evaluateShots(Evaluator& evaluator, const std::vector<Shot>& at, const HandModel& model,
                                     long& played) {
    std::vector<Shot> batch;
    std::vector<std::size_t> firsts;
    for (const Shot& aimed : at) {
        firsts.push_back(batch.size());
        batch.push_back(aimed);
        for (const Shot& s : handShots(aimed, evaluator.moving(), model)) batch.push_back(s);
    }
    const std::vector<ShotResult> results = evaluator.run(batch);
    played += static_cast<long>(batch.size());
    std::vector<Evaluated> out;
    for (std::size_t i = 0; i < at.size(); ++i) {
        Evaluated e;
        e.aimed = {batch[firsts[i]], results[firsts[i]]};
        const std::size_t end = i + 1 < at.size() ? firsts[i + 1] : batch.size();
        for (std::size_t j = firsts[i] + 1; j < end; ++j) {
            if (!launched(results[j])) continue;
            ++e.rate.shots;
            if (cleared(results[j])) ++e.rate.clears;
        }
        out.push_back(e);
    }
    return out;
}

std::vector<Evaluated> evaluateHands(Evaluator& evaluator, const std::vector<Params>& at, const HandModel& model,
                                     float ballY, long& played) {
    std::vector<Shot> shots;
    for (const Params& p : at) shots.push_back(shotOf(p, ballY));
    return evaluateShots(evaluator, shots, model, played);
}

// The hand rate, less a whole point when the shot itself misses (its summit must clear).
std::vector<double> handScores(Evaluator& evaluator, const std::vector<Params>& at, const HandModel& model,
                               float ballY, long& played) {
    std::vector<double> scores;
    for (const Evaluated& e : evaluateHands(evaluator, at, model, ballY, played))
        scores.push_back(e.rate.rate() - (cleared(e.aimed.result) ? 0.0 : 1.0));
    return scores;
}

// Safe first; among equals the quicker (a replay should take seconds, not minutes).
double quickness(const ShotResult& r) { return (r.flightFrames > 5 * 60 ? 0.25 : 0.0) + r.flightFrames * 1e-6; }

// What the search has learnt so far, handed from phase to phase.
struct SearchState {
    SearchState(int stage, const SearchOptions& given, const std::optional<Shot>& storedShot)
        : options(given), stored(storedShot), evaluator(stage, given) {}

    const SearchOptions& options;
    const std::optional<Shot>& stored;
    Evaluator evaluator;
    StageReport report;
    Steps steps{};   // the coarse grid's spacing
    Steps local{};   // the spacing the search closed in on misses at (the grid's when it found hits)
    float ballY = 0;
    // Every shot looked at so far (the grid, then the misses closed in on), with its parameters.
    std::vector<TriedShot> tried;
    std::vector<Params> triedParams;
    // Hits among them, the safest first: (safety less quickness, index into tried).
    std::vector<std::pair<double, std::size_t>> bySafety;
    std::vector<Climber> climbers;
    std::optional<Params> storedAt;  // the stored shot as parameters
    // The best shot so far (in the report) and where it stands.
    double bestScore = -3;
    std::optional<Params> bestAt;

    // The hand model's first draws only, for scoring climbs.
    HandModel quickHand() const {
        HandModel quick = options.hand;
        quick.samples = std::min(options.hand.samples, kClimbSamples);
        return quick;
    }
};

// The coarse grid: a fair sample of what a player can do, so its hit share is the difficulty.
void playGrid(SearchState& search) {
    StageReport& report = search.report;
    const Steps& steps = search.steps;
    const std::vector<float> drags = report.moving ? std::vector<float>{160, 260, 420}
                                                   : std::vector<float>{200, 420};
    const std::vector<float> delays = report.moving ? range(0, 150, static_cast<float>(steps.delay))
                                                    : std::vector<float>{0};
    ShotList grid(search.evaluator);
    for (float delay : delays)
        for (float x : range(kLeftmost, kRightmost, steps.x))
            for (float angle : range(-84, 84, steps.angle))
                for (float drag : drags) grid.add({x, angle, drag, static_cast<int>(delay)});
    const std::vector<ShotResult> gridResults = search.evaluator.run(grid.shots);

    for (std::size_t i = 0; i < grid.shots.size(); ++i) {
        if (!launched(gridResults[i])) continue;
        ++report.gridShots;
        if (gridResults[i].outcome == Outcome::Goal) ++report.gridHits;
    }
    for (std::size_t i = 0; i < grid.shots.size(); ++i) {
        search.tried.push_back({grid.shots[i], gridResults[i]});
        search.triedParams.push_back(grid.params[i]);
    }
}

// No hit on the grid: close in on the nearest misses, halving the spacing each round.
void closeInOnMisses(SearchState& search) {
    StageReport& report = search.report;
    std::vector<TriedShot>& tried = search.tried;
    Steps& local = search.local;
    for (int round = 0; round < 3; ++round) {
        if (std::any_of(tried.begin(), tried.end(), [](const TriedShot& t) { return t.result.outcome == Outcome::Goal; }))
            break;
        std::vector<std::size_t> order(tried.size());
        std::iota(order.begin(), order.end(), 0);
        std::sort(order.begin(), order.end(),
                  [&](std::size_t a, std::size_t b) { return tried[a].result.closest < tried[b].result.closest; });
        order.resize(std::min<std::size_t>(order.size(), 30));
        ShotList closer(search.evaluator);
        for (std::size_t i : order) {
            const Params& p = search.triedParams[i];
            for (float ox : {-0.5f, -0.25f, 0.0f, 0.25f, 0.5f})
                for (float oa : {-0.5f, -0.25f, 0.0f, 0.25f, 0.5f})
                    for (int od : report.moving ? std::vector<int>{-local.delay / 2, 0, local.delay / 2} : std::vector<int>{0})
                        closer.add({p.x + ox * local.x, p.angle + oa * local.angle, p.drag, std::max(0, p.delay + od)});
        }
        const std::vector<ShotResult> found = search.evaluator.run(closer.shots);
        for (std::size_t i = 0; i < found.size(); ++i) {
            if (!launched(found[i])) continue;
            ++report.refineShots;
            if (found[i].outcome == Outcome::Goal) ++report.refineHits;
            tried.push_back({closer.shots[i], found[i]});
            search.triedParams.push_back(closer.params[i]);
        }
        local = {local.x / 2, local.angle / 2, std::max(2, local.delay / 2)};
    }
}

// How safe is each hit: play its close neighbours. The quickest hits first, then a spread.
void rankHitsBySafety(SearchState& search) {
    StageReport& report = search.report;
    const std::vector<TriedShot>& tried = search.tried;
    std::vector<std::size_t> hits;
    for (std::size_t i = 0; i < tried.size(); ++i)
        if (tried[i].result.outcome == Outcome::Goal) hits.push_back(i);
    std::sort(hits.begin(), hits.end(), [&](std::size_t a, std::size_t b) {
        return tried[a].result.flightFrames < tried[b].result.flightFrames;
    });
    std::vector<std::size_t> probed;
    for (std::size_t i = 0; i < hits.size() && probed.size() < 20; ++i) probed.push_back(hits[i]);
    if (hits.size() > 20) {
        const std::size_t more = std::min<std::size_t>(20, hits.size() - 20);
        for (std::size_t k = 0; k < more; ++k) probed.push_back(hits[20 + k * (hits.size() - 20) / more]);
    }
    const Steps spacing = search.local.x < search.steps.x ? search.local : search.steps;
    ShotList around(search.evaluator);
    std::vector<std::pair<std::size_t, std::size_t>> spans;  // per probed hit: [first, last) in around
    for (std::size_t i : probed) {
        const std::size_t first = around.shots.size();
        for (const Params& n : neighbours(search.triedParams[i], spacing, report.moving)) around.add(n);
        spans.emplace_back(first, around.shots.size());
    }
    const std::vector<ShotResult> aroundResults = search.evaluator.run(around.shots);
    for (const ShotResult& r : aroundResults) {
        if (!launched(r)) continue;
        ++report.refineShots;
        if (r.outcome == Outcome::Goal) ++report.refineHits;
    }
    for (std::size_t k = 0; k < probed.size(); ++k) {
        long n = 0, ok = 0;
        for (std::size_t j = spans[k].first; j < spans[k].second; ++j) {
            if (!launched(aroundResults[j])) continue;
            ++n;
            if (aroundResults[j].outcome == Outcome::Goal) ++ok;
        }
        const double safety = n ? static_cast<double>(ok) / n : 0.0;
        search.bySafety.emplace_back(safety - quickness(tried[probed[k]].result), probed[k]);
    }
    std::sort(search.bySafety.begin(), search.bySafety.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
}

// The starts of the hand climb: the safest few hits, told apart, scored by their hand rate (on
// the model's first draws); the best of them go on, and the stored shot whatever its score.
void pickClimbers(SearchState& search) {
    const Steps& steps = search.steps;
    std::vector<Climber>& climbers = search.climbers;
    for (std::size_t k = 0; k < search.bySafety.size() && climbers.size() < kClimbStarts; ++k) {
        const Params& p = search.triedParams[search.bySafety[k].second];
        const bool seen = std::any_of(climbers.begin(), climbers.end(), [&](const Climber& c) {
            return std::fabs(c.at.x - p.x) < 1 && std::fabs(c.at.angle - p.angle) < 0.5f && c.at.delay == p.delay &&
                   c.at.drag == p.drag;
        });
        if (!seen) climbers.push_back({p, -2, {steps.x / 2, steps.angle / 2, std::max(1, steps.delay / 3)}});
    }
    const HandModel quick = search.quickHand();
    std::vector<Params> first;
    for (const Climber& c : climbers) first.push_back(c.at);
    const std::vector<double> firstScores = handScores(search.evaluator, first, quick, search.ballY, search.report.handShots);
    for (std::size_t i = 0; i < climbers.size(); ++i) climbers[i].score = firstScores[i];
    std::sort(climbers.begin(), climbers.end(), [](const Climber& a, const Climber& b) { return a.score > b.score; });
    if (climbers.size() > kClimbers) climbers.resize(kClimbers);
    // The stored shot climbs too, so that a search never ends below it.
    if (const std::optional<Shot>& stored = search.stored) {
        const Aim aim = aimOf(*stored, {stored->start_x, search.ballY});
        search.storedAt = Params{stored->start_x, aim.angle, aim.drag, stored->delay};
        Climber c{*search.storedAt, -2, {steps.x / 4, steps.angle / 4, std::max(1, steps.delay / 5)}};
        c.score = handScores(search.evaluator, {c.at}, quick, search.ballY, search.report.handShots).front();
        climbers.push_back(c);
    }
}

// Climb from each start towards the middle of its clearing region, a step at a time, scoring each
// step by the quick hand rate; a climber that finds no better step halves its steps.
void climb(SearchState& search) {
    const HandModel quick = search.quickHand();
    std::vector<Climber>& climbers = search.climbers;
    for (int round = 0; round < kClimbRounds; ++round) {
        std::vector<Params> moves;
        std::vector<std::size_t> owner;
        for (std::size_t i = 0; i < climbers.size(); ++i) {
            for (const Params& m : climbMoves(climbers[i], search.report.moving)) {
                moves.push_back(m);
                owner.push_back(i);
            }
        }
        if (moves.empty()) break;
        const std::vector<double> scores = handScores(search.evaluator, moves, quick, search.ballY, search.report.handShots);
        for (std::size_t i = 0; i < climbers.size(); ++i) {
            double best = climbers[i].score;
            std::optional<Params> to;
            for (std::size_t m = 0; m < moves.size(); ++m) {
                if (owner[m] == i && scores[m] > best) {
                    best = scores[m];
                    to = moves[m];
                }
            }
            if (to) {
                climbers[i].at = *to;
                climbers[i].score = best;
            } else {
                Steps& st = climbers[i].step;
                st = {st.x / 2, st.angle / 2, st.delay / 2};
            }
        }
    }
}

// Keeps `e` as the stage's best shot when it scores above the best so far: its hand rate on every
// draw, less a point for a miss and, where something moves, for a timing window too short for a
// person.
bool consider(SearchState& search, const Evaluated& e, const std::optional<Params>& at) {
    StageReport& report = search.report;
    const TimingWindow window = report.moving && cleared(e.aimed.result) ? timingOf(search.evaluator, e.aimed.shot)
                                                                         : TimingWindow{};
    const double score = e.rate.rate() - (cleared(e.aimed.result) ? quickness(e.aimed.result) : 1.0) -
                         (report.moving && window.frames < kTimingWindowGoal ? 1.0 : 0.0);
    if (score <= search.bestScore) return false;
    search.bestScore = score;
    search.bestAt = at;
    report.best = e.aimed;
    report.hand = e.rate;
    report.window = window;
    return true;
}

// Every draw for the climbers' summits, and for the stored shot itself, touch for touch (its angle
// and drag need not come back exactly): the best is the stage's most forgiving shot.
void measureSummits(SearchState& search) {
    std::vector<Params> summits;
    for (const Climber& c : search.climbers) summits.push_back(c.at);
    const std::vector<Evaluated> measured =
        evaluateHands(search.evaluator, summits, search.options.hand, search.ballY, search.report.handShots);
    for (std::size_t i = 0; i < measured.size(); ++i) consider(search, measured[i], summits[i]);
    if (search.stored) {
        consider(search, evaluateShots(search.evaluator, {*search.stored}, search.options.hand, search.report.handShots).front(),
                 search.storedAt);
    }
}

// A last short climb from the best summit on every draw: the quick draws' best is not always the
// best on all of them.
void climbFinely(SearchState& search) {
    if (!search.bestAt) return;
    StageReport& report = search.report;
    const Steps& steps = search.steps;
    Climber fine{*search.bestAt, report.hand.rate(), {steps.x / 8, steps.angle / 8, std::max(1, steps.delay / 8)}};
    for (int round = 0; round < kFineRounds; ++round) {
        const std::vector<Params> moves = climbMoves(fine, report.moving);
        if (moves.empty()) break;
        const std::vector<Evaluated> near =
            evaluateHands(search.evaluator, moves, search.options.hand, search.ballY, report.handShots);
        std::vector<std::size_t> order(near.size());
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            return near[a].rate.rate() > near[b].rate.rate();
        });
        bool moved = false;
        for (std::size_t i : order) {
            if (near[i].rate.rate() <= report.hand.rate()) break;
            if (cleared(near[i].aimed.result) && consider(search, near[i], moves[i])) {
                fine.at = moves[i];
                moved = true;
                break;
            }
        }
        if (!moved) fine.step = {fine.step.x / 2, fine.step.angle / 2, fine.step.delay / 2};
    }
}

// The plain shot straight up from the middle, at a few moments when something moves.
void lookStraightUp(SearchState& search) {
    ShotList up(search.evaluator);
    for (float delay : search.report.moving ? range(0, 150, 30) : std::vector<float>{0})
        for (float drag : {150.0f, 300.0f, 470.0f}) up.add({144, 0, drag, static_cast<int>(delay)});
    for (const ShotResult& r : search.evaluator.run(up.shots))
        if (r.outcome == Outcome::Goal) search.report.straightUpClears = true;
}

}  // namespace

Aim aimOf(const Shot& shot, engine::Vec2 ball) {
    const float dx = shot.release.x - ball.x;
    // A release with y at or below the ball's counts as level, which limits the angle to 90
    // degrees either way. The arguments of atan2 are swapped so that 0 lies along the vertical: dx
    // 30 and dy 40 give about 36.9 degrees and a drag of 50.
    const float dy = std::max(0.0f, shot.release.y - ball.y);
    return {static_cast<float>(std::atan2(dx, dy) * 180.0 / M_PI), std::hypot(dx, dy)};
}

StageReport solveStage(int stage, const SearchOptions& options, const std::optional<Shot>& stored) {
    const auto t0 = Clock::now();
    SearchState search(stage, options, stored);
    StageReport& report = search.report;
    report.stage = stage;
    if (!search.evaluator.prepare()) return report;
    report.playable = true;
    report.moving = search.evaluator.player().hasMovingBodies();
    report.framesToReady = search.evaluator.player().framesToReady();
    search.steps = report.moving ? Steps{24, 5, 15} : Steps{12, 3, 0};
    search.local = search.steps;
    search.ballY = search.evaluator.player().landed().y;

    playGrid(search);
    closeInOnMisses(search);
    rankHitsBySafety(search);
    pickClimbers(search);
    climb(search);
    measureSummits(search);
    climbFinely(search);
    if (options.waiting) report.waiting = waitingCheck(search.evaluator);
    lookStraightUp(search);

    report.stats = search.evaluator.stats;
    report.isolation = search.evaluator.isolation;
    report.isolationCosts = search.evaluator.costs;
    report.wallSeconds = std::chrono::duration<double>(Clock::now() - t0).count();
    return report;
}

std::vector<ShotResult> replay(int stage, const std::vector<Shot>& shots, const SearchOptions& options) {
    SearchOptions one = options;
    one.workers = 1;
    // Naming a way here also spares prepare its timing runs, which would not pay off for a few
    // shots.
    if (!one.isolation) one.isolation = Isolation::RebuildPerShot;
    Evaluator evaluator(stage, one);
    // Still one default result per shot, so callers can pair results with shots by index.
    if (!evaluator.prepare()) return std::vector<ShotResult>(shots.size());
    return evaluator.run(shots);
}

}  // namespace solver
