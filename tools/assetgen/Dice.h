// A tiny fixed-seed generator: the same numbers on every machine and every run, which the
// standard library's distributions do not promise.
// Required for: scenery, confetti, melodies. No dependencies.
#pragma once

#include <cstdint>

namespace assetgen {

class Dice {
public:
    explicit Dice(uint32_t seed) : state_(seed) {}
    double next() {  // uniform in [0, 1)
        state_ = state_ * 1664525u + 1013904223u;
        return (state_ >> 8) / 16777216.0;
    }
    double range(double lo, double hi) { return lo + (hi - lo) * next(); }

private:
    uint32_t state_;
};

}  // namespace assetgen
