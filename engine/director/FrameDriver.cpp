#include "engine/director/FrameDriver.h"

#include "engine/director/Director.h"

#include <cassert>
#include <cmath>

namespace engine {

namespace {
// Display frames of a whole fraction of a step (2 at 120 Hz) add up to slightly less than the step
// in doubles; a frame this close to due is due.
constexpr double kDueTolerance = 1e-7;
}  // namespace

FrameDriver::FrameDriver(double step) : step_(step) {
    assert(step > 0 && "FrameDriver needs a positive step: pass the director's animation interval");
}

int FrameDriver::advance(double elapsedSeconds) {
    if (elapsedSeconds > 0) {  // not zero, negative (a clock that went back) or NaN
        pending_ += std::isfinite(elapsedSeconds) ? elapsedSeconds : step_ * (kMaxCatchUpFrames + 1);
    }
    int frames = 0;
    while (pending_ >= step_ * (1 - kDueTolerance) && frames < kMaxCatchUpFrames) {
        pending_ -= step_;
        ++frames;
    }
    // A stall: what it did not run is dropped, not carried into the next frames.
    if (pending_ >= step_ || pending_ < 0) pending_ = 0;
    due_ += frames;
    return frames;
}

void FrameDriver::runGameFrame() {
    assert(due_ > 0 && "runGameFrame runs a game frame advance made due: call advance first");
    Director& director = Director::getInstance();
    const auto dt = static_cast<float>(step_);
    // The last game frame is drawn as one frame always was: its picture before its pool drains.
    if (--due_ > 0) {
        director.stepFrame(dt);
    } else {
        director.mainLoop(dt);
    }
}

int FrameDriver::runDisplayFrame(double elapsedSeconds, const std::function<void()>& beforeGameFrame) {
    const int frames = advance(elapsedSeconds);
    if (frames == 0 && due_ == 0) Director::getInstance().drawFrame();
    while (due_ > 0) {
        if (beforeGameFrame) beforeGameFrame();
        runGameFrame();
    }
    return frames;
}

}  // namespace engine
