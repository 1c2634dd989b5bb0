// The stage scene's ground floor: building and tearing down, the const queries others read, and
// the small helpers every other file of the stage shares (pictures on the design canvas, the stage
// number and its text, the ball counter, popups on top, leaving the scene). Nothing here calls
// into the stage's other files; they call down into this one.
#include "game/play/GameScene_Stage.h"

#include <cstdio>

#include "engine/director/Director.h"
#include "engine/director/Transition.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/NotificationCenter.h"
#include "engine/text/Label.h"
#include "game/play/StageWorld.h"
#include "game/progress/SavedProgress.h"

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

int GameScene_Stage::stageNumber() const {
    return replay_ ? replay_->stage : SavedProgress::currentStage(*store);
}

std::string GameScene_Stage::stageText() const {
    const int n = stageNumber();
    char text[32];
    std::snprintf(text, sizeof text, "%d-%d", n / 10, n % 10 + 1);
    return text;
}

// Builds, places and scales the sprite but does not add it to the scene; the caller chooses the
// parent and the z order.
engine::Sprite* GameScene_Stage::addNewSprite(const std::string& path, engine::Vec2 point) {
    engine::Sprite* sprite = engine::Sprite::create(path);
    sprite->setPosition(point);
    sprite->setScale(sx, sy);
    return sprite;
}

void GameScene_Stage::set_ballLabel() { top_bar_.refreshBalls(); }

void GameScene_Stage::addPopup(engine::Node* popup) {
    // No shot may fire behind a popup: a finger down on the field lets go of it now.
    engine::Director::getInstance().getEventDispatcher().cancelTouches();
    // Above everything the stage shows (its own children use z 0 to 2).
    addChild(popup, static_cast<int>(win_size.width), static_cast<int>(win_size.height));
}

// Does nothing when no popup is open. The pointer is cleared because onKeyReleased() reads null as
// "none open". Observers and the director's pause are left to the caller.
void GameScene_Stage::closeSmallPopup() {
    if (!open_popup) return;
    removeChild(open_popup, true);
    open_popup = nullptr;
}

void GameScene_Stage::exit() {
    // Nothing of this stage may run or take input while the fade to the next scene plays.
    unscheduleAllCallbacks();
    // Clears the whole dispatcher, not just the listeners of this scene.
    engine::Director::getInstance().getEventDispatcher().removeAllEventListeners();
}

void GameScene_Stage::leaveTo(const std::function<engine::Scene*()>& makeScene, float fadeSeconds) {
    exit();
    // Made after exit(): the next scene's own listeners must survive it.
    engine::Scene* next = makeScene();
    engine::Director::getInstance().replaceScene(engine::TransitionFade::create(fadeSeconds, next));
}
