/*
 * Steps the director's main loop by hand with chosen elapsed times and checks what a frame does
 * and in which order. The director is one shared instance, so the fixture resets it on both sides
 * of a test and gives it a 288 by 512 view. Order is read from a single string log that a
 * renderer, a scene and small lambdas append to. Scene changes and queued calls take effect inside
 * a later mainLoop, so tests make the request first and then run the frame that carries it out.
 * The last test needs no frames and checks the application object instead.
 */
#include "engine/actions/Actions.h"
#include "engine/director/Application.h"
#include "engine/director/Director.h"
#include "engine/input/EventListener.h"
#include "engine/platform/Renderer.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

using namespace engine;

namespace {

class DirectorTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director::getInstance().reset();
        Director::getInstance().setView(View::create("test", Size(288, 512)));
    }
    void TearDown() override { Director::getInstance().reset(); }
    // Belongs to the fixture because scenes still alive at the end of a test are freed by the
    // reset in TearDown, and their destructors write here.
    std::vector<std::string> log_;
};

class LoggingRenderer : public Renderer {
public:
    explicit LoggingRenderer(std::vector<std::string>* log) : log_(log) {}
    // Logs once per drawn frame whatever the scene contains, so the place of drawing in the frame
    // shows even for an empty scene.
    void beginFrame() override { log_->push_back("draw"); }
    void drawPicture(const std::string&, const Rect&, const AffineTransform&, Color3B, float) override {}
    void fillRect(const Rect&, const AffineTransform&, Color4B, float) override {}
    void endFrame() override {}

private:
    std::vector<std::string>* log_;
};

class LoggingScene : public Scene {
public:
    using Scene::init;
    // Must run before the scene is entered or destroyed, since those paths write through the log
    // pointer without a null check.
    bool init(std::string name, std::vector<std::string>* log) {
        name_ = std::move(name);
        log_ = log;
        return Scene::init();
    }
    ~LoggingScene() override { log_->push_back(name_ + " freed"); }
    // The base class goes first here and in onExit, so an entry is written only after the scene's
    // own state has changed.
    void onEnter() override {
        Scene::onEnter();
        log_->push_back(name_ + " enter");
    }
    void onExit() override {
        Scene::onExit();
        log_->push_back(name_ + " exit");
    }

private:
    std::string name_;
    std::vector<std::string>* log_ = nullptr;
};

// Each stage of the frame leaves one word in the log, so the single comparison at the end pins the
// whole order. The old scene is freed after the draw because the pool that holds its last
// reference drains last.
TEST_F(DirectorTest, OneFrameRunsInputCallsTimersActionsSceneChangeDrawThenDrain) {
    Director& director = Director::getInstance();
    auto* first = makeAutoreleased<LoggingScene>("old", &log_);
    director.runWithScene(first);
    auto* touch = EventListenerTouchOneByOne::create();
    touch->onTouchBegan = [&](Touch*, Event*) { log_.push_back("touch"); return true; };
    director.getEventDispatcher().addEventListenerWithSceneGraphPriority(touch, first);
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [&](KeyCode, Event*) { log_.push_back("key"); };
    director.getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, first);
    LoggingRenderer renderer(&log_);
    director.setRenderer(&renderer);
    director.mainLoop(0.0f);  // settles the first scene's creation
    // Drops the first scene's enter and the first draw, leaving only the second frame's entries to
    // compare.
    log_.clear();

    first->scheduleOnce([&](float) {
        log_.push_back("timer");
        // Asked for in the middle of the frame on purpose: the old scene's action must still run
        // after this timer, and only then come the exit and enter.
        director.replaceScene(makeAutoreleased<LoggingScene>("new", &log_));
        EXPECT_EQ(director.getRunningScene(), first) << "a scene change waits for the end of the frame";
    }, 0.0f, "once");
    first->runAction(CallFunc::create([&] { log_.push_back("action"); }));
    director.queueKeyReleased(KeyCode::Back);
    director.queueTouch(TouchPhase::Began, {10, 10});
    // Queued last, yet expected after key and touch and before the timer: input is delivered ahead
    // of queued calls.
    director.runOnNextFrame([&] { log_.push_back("call"); });
    director.mainLoop(1.0f / 60);
    EXPECT_EQ(log_, (std::vector<std::string>{"key", "touch", "call", "timer", "action", "old exit", "new enter",
                                              "draw", "old freed"}));
    // Both mainLoop calls count, including the one with zero elapsed time.
    EXPECT_EQ(director.getFrameCount(), 2u);
}

TEST_F(DirectorTest, PauseStopsTimersAndActionsButInputStillArrives) {
    Director& director = Director::getInstance();
    Scene* scene = Scene::create();
    director.runWithScene(scene);
    Node* node = Node::create();
    scene->addChild(node);
    // Moves 100 units a second, so a quarter-second frame adds 25. The ten paused frames add up to
    // 2.5 seconds, enough to finish the move if time leaked through the pause.
    node->runAction(MoveTo::create(1.0f, {100, 0}));
    int ticks = 0, keys = 0;
    node->schedule([&](float) { ++ticks; }, "tick");
    auto* listener = EventListenerKeyboard::create();
    listener->onKeyReleased = [&](KeyCode, Event*) { ++keys; };
    director.getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, node);

    director.mainLoop(0.25f);
    director.pause();
    // Queued once while paused and followed by ten frames, so a count of 1 shows that it arrives
    // and that it is not repeated.
    director.queueKeyReleased(KeyCode::Back);
    for (int i = 0; i < 10; ++i) director.mainLoop(0.25f);
    EXPECT_TRUE(director.isPaused());
    EXPECT_EQ(ticks, 1);
    EXPECT_FLOAT_EQ(node->getPosition().x, 25);
    EXPECT_EQ(keys, 1);
    director.resume();
    director.mainLoop(0.25f);
    EXPECT_EQ(ticks, 2);
    EXPECT_FLOAT_EQ(node->getPosition().x, 50) << "the move resumes where it stopped";
}

