// The stage scene's frame: the order it is set up in, the top bar, the pause popup and the back
// key. The entry points the engine calls (init, touches, keys, the bar's buttons) start here and
// call down into the stage's other files, none of which calls back into this one.
#include "engine/director/Director.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Scene.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/NotificationCenter.h"
#include "engine/services/RefString.h"
#include "game/audio/AudioManager.h"
#include "game/display/DesignCanvas.h"
#include "game/play/GameScene_Stage.h"
#include "game/play/StageExits.h"
#include "game/popups/Pop_game_option.h"
#include "game/progress/Channels.h"

bool GameScene_Stage::init() {
    if (!engine::Layer::init()) return false;
    replay_ = armedReplay().shot;
    after_replay_ = armedReplay().after;
    init_condition();
    init_world();
    init_world_base();
    addChild(addNewSprite(rules_.background, {win_size.width / 2, win_size.height / 2}), 0);
    init_blocks();
    init_Menu();
    init_topLabel();
    init_state();
    if (replay_) init_replayBar();
    return true;
}

void GameScene_Stage::init_condition() {
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchBegan(t, e); };
    listener->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTouchMoved(t, e); };
    listener->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); };
    listener->onTouchCancelled = [this](engine::Touch* t, engine::Event* e) { onTouchCancelled(t, e); };
    engine::Director& director = engine::Director::getInstance();
    director.getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, this);

    win_size = director.getWinSize();
    std::tie(sx, sy) = DesignCanvas::scaleTo(win_size);
    shot_.setUp({this, win_size, sx, sy});
    store = &engine::KeyValueStore::getInstance();
    judge_.setUp({this, win_size, sx, sy, store});
    top_bar_.setUp({this, win_size, sx, sy, rules_.menubar, rules_.ballButtonDivisor, store,
                    [this](engine::Ref* sender) { menuCallback(sender); }});
    setKeypadEnabled(true);
}

void GameScene_Stage::init_Menu() { top_bar_.showBar(); }

void GameScene_Stage::init_topLabel() { top_bar_.showLabels(stageText()); }

void GameScene_Stage::openPausePopup() {
    // Observe first: the popup posts "0" (pause) while it is being created.
    engine::NotificationCenter::getInstance().addObserver(
        this, [this](engine::Ref* p) { doNotification(p); }, Channel::notification);
    open_popup = Pop_game_option::createScene();
    addPopup(open_popup);
}

void GameScene_Stage::menuCallback(engine::Ref* sender) {
    // While an offer runs, a popup opened now would be taken away by its result.
    if (offer.offer_pending()) return;
    switch (static_cast<engine::Node*>(sender)->getTag()) {
        case StageTopBar::kBallButton:
            offer.open(Channel::addball_normal);
            break;
        case StageTopBar::kOptionButton:
            AudioManager::getAudioInstance()->playSoundEffect("sound/button_normal.wav");
            closeSmallPopup();
            openPausePopup();
            break;
        default:
            break;
    }
}

void GameScene_Stage::doNotification(engine::Ref* payload) {
    const int code = engine::RefString::intValueOf(payload);
    engine::Director& director = engine::Director::getInstance();
    if (code != PauseCode::Continue && code != PauseCode::Menu && code != PauseCode::StageList) {
        director.pause();
        return;
    }
    closeSmallPopup();
    engine::NotificationCenter::getInstance().removeObserver(this, Channel::notification);
    director.resume();
    if (code == PauseCode::Menu) leaveTo(&stage_exits::createMainMenu, 1.0f);
    if (code == PauseCode::StageList) leaveTo(&stage_exits::createStageList, 1.0f);
}

void GameScene_Stage::onKeyReleased(engine::KeyCode code, engine::Event*) {
    if (code != engine::KeyCode::Back || offer.offer_pending()) return;
    if (!open_popup) {
        openPausePopup();
        return;
    }
    closeSmallPopup();
    auto& center = engine::NotificationCenter::getInstance();
    center.removeAllObservers(this);
    // The result popups under it must keep answering.
    if (judge_.fail_popup()) center.addObserver(this, [this](engine::Ref* p) { doFail(p); }, Channel::fail);
    if (judge_.success_popup()) {
        center.addObserver(this, [this](engine::Ref* p) { doSuccess(p); }, Channel::success);
    }
    engine::Director::getInstance().resume();
}
