/*
 * Drives a GameApp through launch, background and foreground on a headless backend and checks the
 * state it leaves in the Director singleton. The director is shared by the whole process, so the
 * fixture resets it before and after each test, while one backend with its audio recorder serves
 * them all. Apart from the context test, each test launches the app before it looks at views,
 * pausing or scenes. Time passes only through counted frames, and the running scene's first child
 * tells which layer is showing.
 */
#include "game/app/GameApp.h"

#include "backends/headless/HeadlessBackend.h"
#include "engine/director/Director.h"
#include "engine/input/EventListener.h"
#include "engine/resources/AssetFiles.h"
#include "engine/scene/Scene.h"
#include "engine/services/KeyValueStore.h"
#include "game/scenes/MenuScene.h"
#include "game/scenes/StartScene.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace {

class GameAppTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The first call also builds the backend, so it exists before the app launches. The reset
        // drops requests recorded by earlier tests, or the check for no audio requests could see
        // theirs.
        backend().audio().reset();
        engine::setAssetRoot(PV_ASSETS_DIR);
        engine::KeyValueStore::getInstance().setFilePath(dir.file("store.bin"));
        director().reset();
    }
    // Runs while dir and app are still alive, so the scenes go before the fixture's members do.
    void TearDown() override { director().reset(); }

    static engine::Director& director() { return engine::Director::getInstance(); }

    // True when the first child of the running scene is a Layer or derives from it. No scene, or a
    // scene without children, gives false.
    template <class Layer>
    static bool running() {
        engine::Scene* scene = director().getRunningScene();
        return scene && !scene->getChildren().empty() && dynamic_cast<Layer*>(scene->getChildren().at(0));
    }

    // One backend for the whole program: the audio manager keeps the player it first sees.
    static headless::HeadlessBackend& backend() {
        static headless::HeadlessBackend instance;
        return instance;
    }
    static void frames(int count) { backend().runFrames(count); }

    testsupport::TempDir dir;
    GameApp app;
};

}  // namespace

TEST_F(GameAppTest, AsksForTheContextItDrawsWith) {
    // Zeroes go in first, so the values read back must come from the app's own call.
    engine::Application::setGLContextAttrs({0, 0, 0, 0, 0, 0});
    app.initGLContextAttrs();
    const engine::GLContextAttrs& attrs = engine::Application::getGLContextAttrs();
    EXPECT_EQ((std::vector<int>{attrs.red, attrs.green, attrs.blue, attrs.alpha, attrs.depth, attrs.stencil}),
              (std::vector<int>{8, 8, 8, 8, 24, 8}));
}

TEST_F(GameAppTest, LaunchMakesTheViewAndRunsTheStartScene) {
    // Switched on beforehand, so the later check shows that launching switches it off.
    director().setDisplayStats(true);
    ASSERT_TRUE(app.applicationDidFinishLaunching());

    engine::View* view = director().getView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getName(), "pondervale");
    EXPECT_EQ(director().getWinSize(), engine::Size(288, 512));
    EXPECT_EQ(view->getResolutionPolicy(), engine::ResolutionPolicy::ExactFit);
    EXPECT_FALSE(director().isDisplayStats());
    EXPECT_FLOAT_EQ(static_cast<float>(director().getAnimationInterval()), 1.0f / 60.0f);
    EXPECT_TRUE(running<StartScene>());
}

// A tall phone: the logical window stays 288 x 512 and is stretched more vertically.
TEST_F(GameAppTest, LaunchKeepsAViewTheDirectorAlreadyHas) {
    engine::View* phone = engine::View::create("phone", engine::Size(720, 1560));
    director().setView(phone);

    app.applicationDidFinishLaunching();

    EXPECT_EQ(director().getView(), phone);
    EXPECT_EQ(director().getWinSize(), engine::Size(288, 512));
    // ExactFit scales each axis by itself: 720 / 288 = 2.5 across, 1560 / 512 = 3.046875 down.
    EXPECT_FLOAT_EQ(phone->getScaleX(), 2.5f);
    EXPECT_FLOAT_EQ(phone->getScaleY(), 1560.0f / 512.0f);
}

TEST_F(GameAppTest, BackgroundFreezesTimersAndForegroundResumesThem) {
    app.applicationDidFinishLaunching();
    frames(3);

    app.applicationDidEnterBackground();
    EXPECT_TRUE(director().isPaused());
    EXPECT_FALSE(director().isAnimating());
    frames(30);  // well past the splash's 0.1 s
    EXPECT_TRUE(running<StartScene>());
    EXPECT_TRUE(backend().audio().requests().empty());  // music is left alone

    app.applicationWillEnterForeground();
    EXPECT_FALSE(director().isPaused());
    EXPECT_TRUE(director().isAnimating());
    // Eight frames in all at 1/60 s make 0.133 s, past the splash's 0.1 s. These five alone make
    // only 0.083 s, so the timer has to go on from where it stopped.
    frames(5);
    EXPECT_TRUE(running<MenuScene>());
}

TEST_F(GameAppTest, ForegroundResumesOnlyWhatTheBackgroundPaused) {
    app.applicationDidFinishLaunching();
    struct Case {
        const char* label;
        bool pausedBefore;  // the pause popup was up when the app left
        int backgrounds;    // the host may report leaving more than once
        int foregrounds;    // or coming back more than once, or without having left
        bool pausedAfter;
    };
    // In the second row the second leave finds the director already paused by the first. That must
    // not be taken for the popup's pause, so one return still resumes.
    const Case cases[] = {
        {"running, left once", false, 1, 1, false},
        {"running, left twice", false, 2, 1, false},
        {"behind the pause popup", true, 1, 1, true},
        {"behind the pause popup, left twice", true, 2, 1, true},
        {"behind the pause popup, back twice", true, 1, 2, true},
        {"behind the pause popup, back without leaving", true, 0, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // One app runs every row, so the state is set outright here and does not carry over from
        // the row before.
        if (c.pausedBefore) director().pause();
        else director().resume();
        for (int i = 0; i < c.backgrounds; ++i) app.applicationDidEnterBackground();
        for (int i = 0; i < c.foregrounds; ++i) app.applicationWillEnterForeground();
        EXPECT_EQ(director().isPaused(), c.pausedAfter);
        EXPECT_TRUE(director().isAnimating());
    }
}

TEST_F(GameAppTest, LeavingTheFrontEndsTheTouchInProgress) {
    app.applicationDidFinishLaunching();
    auto* listener = engine::EventListenerTouchOneByOne::create();
    int cancelled = 0;
    int ended = 0;
    listener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    listener->onTouchEnded = [&](engine::Touch*, engine::Event*) { ++ended; };
    listener->onTouchCancelled = [&](engine::Touch*, engine::Event*) { ++cancelled; };
    engine::EventDispatcher& dispatcher = director().getEventDispatcher();
    dispatcher.addEventListenerWithSceneGraphPriority(listener, director().getRunningScene());
    dispatcher.dispatchTouch(engine::TouchPhase::Began, {144, 100});
    app.applicationDidEnterBackground();
    app.applicationWillEnterForeground();
    // The finger lifts after the return, but its touch was already cancelled, so it must not count
    // as ended too.
    dispatcher.dispatchTouch(engine::TouchPhase::Ended, {144, 100});
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(ended, 0);
}
