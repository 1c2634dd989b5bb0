/*
 * Scatters shots around an aimed one and measures how long a run of moments clears. handShots adds
 * the offsets from handOffsets to the aimed shot; momentShots varies only the delay, and
 * timingWindow reads such a list beside the clears found by playing it. The shots are played
 * elsewhere, between those two calls.
 */
#include "tools/solver/Hand.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace solver {

// The shift leaves 53 bits, as many as a double holds exactly, so the largest draw is 1 - 2^-53
// and cannot round up to 1.
double unitDraw(std::mt19937_64& bits) { return static_cast<double>(bits() >> 11) * 0x1.0p-53; }

namespace {

double standardNormal(std::mt19937_64& bits) {
    // Box-Muller: a u of 0 would make the logarithm infinite, hence the flipped draw.
    const double u = 1.0 - unitDraw(bits);  // (0, 1]
    const double v = unitDraw(bits);
    return std::sqrt(-2.0 * std::log(u)) * std::cos(2.0 * M_PI * v);
}

}  // namespace

std::vector<HandOffset> handOffsets(const HandModel& model) {
    std::mt19937_64 bits(model.seed);
    std::vector<HandOffset> offsets;
    offsets.reserve(static_cast<std::size_t>(std::max(0, model.samples)));
    auto spread = [&](double z) {
        return static_cast<float>(std::clamp(model.sigma * z, -static_cast<double>(model.clip),
                                             static_cast<double>(model.clip)));
    };
    for (int i = 0; i < model.samples; ++i) {
        HandOffset o;
        // Each sample takes seven draws, two per normal and one for the moment; another order or
        // number would change the offsets a seed gives.
        o.start_x = spread(standardNormal(bits));
        o.release.x = spread(standardNormal(bits));
        o.release.y = spread(standardNormal(bits));
        // Whole frames, uniform from -spread to +spread.
        o.moment = static_cast<int>(std::lround((unitDraw(bits) - 0.5) * (2 * model.momentSpread + 1)));
        // With a momentSpread of 6 the product starts at -6.5, which lround takes to -7; the clamp
        // brings it back to -6.
        o.moment = std::clamp(o.moment, -model.momentSpread, model.momentSpread);
        offsets.push_back(o);
    }
    return offsets;
}

std::vector<Shot> handShots(const Shot& aimed, bool moving, const HandModel& model, engine::Size window) {
    auto onScreen = [](float v, float size) { return onGrid(std::clamp(v, 0.5f, size - 0.5f)); };
    std::vector<Shot> shots;
    for (const HandOffset& o : handOffsets(model)) {
        Shot s;
        s.start_x = onScreen(aimed.start_x + o.start_x, window.width);
        s.release = {onScreen(aimed.release.x + o.release.x, window.width),
                     onScreen(aimed.release.y + o.release.y, window.height)};
        s.delay = moving ? std::max(0, aimed.delay + o.moment) : aimed.delay;
        shots.push_back(s);
    }
    return shots;
}

std::vector<Shot> momentShots(const Shot& shot, int reach, std::size_t& ownIndex) {
    std::vector<Shot> shots;
    for (int d = std::max(0, shot.delay - reach); d <= shot.delay + reach; ++d) {
        if (d == shot.delay) ownIndex = shots.size();
        Shot s = shot;
        s.delay = d;
        shots.push_back(s);
    }
    return shots;
}

TimingWindow timingWindow(const std::vector<Shot>& shots, const std::vector<bool>& clears, std::size_t ownIndex) {
    TimingWindow w;
    if (ownIndex >= shots.size() || ownIndex >= clears.size() || !clears[ownIndex]) return w;
    // Clears 1 0 1 1 1 with ownIndex 3 give first 2 and last 4, so 3 frames; the miss cuts off
    // index 0.
    std::size_t first = ownIndex, last = ownIndex;
    while (first > 0 && clears[first - 1]) --first;
    while (last + 1 < clears.size() && clears[last + 1]) ++last;
    w.frames = static_cast<int>(last - first + 1);
    w.firstDelay = shots[first].delay;
    w.lastDelay = shots[last].delay;
    return w;
}

}  // namespace solver
