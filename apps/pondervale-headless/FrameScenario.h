// A scenario script played by a real frame loop (the desktop's window, the web page) for their
// checks: its store values are set before the game launches, its input reaches the very game
// frames the headless runner gives it, whatever the display, and its dumps (scene, store, tree;
// no audio, host calls or log) are taken after the same game frames. The page gets it as JSON,
// made by tests/web/harness.mjs from a script:
// {"store": [[KEY, INT or BOOL]...], "input": [[AFTER_FRAMES, "down"|"move"|"up"|"back", X, Y]...],
//  "dumps": [AFTER_FRAMES...]}, each list in order.
// Required for: ScenarioScript (the commands), Director (input, frame count), KeyValueStore,
// StateDump, nlohmann-json.
#pragma once

#include "apps/pondervale-headless/ScenarioScript.h"
#include "engine/base/Geometry.h"
#include "engine/input/Touch.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace headless {

class FrameScenario {
public:
    // Both set the store values. A script's commands a frame loop cannot play (launch aside: the
    // loop has launched the game) give nullopt with a line, as does JSON that is not a scenario.
    static std::optional<FrameScenario> fromScript(const ScenarioScript& script);
    static std::optional<FrameScenario> fromJson(const std::string& text);

    // Run before each game frame (FrameDriver::runDisplayFrame): takes the dumps and queues the
    // input due after the game frames run so far.
    void beforeGameFrame(double step);
    const std::vector<std::string>& dumps() const { return dumps_; }
    // Every input queued and every dump taken.
    bool finished() const { return nextInput_ == inputs_.size() && nextDump_ == dumpsAfter_.size(); }

private:
    struct Input {
        std::uint64_t afterFrame;  // queued once this many game frames have run
        bool back;
        engine::TouchPhase phase;
        engine::Vec2 at;
    };
    std::vector<Input> inputs_;
    std::vector<std::uint64_t> dumpsAfter_;
    std::size_t nextInput_ = 0, nextDump_ = 0;
    std::vector<std::string> dumps_;
};

}  // namespace headless
