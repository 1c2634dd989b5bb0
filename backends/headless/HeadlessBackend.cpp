/*
 * Stands recording parts in for the platform's audio, host and clock, and steps the director
 * through game frames paced by a simulated display.
 */
#include "backends/headless/HeadlessBackend.h"

#include "engine/director/Director.h"
#include "engine/platform/Platform.h"

namespace headless {

HeadlessBackend::HeadlessBackend(engine::LocalDate date) : clock_(date) {
    engine::Platform::installAudioPlayer(&audio_);
    engine::Platform::installHostMethods(&host_);
    engine::Platform::installLocalClock(&clock_);
}

HeadlessBackend::~HeadlessBackend() {
    // The installed parts are members of this object, so Platform must let go of them before they
    // are destroyed.
    engine::Platform::installAudioPlayer(nullptr);
    engine::Platform::installHostMethods(nullptr);
    engine::Platform::installLocalClock(nullptr);
}

void HeadlessBackend::runFrames(long n) {
    engine::Director& director = engine::Director::getInstance();
    for (long i = 0; i < n; ++i) {
        ++ticks_;
        // The tick is already counted, so time passes even while no frame runs.
        if (!director.isAnimating()) continue;
        // Display frames go by (drawn, without a game frame) until one makes a game frame due.
        while (driver_.due() == 0) {
            ++displayFrames_;
            if (driver_.advance(display_.nextElapsed()) == 0) director.drawFrame();
        }
        driver_.runGameFrame();
    }
}

}  // namespace headless
