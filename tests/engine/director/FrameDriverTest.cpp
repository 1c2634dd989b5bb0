/*
 * Checks how FrameDriver turns uneven display times into whole game frames of 1/60 second. Elapsed
 * time is handed to advance, which answers how many game frames are due, and runGameFrame works
 * them off one by one; runDisplayFrame does a whole display frame, with a callback before each
 * game frame and one picture drawn. One test replays the same little game on a table of displays
 * and compares the runs, another checks the counts for chosen elapsed times, and the third watches
 * drawing and pool draining within one display frame.
 */
#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/director/FrameDriver.h"
#include "engine/input/EventListener.h"
#include "engine/platform/Renderer.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Kept as a double for the driver's arithmetic; timers receive it as a float, so comparisons cast
// it first.
constexpr double kStep = 1.0 / 60.0;

class CountingRenderer : public Renderer {
public:
    void beginFrame() override { ++pictures; }
    void drawPicture(const std::string&, const Rect&, const AffineTransform&, Color3B, float) override {}
    void fillRect(const Rect&, const AffineTransform&, Color4B, float) override {}
    void endFrame() override {}
    int pictures = 0;
};

// A display: the elapsed time of its n-th frame.
struct Display {
    const char* name;
    // Depends on nothing but n, which counts display frames from 0, so a display gives the same
    // times on each run. Even the jitter is a sine of n and not a random number.
    std::function<double(int)> elapsed;
};

double hz(double rate) { return 1.0 / rate; }

// The first entry is the reference run the others are compared with, so plain 60 Hz has to stay on
// top. The 40% jitter keeps a frame between about 10 and 23.3 ms, and a test such as n % 50 == 49
// strikes on the 50th, 100th, 150th frame and so on.
const Display kDisplays[] = {
    {"60 Hz", [](int) { return hz(60); }},
    {"30 Hz", [](int) { return hz(30); }},
    {"50 Hz", [](int) { return hz(50); }},
    {"75 Hz", [](int) { return hz(75); }},
    {"90 Hz", [](int) { return hz(90); }},
    {"120 Hz", [](int) { return hz(120); }},
    {"144 Hz", [](int) { return hz(144); }},
    {"1000 Hz", [](int) { return hz(1000); }},
    {"60 Hz, 40% jitter", [](int n) { return hz(60) * (1 + 0.4 * std::sin(n * 12.9898)); }},
    {"60 Hz, a 100 ms stall now and then", [](int n) { return n % 50 == 49 ? 0.1 : hz(60); }},
    {"an hour's stall now and then", [](int n) { return n % 50 == 49 ? 3600.0 : hz(60); }},
    {"0 Hz now and then (endless frames)",
     [](int n) { return n % 50 == 49 ? std::numeric_limits<double>::infinity() : hz(60); }},
    {"zero elapsed now and then", [](int n) { return n % 3 == 0 ? 0.0 : hz(60); }},
    {"the clock jumping back now and then", [](int n) { return n % 7 == 6 ? -5.0 : hz(60); }},
    {"not a number now and then", [](int n) { return n % 7 == 6 ? std::nan("") : hz(60); }},
};

class FrameDriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director::getInstance().reset();
        Director::getInstance().setView(View::create("test", Size(288, 512)));
    }
    void TearDown() override { Director::getInstance().reset(); }
};

