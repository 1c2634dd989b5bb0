// A display made up for the headless runner and the web page's checks: frames at a chosen rate,
// each off by up to a chosen fraction of its length, and now and then a stall. The same settings
// give the same frames on every run and every platform.
// Required for: nothing but the standard library.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace headless {

struct DisplayTiming {
    double hz = 60;        // frames a second, 1..1000
    double jitter = 0;     // each frame lasts (1 ± jitter) / hz, jitter 0..0.9
    double stallMs = 0;    // every kStallEvery-th frame lasts this long instead (0: none)

    static constexpr int kStallEvery = 97;
    // nullopt with the reason when a value is out of its range.
    std::optional<std::string> problem() const;
};

class SimulatedDisplay {
public:
    explicit SimulatedDisplay(DisplayTiming timing = {}) : timing_(timing) {}
    const DisplayTiming& timing() const { return timing_; }
    // The seconds from the last frame to the next.
    double nextElapsed();

private:
    DisplayTiming timing_;
    std::uint64_t frame_ = 0;
    std::uint64_t random_ = 0x5eed;
};

}  // namespace headless
