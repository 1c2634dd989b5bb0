// Scenario scripts for the headless runner: one command per line, "#" starts a comment.
// Required for: StoreValue (the values of "store set"). Format: docs/scenarios.md.
//
// The whole script is checked before anything runs, so a malformed line never leaves a
// half-played run behind.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/services/StoreFile.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace headless {

struct ScenarioCommand {
    enum class Kind {
        Launch, Wait, Frames, Down, Move, Up, Tap, Back, Background, Foreground,
        StoreSet, HostAnswer, HostMissing, Java, Dump
    };
    Kind kind = Kind::Dump;
    int line = 0;
    long frames = 0;           // Wait (seconds turned into frames), Frames
    float x = 0.0f, y = 0.0f;  // Down, Move, Up, Tap: window units, origin bottom-left
    std::string name;          // StoreSet key, HostAnswer / HostMissing method, Java entry point
    engine::StoreValue value;  // StoreSet
    bool answer = false;       // HostAnswer
    std::vector<std::int32_t> arguments;  // Java
};

struct ScenarioError {
    int line = 0;
    std::string message;
};

struct ScenarioScript {
    std::vector<ScenarioCommand> commands;
    std::optional<ScenarioError> error;  // the first bad line; then there are no commands
};

inline constexpr int kFramesPerSecond = 60;
// One command may run at most this many frames (a typo must not hang the run).
inline constexpr long kMaxFramesPerCommand = 60L * 60 * 60;

// Touch points may lie up to this many window sizes out from the origin on each axis (±10 × 288
// across, ±10 × 512 up): a finger dragged off the screen is real, a point far beyond is a typo.
inline constexpr float kTouchReach = 10.0f;

// `window` is the logical window the application plays in (its touch points are checked
// against it).
ScenarioScript parseScenario(std::string_view text, engine::Size window);

}  // namespace headless
