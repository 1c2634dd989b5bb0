/*
 * Turns a rate, a jitter and a stall length into a repeatable run of frame lengths; nothing here
 * calls problem(), so the caller asks it first.
 */
#include "backends/headless/SimulatedDisplay.h"

namespace headless {

std::optional<std::string> DisplayTiming::problem() const {
    // Written as a negated range test so that NaN, which fails both comparisons, is refused too.
    if (!(hz >= 1 && hz <= 1000)) return "the display rate must be 1..1000 Hz";
    if (!(jitter >= 0 && jitter <= 0.9)) return "the display jitter must be 0..0.9";
    if (!(stallMs >= 0 && stallMs <= 10000)) return "a stall must be 0..10000 ms";
    return std::nullopt;
}

double SimulatedDisplay::nextElapsed() {
    ++frame_;
    // With 97 the first stall is the 97th call; a stall draws no random number.
    if (timing_.stallMs > 0 && frame_ % DisplayTiming::kStallEvery == 0) return timing_.stallMs / 1000.0;
    double elapsed = 1.0 / timing_.hz;
    if (timing_.jitter > 0) {
        // splitmix64: the same numbers everywhere, unlike the standard distributions.
        std::uint64_t z = (random_ += 0x9e3779b97f4a7c15u);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
        z ^= z >> 31;
        const double unit = static_cast<double>(z >> 11) / 9007199254740992.0;  // [0, 1)
        elapsed *= 1 + timing_.jitter * (2 * unit - 1);
    }
    return elapsed;
}

}  // namespace headless
