#include "game/scenes/StartScene.h"

#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/services/KeyValueStore.h"
#include "game/audio/AudioManager.h"
#include "game/display/DesignCanvas.h"
#include "game/play/GameScene_Stage.h"
#include "game/popups/Pop_add_ball.h"
#include "game/popups/Pop_add_ball_check.h"
#include "game/popups/Pop_add_ball_normal.h"
#include "game/popups/Pop_board.h"
#include "game/popups/Pop_game_fail.h"
#include "game/popups/Pop_game_option.h"
#include "game/popups/Pop_game_success.h"
#include "game/popups/Pop_intro.h"
#include "game/popups/Pop_mission.h"
#include "game/popups/Pop_todayball.h"
#include "game/progress/ProgressKeys.h"
#include "game/scenes/OpeningReplay.h"
#include "game/scenes/StageScene.h"
#include "game/progress/SavedProgress.h"

engine::Scene* StartScene::createScene() {
    auto* scene = engine::Scene::create();
    scene->addChild(StartScene::create());
    return scene;
}

StartScene* StartScene::create() { return engine::makeAutoreleased<StartScene>(); }

bool StartScene::init() {
    if (!engine::Layer::init()) return false;
    initData();
    initScreen();
    // Both expire in the same frame; the warm-up runs first because it was scheduled first.
    scheduleOnce([this](float dt) { initGame(dt); }, 0.1f, "initGame");
    scheduleOnce([this](float dt) { changeScene(dt); }, 0.1f, "changeScene");
    return true;
}

void StartScene::initData() {
    const engine::Size win = engine::Director::getInstance().getWinSize();
    winWidth = win.width;
    winHeight = win.height;
    std::tie(sx, sy) = DesignCanvas::scaleTo(win);
}

void StartScene::initScreen() {
    auto* background = engine::Sprite::create("start/background.png");
    background->setPosition(winWidth / 2, winHeight / 2);
    background->setScale(sx, sy);
    addChild(background, 0);
}

void StartScene::initGame(float) {
    auto& store = engine::KeyValueStore::getInstance();
    // The switch goes off and back on: one commit at the end, which finds the file as it was.
    engine::KeyValueStore::CommitGroup oneCommit(store);
    const bool soundWasOn = store.getBool(ProgressKey::sound);
    // Whatever the warmed-up objects start (music, entry sounds) must stay silent.
    AudioManager::getAudioInstance()->setisSoundOn(false);

    // Created and dropped: the release pool frees them at the end of this frame.
    GameScene_Stage_10::createScene();
    Pop_add_ball::createScene();
    Pop_add_ball_check::createScene();
    Pop_add_ball_normal::createScene();
    Pop_game_fail::createScene(1);
    Pop_game_option::createScene();
    Pop_mission::createScene();
    Pop_todayball::createScene();
    Pop_intro::createScene();
    Pop_board::createScene();
    // Given the stars already saved, the success popup's best-star rule writes nothing.
    Pop_game_success::createScene(SavedProgress::stars(store, SavedProgress::currentStage(store)));
    StageScene::createScene();

    AudioManager::getAudioInstance()->setisSoundOn(soundWasOn);
}

void StartScene::changeScene(float) {
    engine::Director::getInstance().replaceScene(sceneAfterStart());
}
