// Arithmetic of the ball rewards: missions, the daily gift, the offers and the three-star bonus.
// Required for: KeyValueStore, ProgressKeys, SavedProgress.
#pragma once

#include "engine/services/KeyValueStore.h"
#include "game/progress/ProgressKeys.h"
#include "game/progress/SavedProgress.h"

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

// Credits `amount` to the saved "ball" count, saturated; the caller commits.
inline void creditBalls(engine::KeyValueStore& store, std::int32_t amount) {
    store.setInteger(ProgressKey::ball, addBallsSaturated(SavedProgress::balls(store), amount));
}
