// The stage scene's frame: initialisation order, top bar, stage-start intro, pause popup, back
// key, and how the scene ends.
#include "game/play/GameScene_Stage.h"

#include <cstdio>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/Transition.h"
#include "engine/input/EventListener.h"
#include "engine/layout/LayoutFile.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/NotificationCenter.h"
#include "engine/services/RefString.h"
#include "engine/text/Label.h"
#include "game/audio/AudioManager.h"
#include "game/play/StageWorld.h"
#include "game/progress/Channels.h"
#include "game/progress/ProgressKeys.h"
#include "game/popups/Pop_game_option.h"
#include "game/play/StageExits.h"

GameScene_Stage::GameScene_Stage(int group)
    : rules_(StageGroupRules::forGroup(group)),
      offer({this, [this](engine::Node* popup) { open_popup = popup; addPopup(popup); },
             [this] { closeSmallPopup(); }, [this] { set_ballLabel(); }, rules_.refreshBallLabelWithCheckPopup}) {}

GameScene_Stage::~GameScene_Stage() { engine::NotificationCenter::getInstance().removeAllObservers(this); }

StageProbe GameScene_Stage::probe() const {
    StageProbe p;
    p.ball_ready = shot_.ball_ready();
    p.touch_started = shot_.touch_started();
    p.position_chosen = shot_.position_chosen();
    p.shot_fired = shot_.shot_fired();
    p.offer_pending = offer.offer_pending();
    p.outcome = judge_.outcome();
    p.flight_seconds = judge_.flight_seconds();
    p.star_count = judge_.star_count();
    return p;
}

std::optional<BallMotion> GameScene_Stage::ballMotion() const {
    return world ? world->ballMotion() : std::nullopt;
}

bool GameScene_Stage::anythingMoves() const { return world && world->hasMovingBodies(); }

const engine::Node* GameScene_Stage::shown(StagePart part) const {
    switch (part) {
        case StagePart::Goal: return goal;
        case StagePart::SmallPopup: return open_popup;
        case StagePart::SuccessPopup: return judge_.success_popup();
        case StagePart::FailPopup: return judge_.fail_popup();
        case StagePart::Intro: return intro_layer;
        case StagePart::StartMarker: return shot_.start_marker();
        case StagePart::SelectMarker: return shot_.select_marker();
        case StagePart::DirectionArrow: return shot_.direction_arrow();
        case StagePart::PowerGauge: return shot_.power_gauge();
        case StagePart::GoSign: return shot_.go_node();
    }
    return nullptr;
}

const engine::Label* GameScene_Stage::label(StageLabel which) const {
    switch (which) {
        case StageLabel::Stage: return top_bar_.stage_label();
        case StageLabel::Balls: return top_bar_.ball_label();
        case StageLabel::Intro: return intro_label;
    }
    return nullptr;
}

void GameScene_Stage::stopDecorations() {
    engine::Node* decorations[] = {goal, intro_node, intro_label};
    for (engine::Node* node : decorations) {
        if (node && node->getNumberOfRunningActions() > 0) node->stopAllActions();
    }
    shot_.stopDecorations();
}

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
    sx = win_size.width / 1440.0f;
    sy = win_size.height / 2560.0f;
    shot_.setUp({this, win_size, sx, sy});
    store = &engine::KeyValueStore::getInstance();
    judge_.setUp({this, win_size, sx, sy, store});
    top_bar_.setUp({this, win_size, sx, sy, rules_.menubar, rules_.ballButtonDivisor, store,
                    [this](engine::Ref* sender) { menuCallback(sender); }});
    setKeypadEnabled(true);
}

engine::Sprite* GameScene_Stage::addNewSprite(const std::string& path, engine::Vec2 point) {
    engine::Sprite* sprite = engine::Sprite::create(path);
    sprite->setPosition(point);
    sprite->setScale(sx, sy);
    return sprite;
}

void GameScene_Stage::init_Menu() { top_bar_.showBar(); }

std::string GameScene_Stage::stageText() const {
    const int n = stageNumber();
    char text[32];
    std::snprintf(text, sizeof text, "%d-%d", n / 10, n % 10 + 1);
    return text;
}

void GameScene_Stage::init_topLabel() { top_bar_.showLabels(stageText()); }

void GameScene_Stage::set_ballLabel() { top_bar_.refreshBalls(); }

void GameScene_Stage::init_state() {
    judge_.newShot();
    shot_.reset();
    frames_since_ready_ = 0;
    scheduleOnce([this](float dt) { init_stageStart(dt); }, 1.0f, "init_stageStart");
}

void GameScene_Stage::init_stageStart(float) {
    const float w = win_size.width;
    const float h = win_size.height;
    AudioManager::getAudioInstance()->playMusic("sound/background_game.mp3");

    intro_layer = engine::Layer::create();
    addChild(intro_layer, 0);

    intro_node = engine::LayoutFile::createNode("game/stagelabel.csb");
    intro_node->setPosition(w / 2, h / 2);
    intro_node->setScale(sx, sy);
    intro_layer->addChild(intro_node);
    auto* timeline = engine::LayoutFile::createTimeline("game/stagelabel.csb");
    intro_node->runAction(timeline);
    timeline->gotoFrameAndPlay(0, false);

    intro_label = engine::Label::createWithBMFont("fonts/color.fnt", "mainstage");
    intro_label->setPosition(w / 2, h);
    intro_label->setScale(4 * sx, 4 * sy);
    intro_layer->addChild(intro_label);
    intro_label->setString(stageText());
    intro_label->runAction(engine::EaseElasticOut::create(engine::MoveTo::create(1.5f, {w / 2, h / 2.4f})));

    scheduleOnce([this](float dt) { createBall(dt); }, 2.0f, "createBall");
}

void GameScene_Stage::addPopup(engine::Node* popup) {
    // No shot may fire behind a popup: a finger down on the field lets go of it now.
    engine::Director::getInstance().getEventDispatcher().cancelTouches();
    // Above everything the stage shows (its own children use z 0 to 2).
    addChild(popup, static_cast<int>(win_size.width), static_cast<int>(win_size.height));
}

void GameScene_Stage::closeSmallPopup() {
    if (!open_popup) return;
    removeChild(open_popup, true);
    open_popup = nullptr;
}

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

void GameScene_Stage::exit() {
    // Nothing of this stage may run or take input while the fade to the next scene plays.
    unscheduleAllCallbacks();
    engine::Director::getInstance().getEventDispatcher().removeAllEventListeners();
}

void GameScene_Stage::leaveTo(const std::function<engine::Scene*()>& makeScene, float fadeSeconds) {
    exit();
    // Made after exit(): the next scene's own listeners must survive it.
    engine::Scene* next = makeScene();
    engine::Director::getInstance().replaceScene(engine::TransitionFade::create(fadeSeconds, next));
}
