// Turns the display's frames into game frames of exactly the director's interval, so the game
// plays the same on every display: real time is added up and the director runs as many whole
// game frames as it covers (each with its own input, timers, actions and scene change), then the
// picture is drawn once. What a display frame leaves over waits for the next one.
// Required for: every backend's frame loop (desktop, web, headless); Director.
//
// A stall longer than kMaxCatchUpFrames game frames (a dragged window, a tab in the background,
// a breakpoint) drops the rest of its time: the game goes on where it was instead of racing to
// catch up. An elapsed time that is zero, negative or not a number runs no game frame; one that
// is endless (a display that reports 0 Hz) counts as a stall. Nothing drawn feeds back into the
// game: pictures show the last game frame as it is, without interpolation.
#pragma once

#include <functional>

namespace engine {

class FrameDriver {
public:
    // 0.1 s at 60 Hz, the longest step the game ever took when frames followed the clock.
    static constexpr int kMaxCatchUpFrames = 6;

    // `step`: the game frame's length in seconds (the director's animation interval).
    explicit FrameDriver(double step);

    // One display frame: `advance`, then that many game frames on the director (`beforeGameFrame`,
    // when set, runs before each, so input can be queued for exactly that game frame), then one
    // picture (also when no game frame ran: a display shows a picture every frame). Returns the
    // game frames run.
    int runDisplayFrame(double elapsedSeconds, const std::function<void()>& beforeGameFrame = {});

    // The same in parts, for a loop that does something between the game frames (the headless
    // runner's scripted input): `advance` adds a display frame's elapsed time and returns the game
    // frames it made due (none: the caller draws the picture, Director::drawFrame); `runGameFrame`
    // runs one that is due, and draws after the last.
    int advance(double elapsedSeconds);
    void runGameFrame();
    int due() const { return due_; }

    double step() const { return step_; }
    // Time added but not yet run as a game frame, in seconds (less than one step).
    double pending() const { return pending_; }

private:
    double step_;
    double pending_ = 0;
    int due_ = 0;
};

}  // namespace engine