TEST_F(DirectorTest, ExactFitReportsTheDesignSizeOnEveryScreen) {
    struct Case {
        Size frame;
        float scaleX, scaleY;
    };
    // Exact fit scales each axis by itself: 720 / 288 = 2.5 across and 1560 / 512 = 3.046875 up,
    // while 1080 by 1920 gives 3.75 on both.
    const Case cases[] = {{{1080, 1920}, 3.75f, 3.75f}, {{720, 1560}, 2.5f, 3.046875f}, {{288, 512}, 1, 1}};
    for (const Case& c : cases) {
        View* view = View::create("pondervale", c.frame);
        view->setDesignResolutionSize(288, 512, ResolutionPolicy::ExactFit);
        Director::getInstance().setView(view);
        EXPECT_EQ(Director::getInstance().getWinSize(), Size(288, 512));
        EXPECT_EQ(Director::getInstance().getVisibleSize(), Size(288, 512));
        EXPECT_FLOAT_EQ(view->getScaleX(), c.scaleX);
        EXPECT_FLOAT_EQ(view->getScaleY(), c.scaleY);
        // Frame points count down from the top left and window points up from the bottom left, so
        // y flips: frame (0, 0) becomes (0, 512) and the far corner becomes (288, 0).
        Vec2 topLeftPixel = view->frameToWindow({0, 0});
        Vec2 bottomRightPixel = view->frameToWindow({c.frame.width, c.frame.height});
        EXPECT_EQ(topLeftPixel, Vec2(0, 512));
        EXPECT_EQ(bottomRightPixel, Vec2(288, 0));
    }
    EXPECT_EQ(Scene::create()->getContentSize(), Size(288, 512));
    EXPECT_EQ(Layer::create()->getContentSize(), Size(288, 512));
}

TEST_F(DirectorTest, CallsFromOtherThreadsRunOnTheNextFrame) {
    Director& director = Director::getInstance();
    // A plain int is enough: the queued calls increment it on the thread that runs mainLoop, after
    // the other threads have been joined.
    int ran = 0;
    director.mainLoop(0.0f);  // this thread runs the frames
    EXPECT_TRUE(director.isMainThread());
    // Atomic, unlike the counter above, because the four threads add to it at the same time.
    std::atomic<int> offMainThread = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            offMainThread += director.isMainThread() ? 0 : 1;
            for (int i = 0; i < 250; ++i) director.runOnNextFrame([&] { ++ran; });
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(offMainThread, 4);
    // Queueing alone runs nothing, neither on the calling thread nor here; the next frame then
    // runs all 4 * 250 = 1000 calls.
    EXPECT_EQ(ran, 0);
    director.mainLoop(0.0f);
    EXPECT_EQ(ran, 1000);
}

TEST_F(DirectorTest, ResetDropsScenesTimersAndListeners) {
    Director& director = Director::getInstance();
    auto* scene = makeAutoreleased<LoggingScene>("scene", &log_);
    director.runWithScene(scene);
    scene->schedule([](float) {}, "tick");
    director.getEventDispatcher().addEventListenerWithSceneGraphPriority(EventListenerKeyboard::create(), scene);
    // Pause, end request and a counted frame are all set up before the reset, so the checks below
    // would notice any of them surviving it.
    director.pause();
    director.end();
    director.mainLoop(0.1f);
    director.reset();
    // The log is compared as a whole, so exit and free must each happen once, whether in the frame
    // after end or in the reset.
    EXPECT_EQ(log_, (std::vector<std::string>{"scene enter", "scene exit", "scene freed"}));
    EXPECT_EQ(director.getRunningScene(), nullptr);
    EXPECT_EQ(director.getEventDispatcher().listenerCount(), 0u);
    EXPECT_FALSE(director.isPaused());
    EXPECT_FALSE(director.isEndRequested());
    EXPECT_EQ(director.getFrameCount(), 0u);
}

class TestApp : public Application {
public:
    void initGLContextAttrs() override { setGLContextAttrs({8, 8, 8, 8, 24, 8}); }
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

// The instance pointer follows the object's lifetime: null before the inner block, the local app
// inside it, and null again once its destructor has run.
TEST_F(DirectorTest, ApplicationIsTheOneInstanceAndHandsOverItsContextAttrs) {
    EXPECT_EQ(Application::getInstance(), nullptr);
    {
        TestApp app;
        EXPECT_EQ(Application::getInstance(), &app);
        // Sets a depth of 16 and a red of 5 first, so the 24 and 8 read back can come only from
        // the app's own initGLContextAttrs.
        Application::setGLContextAttrs({5, 6, 5, 0, 16, 0});
        app.initGLContextAttrs();
        EXPECT_EQ(Application::getGLContextAttrs().depth, 24);
        EXPECT_EQ(Application::getGLContextAttrs().red, 8);
        EXPECT_TRUE(app.applicationDidFinishLaunching());
    }
    EXPECT_EQ(Application::getInstance(), nullptr);
}

}  // namespace
