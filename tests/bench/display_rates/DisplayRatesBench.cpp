// Ten minutes of each made-up display through the frame driver: the game frames a second it
// gives (goal: 60 ± 0.5 on every display), the pictures a second, the most game frames one
// picture ran, and the time stalls dropped. Prints one line per display.
#include "backends/headless/SimulatedDisplay.h"
#include "engine/director/Director.h"
#include "engine/director/FrameDriver.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cstdio>

int main() {
    engine::Director& director = engine::Director::getInstance();
    director.setView(engine::View::create("bench", {288, 512}));
    director.runWithScene(engine::Scene::create());
    const headless::DisplayTiming displays[] = {
        {30, 0, 0}, {50, 0, 0}, {60, 0, 0}, {75, 0, 0}, {90, 0, 0}, {120, 0, 0}, {144, 0, 0}, {1000, 0, 0},
        {60, 0.4, 0}, {60, 0.4, 100}, {60, 0, 250},
    };
    constexpr double kSeconds = 600;
    for (const headless::DisplayTiming& timing : displays) {
        headless::SimulatedDisplay display(timing);
        engine::FrameDriver driver(director.getAnimationInterval());
        const std::uint64_t first = director.getFrameCount();
        double seconds = 0;
        long pictures = 0;
        int most = 0;
        while (seconds < kSeconds) {
            const double elapsed = display.nextElapsed();
            seconds += elapsed;
            most = std::max(most, driver.runDisplayFrame(elapsed));
            ++pictures;
        }
        const double frames = static_cast<double>(director.getFrameCount() - first);
        std::printf("display %6.0f Hz, jitter %3.0f%%, stall %3.0f ms every %d frames: %.2f game frames a second, "
                    "%.1f pictures a second, at most %d game frames a picture, %.2f s of %.0f dropped\n",
                    timing.hz, timing.jitter * 100, timing.stallMs, headless::DisplayTiming::kStallEvery,
                    frames / seconds, pictures / seconds, most, std::max(0.0, seconds - frames * director.getAnimationInterval()),
                    seconds);
    }
    director.reset();
    return 0;
}
