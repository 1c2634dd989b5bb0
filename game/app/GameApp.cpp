#include "game/app/GameApp.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/services/KeyValueStore.h"
#include "game/app/AppActivityNatives.h"
#include "game/replay/ReplayShelf.h"
#include "game/scenes/StageExitScenes.h"
#include "game/scenes/StartScene.h"

GameApp::GameApp() { engine::log("GameApp() call"); }

GameApp::~GameApp() { engine::log("~GameApp() call"); }

void GameApp::initGLContextAttrs() {
    engine::GLContextAttrs attrs;
    attrs.red = 8;
    attrs.green = 8;
    attrs.blue = 8;
    attrs.alpha = 8;
    attrs.depth = 24;
    attrs.stencil = 8;
    setGLContextAttrs(attrs);
}

bool GameApp::applicationDidFinishLaunching() {
    auto& director = engine::Director::getInstance();
    engine::View* view = director.getView();
    if (!view) {
        view = engine::View::create("pondervale", kDesignResolution);
        director.setView(view);
    }
    director.setDisplayStats(false);
    director.setAnimationInterval(1.0f / 60.0f);
    view->setDesignResolutionSize(kDesignResolution.width, kDesignResolution.height, engine::ResolutionPolicy::ExactFit);
    // For a backend standing in for the Java activity (the headless runner's "java" commands).
    registerAppActivityEntryPoints();
    // A stage leaves to the menu and the stage list without knowing their scenes.
    installStageExits();
    // Clears are kept as replays beside the saved game.
    replay::ReplayShelf::instance().open(
        replay::ReplayShelf::pathBeside(engine::KeyValueStore::getInstance().getFilePath()));
    director.runWithScene(StartScene::createScene());
    return true;
}

void GameApp::applicationDidEnterBackground() {
    auto& director = engine::Director::getInstance();
    // A finger down when the app leaves lets go without effect: no shot fires on the way out.
    director.getEventDispatcher().cancelTouches();
    if (!inBackground_) pausedBeforeBackground_ = director.isPaused();
    inBackground_ = true;
    director.stopAnimation();
    director.pause();
    engine::log("GameApp applicationDidEnterBackground() call");
}

void GameApp::applicationWillEnterForeground() {
    auto& director = engine::Director::getInstance();
    // Back behind the pause popup the game stays paused; the popup's continue resumes it. A
    // return with no background before it (reported twice, or out of the blue) changes nothing.
    if (inBackground_ && !pausedBeforeBackground_) director.resume();
    inBackground_ = false;
    director.startAnimation();
    engine::log("GameApp applicationWillEnterForeground() call");
}
