#include "game/progress/SavedProgress.h"

#include "engine/base/Log.h"
#include "game/progress/ProgressKeys.h"

#include <algorithm>
#include <climits>
#include <string>

namespace SavedProgress {
namespace {

// The key's value within [low, high]; an absent key is 0 and is not checked.
int readClamped(engine::KeyValueStore& store, const std::string& key, int low, int high) {
    const auto& entries = store.entries();
    auto it = entries.find(key);
    if (it == entries.end()) return 0;
    const int stored = it->second.value;
    const int mended = std::clamp(stored, low, high);
    if (mended != stored) {
        if (high == INT_MAX) {
            engine::log("PROGRESS: '%s' %d is out of range (%d and up); using %d", key.c_str(), stored, low, mended);
        } else {
            engine::log("PROGRESS: '%s' %d is out of range (%d to %d); using %d", key.c_str(), stored, low, high, mended);
        }
        store.setInteger(key, mended);
    }
    return mended;
}

}  // namespace

int challengeStage(engine::KeyValueStore& store) {
    // 0 is the one value below the first stage that means something (never initialised); any
    // other stray value becomes a real stage, so the first-run values never overwrite progress.
    if (store.getInteger(ProgressKey::challenge_stage) == 0) return 0;
    return readClamped(store, ProgressKey::challenge_stage, StageNumber::first, StageNumber::pastLast);
}

int currentStage(engine::KeyValueStore& store) {
    return readClamped(store, ProgressKey::current_stage, StageNumber::first, StageNumber::pastLast);
}

int balls(engine::KeyValueStore& store) { return readClamped(store, ProgressKey::ball, 0, INT_MAX); }

int stars(engine::KeyValueStore& store, int stage) { return readClamped(store, ProgressKey::star(stage), 0, 3); }

int starTotal(engine::KeyValueStore& store) {
    int total = 0;
    for (int stage = StageNumber::first; stage <= StageNumber::last; ++stage) total += stars(store, stage);
    return total;
}

}  // namespace SavedProgress
