// The headless backend: no window and no pixels, virtual time in game frames of exactly 1/60 s,
// recorded audio and host calls, a fixed local date. Tests and the scenario runner use it.
// The game frames go through the frame driver, from a display of 60 Hz unless one is chosen
// (setDisplay): the game frames are the same on any display, only the pictures between differ.
// Required for: Director and FrameDriver (the frames), Platform (where it installs its parts),
// SimulatedDisplay.
#pragma once

#include "backends/headless/FixedLocalClock.h"
#include "backends/headless/RecordingAudioPlayer.h"
#include "backends/headless/RecordingHostMethods.h"
#include "backends/headless/SimulatedDisplay.h"
#include "engine/director/FrameDriver.h"

#include <cstdint>

namespace headless {

inline constexpr float kFrameSeconds = 1.0f / 60.0f;

class HeadlessBackend {
public:
    // Installs its audio player, host table and clock; the destructor takes them out again.
    explicit HeadlessBackend(engine::LocalDate date = {2025, 1, 1});
    ~HeadlessBackend();
    HeadlessBackend(const HeadlessBackend&) = delete;
    HeadlessBackend& operator=(const HeadlessBackend&) = delete;

    // Lets n frame times pass. Frames run only while the director is animating (an app in the
    // background gets none), as a real frame loop would.
    void runFrames(long n);
    // The display whose frames pace the game frames from now on.
    void setDisplay(const DisplayTiming& timing) { display_ = SimulatedDisplay(timing); }
    // Display frames shown so far.
    std::uint64_t displayFrames() const { return displayFrames_; }

    // Frame times that have passed (also those that ran no frame), and as seconds.
    std::uint64_t ticks() const { return ticks_; }
    double seconds() const { return static_cast<double>(ticks_) / 60.0; }

    RecordingAudioPlayer& audio() { return audio_; }
    RecordingHostMethods& host() { return host_; }
    FixedLocalClock& clock() { return clock_; }

private:
    RecordingAudioPlayer audio_;
    RecordingHostMethods host_;
    FixedLocalClock clock_;
    std::uint64_t ticks_ = 0;
    SimulatedDisplay display_;
    engine::FrameDriver driver_{1.0 / 60.0};
    std::uint64_t displayFrames_ = 0;
};

}  // namespace headless
