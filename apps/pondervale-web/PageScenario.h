// A scenario played in the page for its checks (window.pvScenario, set before the page loads;
// tests/web/harness.mjs makes it from a headless runner's script): its store values are set
// before the game launches, its input reaches the very game frames the runner gives it, whatever
// the display, and its dumps are taken after the same game frames (pv_scenario_dumps).
// {"store": [[KEY, INT or BOOL]...], "input": [[AFTER_FRAMES, "down"|"move"|"up"|"back", X, Y]...],
//  "dumps": [AFTER_FRAMES...]}, each list in order.
// Required for: Director (input, frame count), KeyValueStore, StateDump, nlohmann-json.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/input/Touch.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace webapp {

class PageScenario {
public:
    // Sets the store values; nullopt (with a line) when the text is not such a scenario.
    static std::optional<PageScenario> fromJson(const std::string& text);

    // Run before each game frame (FrameDriver::runDisplayFrame): takes the dumps and queues the
    // input due after the game frames run so far.
    void beforeGameFrame(double step);
    const std::vector<std::string>& dumps() const { return dumps_; }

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

}  // namespace webapp
