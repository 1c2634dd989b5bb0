// Reads the integer keys of saved progress, each held to its range: a hand-edited or damaged
// store whose checksum still matches must not reach the scenes with a stage they cannot show or
// a count that overflows. Every scene and popup reads these keys through here.
// Required for: KeyValueStore, ProgressKeys, Log.
//
// A value out of range is logged once ("PROGRESS: ...") and replaced in memory by the nearest
// value in range, so later reads are quiet and the next commit saves the mended value. An
// absent key still reads as 0.
#pragma once

#include "engine/services/KeyValueStore.h"

namespace SavedProgress {

// "challenge_stage": 0 while the store was never initialised, otherwise 10 to 70.
int challengeStage(engine::KeyValueStore& store);
// "current_stage": 10 to 70 (0 when never written).
int currentStage(engine::KeyValueStore& store);
// "ball": 0 and up.
int balls(engine::KeyValueStore& store);
// The star key of `stage`: 0 to 3.
int stars(engine::KeyValueStore& store, int stage);

// The sum of the best stars of stages 10 to 69 (0 to 180); never stored.
int starTotal(engine::KeyValueStore& store);

}  // namespace SavedProgress
