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
    float x = 144, angle = 0, drag = 300;
    int delay = 0;
};

// The search's grid spacing, also the scale of its refinements.
struct Steps {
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
    for (float v = from; v <= to + step * 0.01f; v += step) values.push_back(v);
    return values;
}

// The close neighbours of a shot, which a player's hand would also produce.
std::vector<Params> neighbours(const Params& p, const Steps& steps, bool moving) {
    std::vector<Params> out;
    const float dx = steps.x / 3, da = steps.angle / 3;
    const std::vector<int> delays = moving ? std::vector<int>{-4, 0, 4} : std::vector<int>{0};
    for (float ox : {-dx, 0.0f, dx}) {
        for (float oa : {-da, 0.0f, da}) {
            for (int od : delays) {
                for (float drag : {p.drag, p.drag * 0.8f}) {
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

}  // namespace

Aim aimOf(const Shot& shot, engine::Vec2 ball) {
    const float dx = shot.release.x - ball.x;
    const float dy = std::max(0.0f, shot.release.y - ball.y);
    return {static_cast<float>(std::atan2(dx, dy) * 180.0 / M_PI), std::hypot(dx, dy)};
}

StageReport solveStage(int stage, const SearchOptions& options, const std::optional<Shot>& stored) {
    const auto t0 = Clock::now();
    StageReport report;
    report.stage = stage;
    Evaluator evaluator(stage, options);
    if (!evaluator.prepare()) return report;
    report.playable = true;
    report.moving = evaluator.player().hasMovingBodies();
    report.framesToReady = evaluator.player().framesToReady();

    // The coarse grid: a fair sample of what a player can do, so its hit share is the difficulty.
    const Steps steps = report.moving ? Steps{24, 5, 15} : Steps{12, 3, 0};
    const std::vector<float> drags = report.moving ? std::vector<float>{160, 260, 420}
                                                   : std::vector<float>{200, 420};
    const std::vector<float> delays = report.moving ? range(0, 150, static_cast<float>(steps.delay))
                                                    : std::vector<float>{0};
    ShotList grid(evaluator);
    for (float delay : delays)
        for (float x : range(kLeftmost, kRightmost, steps.x))
            for (float angle : range(-84, 84, steps.angle))
                for (float drag : drags) grid.add({x, angle, drag, static_cast<int>(delay)});
    const std::vector<ShotResult> gridResults = evaluator.run(grid.shots);

    std::vector<std::size_t> hits;
    std::vector<TriedShot> tried;
    std::vector<Params> triedParams;
    for (std::size_t i = 0; i < grid.shots.size(); ++i) {
        if (!launched(gridResults[i])) continue;
        ++report.gridShots;
        if (gridResults[i].outcome == Outcome::Goal) ++report.gridHits;
    }
    for (std::size_t i = 0; i < grid.shots.size(); ++i) {
        tried.push_back({grid.shots[i], gridResults[i]});
        triedParams.push_back(grid.params[i]);
    }

    // No hit on the grid: close in on the nearest misses, halving the spacing each round.
    Steps local = steps;
    for (int round = 0; round < 3; ++round) {
        if (std::any_of(tried.begin(), tried.end(), [](const TriedShot& t) { return t.result.outcome == Outcome::Goal; }))
            break;
        std::vector<std::size_t> order(tried.size());
        std::iota(order.begin(), order.end(), 0);
        std::sort(order.begin(), order.end(),
                  [&](std::size_t a, std::size_t b) { return tried[a].result.closest < tried[b].result.closest; });
        order.resize(std::min<std::size_t>(order.size(), 30));
        ShotList closer(evaluator);
        for (std::size_t i : order) {
            const Params& p = triedParams[i];
            for (float ox : {-0.5f, -0.25f, 0.0f, 0.25f, 0.5f})
                for (float oa : {-0.5f, -0.25f, 0.0f, 0.25f, 0.5f})
                    for (int od : report.moving ? std::vector<int>{-local.delay / 2, 0, local.delay / 2} : std::vector<int>{0})
                        closer.add({p.x + ox * local.x, p.angle + oa * local.angle, p.drag, std::max(0, p.delay + od)});
        }
        const std::vector<ShotResult> found = evaluator.run(closer.shots);
        for (std::size_t i = 0; i < found.size(); ++i) {
            if (!launched(found[i])) continue;
            ++report.refineShots;
            if (found[i].outcome == Outcome::Goal) ++report.refineHits;
            tried.push_back({closer.shots[i], found[i]});
            triedParams.push_back(closer.params[i]);
        }
        local = {local.x / 2, local.angle / 2, std::max(2, local.delay / 2)};
    }

    for (std::size_t i = 0; i < tried.size(); ++i)
        if (tried[i].result.outcome == Outcome::Goal) hits.push_back(i);

    // How safe is each hit: play its close neighbours. The quickest hits first, then a spread.
    std::sort(hits.begin(), hits.end(), [&](std::size_t a, std::size_t b) {
        return tried[a].result.flightFrames < tried[b].result.flightFrames;
    });
    std::vector<std::size_t> probed;
    for (std::size_t i = 0; i < hits.size() && probed.size() < 20; ++i) probed.push_back(hits[i]);
    if (hits.size() > 20) {
        const std::size_t more = std::min<std::size_t>(20, hits.size() - 20);
        for (std::size_t k = 0; k < more; ++k) probed.push_back(hits[20 + k * (hits.size() - 20) / more]);
    }
    ShotList around(evaluator);
    std::vector<std::pair<std::size_t, std::size_t>> spans;  // per probed hit: [first, last) in around
    for (std::size_t i : probed) {
        const std::size_t first = around.shots.size();
        for (const Params& n : neighbours(triedParams[i], local.x < steps.x ? local : steps, report.moving))
            around.add(n);
        spans.emplace_back(first, around.shots.size());
    }
    const std::vector<ShotResult> aroundResults = evaluator.run(around.shots);
    for (const ShotResult& r : aroundResults) {
        if (!launched(r)) continue;
        ++report.refineShots;
        if (r.outcome == Outcome::Goal) ++report.refineHits;
    }
    // Safe first; among equals the quicker (a replay should take seconds, not minutes).
    auto quickness = [](const ShotResult& r) { return (r.flightFrames > 5 * 60 ? 0.25 : 0.0) + r.flightFrames * 1e-6; };
    std::vector<std::pair<double, std::size_t>> bySafety;
    for (std::size_t k = 0; k < probed.size(); ++k) {
        long n = 0, ok = 0;
        for (std::size_t j = spans[k].first; j < spans[k].second; ++j) {
            if (!launched(aroundResults[j])) continue;
            ++n;
            if (aroundResults[j].outcome == Outcome::Goal) ++ok;
        }
        const double safety = n ? static_cast<double>(ok) / n : 0.0;
        bySafety.emplace_back(safety - quickness(tried[probed[k]].result), probed[k]);
    }
    std::sort(bySafety.begin(), bySafety.end(), [](const auto& a, const auto& b) { return a.first > b.first; });

    // Then the hand: climb from the safest hits towards the middle of their clearing regions,
    // scoring each step by the hand rate (on the model's first draws), and measure the best few
    // with every draw.
    std::vector<Climber> climbers;
    for (std::size_t k = 0; k < bySafety.size() && climbers.size() < kClimbStarts; ++k) {
        const Params& p = triedParams[bySafety[k].second];
        const bool seen = std::any_of(climbers.begin(), climbers.end(), [&](const Climber& c) {
            return std::fabs(c.at.x - p.x) < 1 && std::fabs(c.at.angle - p.angle) < 0.5f && c.at.delay == p.delay &&
                   c.at.drag == p.drag;
        });
        if (!seen) climbers.push_back({p, -2, {steps.x / 2, steps.angle / 2, std::max(1, steps.delay / 3)}});
    }
    HandModel quick = options.hand;
    quick.samples = std::min(options.hand.samples, kClimbSamples);
    const float ballY = evaluator.player().landed().y;
    std::vector<Params> first;
    for (const Climber& c : climbers) first.push_back(c.at);
    const std::vector<double> firstScores = handScores(evaluator, first, quick, ballY, report.handShots);
    for (std::size_t i = 0; i < climbers.size(); ++i) climbers[i].score = firstScores[i];
    std::sort(climbers.begin(), climbers.end(), [](const Climber& a, const Climber& b) { return a.score > b.score; });
    if (climbers.size() > kClimbers) climbers.resize(kClimbers);
    // The stored shot climbs too, whatever its score, so that a search never ends below it.
    std::optional<Params> storedAt;
    if (stored) {
        const Aim aim = aimOf(*stored, {stored->start_x, ballY});
        storedAt = Params{stored->start_x, aim.angle, aim.drag, stored->delay};
        Climber c{*storedAt, -2,
                  {steps.x / 4, steps.angle / 4, std::max(1, steps.delay / 5)}};
        c.score = handScores(evaluator, {c.at}, quick, ballY, report.handShots).front();
        climbers.push_back(c);
    }
    for (int round = 0; round < kClimbRounds; ++round) {
        std::vector<Params> moves;
        std::vector<std::size_t> owner;
        for (std::size_t i = 0; i < climbers.size(); ++i) {
            for (const Params& m : climbMoves(climbers[i], report.moving)) {
                moves.push_back(m);
                owner.push_back(i);
            }
        }
        if (moves.empty()) break;
        const std::vector<double> scores = handScores(evaluator, moves, quick, ballY, report.handShots);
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
    // Every draw for the climbers' summits; the best is the stage's most forgiving shot. Where
    // something moves, a summit whose timing window is too short for a person comes last.
    double bestScore = -3;
    std::optional<Params> bestAt;
    auto consider = [&](const Evaluated& e, const std::optional<Params>& at) {
        const TimingWindow window = report.moving && cleared(e.aimed.result) ? timingOf(evaluator, e.aimed.shot)
                                                                             : TimingWindow{};
        const double score = e.rate.rate() - (cleared(e.aimed.result) ? quickness(e.aimed.result) : 1.0) -
                             (report.moving && window.frames < kTimingWindowGoal ? 1.0 : 0.0);
        if (score <= bestScore) return false;
        bestScore = score;
        bestAt = at;
        report.best = e.aimed;
        report.hand = e.rate;
        report.window = window;
        return true;
    };
    std::vector<Params> summits;
    for (const Climber& c : climbers) summits.push_back(c.at);
    const std::vector<Evaluated> measured = evaluateHands(evaluator, summits, options.hand, ballY, report.handShots);
    for (std::size_t i = 0; i < measured.size(); ++i) consider(measured[i], summits[i]);
    // The stored shot itself, touch for touch (its angle and drag need not come back exactly).
    if (stored) consider(evaluateShots(evaluator, {*stored}, options.hand, report.handShots).front(), storedAt);
    // A last short climb from the best summit on every draw: the quick draws' best is not
    // always the best on all of them.
    if (bestAt) {
        Climber fine{*bestAt, report.hand.rate(), {steps.x / 8, steps.angle / 8, std::max(1, steps.delay / 8)}};
        for (int round = 0; round < kFineRounds; ++round) {
            const std::vector<Params> moves = climbMoves(fine, report.moving);
            if (moves.empty()) break;
            const std::vector<Evaluated> near = evaluateHands(evaluator, moves, options.hand, ballY, report.handShots);
            std::vector<std::size_t> order(near.size());
            std::iota(order.begin(), order.end(), 0);
            std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
                return near[a].rate.rate() > near[b].rate.rate();
            });
            bool moved = false;
            for (std::size_t i : order) {
                if (near[i].rate.rate() <= report.hand.rate()) break;
                if (cleared(near[i].aimed.result) && consider(near[i], moves[i])) {
                    fine.at = moves[i];
                    moved = true;
                    break;
                }
            }
            if (!moved) fine.step = {fine.step.x / 2, fine.step.angle / 2, fine.step.delay / 2};
        }
    }
    if (options.waiting) report.waiting = waitingCheck(evaluator);

    // The plain shot straight up from the middle, at a few moments when something moves.
    ShotList up(evaluator);
    for (float delay : report.moving ? range(0, 150, 30) : std::vector<float>{0})
        for (float drag : {150.0f, 300.0f, 470.0f}) up.add({144, 0, drag, static_cast<int>(delay)});
    for (const ShotResult& r : evaluator.run(up.shots))
        if (r.outcome == Outcome::Goal) report.straightUpClears = true;

    report.stats = evaluator.stats;
    report.isolation = evaluator.isolation;
    report.isolationCosts = evaluator.costs;
    report.wallSeconds = std::chrono::duration<double>(Clock::now() - t0).count();
    return report;
}

std::vector<ShotResult> replay(int stage, const std::vector<Shot>& shots, const SearchOptions& options) {
    SearchOptions one = options;
    one.workers = 1;
    if (!one.isolation) one.isolation = Isolation::RebuildPerShot;
    Evaluator evaluator(stage, one);
    if (!evaluator.prepare()) return std::vector<ShotResult>(shots.size());
    return evaluator.run(shots);
}

}  // namespace solver
