// The keys of saved progress in the engine's key-value store, and the stage numbering they share.
// Required for: KeyValueStore (the keys' home), LocalClock (the day stamp of the daily gift).
// The integer keys are read through SavedProgress, which holds each to its range.
//
// A stage is N = 10 * group + position: 10 is the first stage (shown 1-1), 69 the last (6-10),
// 70 means past the last one. Absent keys read as 0 / false.
#pragma once

#include "engine/platform/LocalClock.h"
#include "engine/services/KeyValueStore.h"

#include <array>
#include <string>

namespace ProgressKey {

inline constexpr const char* challenge_stage = "challenge_stage";  // highest unlocked stage
inline constexpr const char* current_stage = "current_stage";      // stage being played / chosen
inline constexpr const char* ball = "ball";                        // balls held, never below 0
inline constexpr const char* sound = "sound";                      // the sound switch (boolean)
inline constexpr const char* time = "time";                        // day stamp of the last daily gift

// "star" followed by the stage number: star10 ... star69 hold the best stars (0 to 3).
std::string star(int stage);

// Star missions: the boolean key of each threshold is its decimal text ("30" ... "180").
inline constexpr std::array<int, 6> missionThresholds = {30, 60, 90, 120, 150, 180};
std::string mission(int threshold);

}  // namespace ProgressKey

namespace StageNumber {
inline constexpr int first = 10;
inline constexpr int last = 69;
inline constexpr int pastLast = 70;  // selects the coming-soon scene
}  // namespace StageNumber

// The daily gift's stamp for "time": larger on every later calendar day, across years too
// (year * 10000 + month * 100 + day).
int dayStamp(const engine::LocalDate& date);
