// Arithmetic of the ball rewards the stage list pays (missions, the daily gift, offers).
// Required for: nothing.
#pragma once

#include <cstdint>
#include <limits>

// "ball" + amount, kept within 0 .. INT32_MAX: a strange reward can neither wrap the count
// around nor take it below zero.
inline std::int32_t addBallsSaturated(std::int32_t balls, std::int32_t amount) {
    const std::int64_t sum = static_cast<std::int64_t>(balls) + amount;
    if (sum < 0) return 0;
    if (sum > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(sum);
}