TEST_F(FrameDriverTest, EveryDisplayRunsTheSameGameFramesAndDrawsOncePerDisplayFrame) {
    // What the game did in its first 300 game frames: the steps its timers were given, a move's
    // positions, and the game frame a touch queued at the 100th display frame arrived in.
    struct Run {
        std::vector<float> steps;
        std::vector<float> positions;
        // Zero doubles as "not queued yet". That works because the touch is queued only once at
        // least 100 game frames have run, so a real value is never 0.
        std::uint64_t queuedAt = 0, touchedAt = 0;
    };
    auto play = [](const Display& display, int* pictures, int* displayFrames, int* mostInOne) {
        Director& director = Director::getInstance();
        // The play function runs once per display inside one test, so it resets the director
        // itself; otherwise frame count and scene would carry over from the previous display.
        director.reset();
        director.setView(View::create("test", Size(288, 512)));
        CountingRenderer renderer;
        director.setRenderer(&renderer);
        Scene* scene = Scene::create();
        director.runWithScene(scene);
        Node* node = Node::create();
        scene->addChild(node);
        // Lasts 4 seconds out of the 5 that 300 game frames cover, so the positions compared
        // include the end of the move and the rest after it.
        node->runAction(MoveBy::create(4.0f, {400, 0}));
        Run run;
        node->schedule([&](float dt) { run.steps.push_back(dt); }, "steps");
        auto* touch = EventListenerTouchOneByOne::create();
        touch->onTouchBegan = [&](Touch*, Event*) {
            run.touchedAt = director.getFrameCount();
            return true;
        };
        director.getEventDispatcher().addEventListenerWithSceneGraphPriority(touch, node);

        FrameDriver driver(kStep);
        *mostInOne = 0;
        int n = 0;
        // The second condition ends the loop if a display never moves the game forward. The
        // slowest to get there, 1000 Hz, needs about 5000 display frames, well below the limit.
        for (; director.getFrameCount() < 300 && n < 100000; ++n) {
            if (director.getFrameCount() >= 100 && run.queuedAt == 0) {
                // Remembers the actual count, since a display frame that runs several game frames
                // can step past 100. The touch should see this same count when it arrives.
                run.queuedAt = director.getFrameCount();
                director.queueTouch(TouchPhase::Began, {1, 1});
            }
            const int frames = driver.runDisplayFrame(display.elapsed(n), [&] {
                run.positions.push_back(node->getPosition().x);
            });
            *mostInOne = std::max(*mostInOne, frames);
        }
        // The last display frame may run past 300, for example from 299 to 305 after a stall, so
        // the surplus is cut. Had the loop stopped early, the zeros added here would make the step
        // comparison fail.
        run.steps.resize(300);
        run.positions.resize(300);
        *pictures = renderer.pictures;
        *displayFrames = n;
        // The renderer is a local of this lambda, so the director must let go of it before the
        // return.
        director.setRenderer(nullptr);
        return run;
    };

    int pictures = 0, displayFrames = 0, most = 0;
    const Run plain = play(kDisplays[0], &pictures, &displayFrames, &most);
    ASSERT_EQ(plain.steps.size(), 300u);
    // Exact equality is meant: a step is the same constant on each frame, not a measured time, so
    // there is no rounding to allow for.
    for (float dt : plain.steps) ASSERT_EQ(dt, static_cast<float>(kStep));
    // Includes the reference display again, which also shows that a second run after a reset
    // repeats the first.
    for (const Display& display : kDisplays) {
        SCOPED_TRACE(display.name);
        const Run run = play(display, &pictures, &displayFrames, &most);
        EXPECT_EQ(run.steps, plain.steps) << "every game frame is exactly 1/60 s";
        EXPECT_EQ(run.positions, plain.positions);
        EXPECT_EQ(run.touchedAt, run.queuedAt) << "input queued between display frames arrives in the next game frame";
        // Holds for fast displays too: at 1000 Hz most display frames run no game frame and still
        // draw a picture.
        EXPECT_EQ(pictures, displayFrames) << "one picture a display frame";
        EXPECT_LE(most, FrameDriver::kMaxCatchUpFrames);
    }
}

