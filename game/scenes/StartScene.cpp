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

#include <array>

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
    // One piece of the warm-up a frame, so no frame holds the page for long; the menu follows at
    // 0.1 s as before (the warm-up runs first in that frame because it was scheduled first).
    schedule([this](float dt) { initGame(dt); }, "initGame");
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

namespace {
// What the warm-up makes, a piece a frame: every scene and popup once, so their layouts and
// pictures are cached before a player opens them. The first frame only shows the splash (the page
// waits there for the shader it is drawn with); five pieces for the five frames after it, the
// heavy ones (the fail popup's layout above all) on their own; the stage list comes last, in the
// frame the menu replaces the splash.
const std::array<void (*)(), 5> kWarmUpPieces{
    [] {
        Pop_add_ball::createScene();
        Pop_add_ball_check::createScene();
        Pop_add_ball_normal::createScene();
        Pop_game_option::createScene();
        Pop_mission::createScene();
        Pop_todayball::createScene();
    },
    [] { Pop_game_fail::createScene(1); },
    [] {
        Pop_intro::createScene();
        Pop_board::createScene();
    },
    [] {
        // Given the stars already saved, the success popup's best-star rule writes nothing.
        auto& store = engine::KeyValueStore::getInstance();
        Pop_game_success::createScene(SavedProgress::stars(store, SavedProgress::currentStage(store)));
        GameScene_Stage_10::createScene();
    },
    [] { StageScene::createScene(); },
};
}  // namespace

void StartScene::initGame(float) {
    if (framesSeen_++ == 0) return;  // the splash's first frame
    if (warmedUp_ >= kWarmUpPieces.size()) {
        unschedule("initGame");
        return;
    }
    auto& store = engine::KeyValueStore::getInstance();
    // The switch goes off and back on: one commit at the end, which finds the file as it was.
    engine::KeyValueStore::CommitGroup oneCommit(store);
    const bool soundWasOn = store.getBool(ProgressKey::sound);
    // Whatever the warmed-up objects start (music, entry sounds) must stay silent.
    AudioManager::getAudioInstance()->setisSoundOn(false);
    // Created and dropped: the release pool frees them at the end of this frame.
    kWarmUpPieces[warmedUp_++]();
    AudioManager::getAudioInstance()->setisSoundOn(soundWasOn);
}

void StartScene::changeScene(float) {
    // Frames slower than the clock (the driver dropped some) still warm everything up first.
    while (warmedUp_ < kWarmUpPieces.size()) initGame(0);
    engine::Director::getInstance().replaceScene(sceneAfterStart());
}