TEST_F(FrameDriverTest, GameFramesKeepToTheClockAndAStallDropsWhatItCannotCatchUp) {
    struct Case {
        const char* name;
        std::vector<double> elapsed;
        // As an example, three frames of 0.025 s are 1.5 steps each: the first runs 1 and keeps
        // half a step, the second has 2 whole steps, and the third again runs 1, giving 1, 2, 1. A
        // stall of 0.5 s is worth 30 steps, of which six run and the others are dropped, so the
        // next 60 Hz frame runs just 1.
        std::vector<int> frames;  // game frames each display frame runs
    };
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {"60 Hz", {hz(60), hz(60), hz(60)}, {1, 1, 1}},
        {"120 Hz: every other display frame", {hz(120), hz(120), hz(120), hz(120)}, {0, 1, 0, 1}},
        {"30 Hz: two a frame", {hz(30), hz(30)}, {2, 2}},
        {"1000 Hz: one in 16.7", std::vector<double>(17, hz(1000)), [] {
             // Sixteen frames of 1 ms fall short of the 16.7 ms step; the seventeenth passes it.
             std::vector<int> v(17, 0);
             v[16] = 1;
             return v;
         }()},
        {"the remainder waits for the next frame", {0.025, 0.025, 0.025}, {1, 2, 1}},
        {"a 100 ms stall is caught up", {0.1, hz(60)}, {6, 1}},
        {"a long stall runs six and drops the rest", {0.5, hz(60), hz(60)}, {6, 1, 1}},
        {"an hour's stall likewise", {3600, hz(60)}, {6, 1}},
        {"0 Hz (endless) counts as a stall", {inf, hz(60)}, {6, 1}},
        {"zero elapsed", {0, 0, hz(60)}, {0, 0, 1}},
        {"a clock that went back keeps what was pending", {0.01, -1.0, 0.01}, {0, 0, 1}},
        {"not a number", {std::nan(""), hz(60)}, {0, 1}},
        {"a huge negative jump", {-1e300, hz(60)}, {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new driver for each case, so no remainder of time leaks from one into the next.
        FrameDriver driver(kStep);
        std::vector<int> frames;
        for (double e : c.elapsed) {
            frames.push_back(driver.advance(e));
            while (driver.due() > 0) driver.runGameFrame();
            // Once the due frames have run, what is left must be less than one step and never
            // negative, even after a backward clock, an endless frame or a value that is not a
            // number.
            EXPECT_GE(driver.pending(), 0.0);
            EXPECT_LT(driver.pending(), kStep);
        }
        EXPECT_EQ(frames, c.frames);
    }
}

TEST_F(FrameDriverTest, GameFramesBeforeTheLastAreNotDrawnAndEachDrainsItsPool) {
    Director& director = Director::getInstance();
    CountingRenderer renderer;
    director.setRenderer(&renderer);
    director.runWithScene(Scene::create());
    FrameDriver driver(kStep);
    std::vector<std::string> log;
    int freed = 0;
    struct Counted : Node {
        int* count = nullptr;
        // Counts through the pointer unchecked, so the callback sets it right after construction,
        // before the pool can free the node.
        ~Counted() override { ++*count; }
    };
    // Three steps' worth of time makes three game frames, and the callback runs ahead of each, at
    // counts 0, 1 and 2. A node made in one callback has been freed by the next, which shows that
    // each game frame drains the pool; no picture is seen in between, because the only draw comes
    // with the last.
    driver.runDisplayFrame(3 * kStep, [&] {
        auto* node = new Counted;
        node->count = &freed;
        node->autorelease();
        log.push_back("frame " + std::to_string(director.getFrameCount()) + ", " + std::to_string(renderer.pictures) +
                      " drawn, " + std::to_string(freed) + " freed");
    });
    EXPECT_EQ(log, (std::vector<std::string>{"frame 0, 0 drawn, 0 freed", "frame 1, 0 drawn, 1 freed",
                                             "frame 2, 0 drawn, 2 freed"}));
    EXPECT_EQ(renderer.pictures, 1);
    EXPECT_EQ(freed, 3);
    director.setRenderer(nullptr);
}

}  // namespace
