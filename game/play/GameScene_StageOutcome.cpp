// How a shot ends (goal or lost ball) and how the stage answers the result and offer popups.
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/layout/LayoutFile.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/NotificationCenter.h"
#include "engine/services/RefString.h"
#include "game/audio/AudioManager.h"
#include "game/play/GameScene_Stage.h"
#include "game/play/StageWorld.h"
#include "game/progress/Channels.h"
#include "game/progress/ProgressKeys.h"
#include "game/popups/Pop_game_fail.h"
#include "game/popups/Pop_game_success.h"
#include "game/play/StageExits.h"
#include "game/progress/SavedProgress.h"

namespace {

engine::NotificationCenter& center() { return engine::NotificationCenter::getInstance(); }

}  // namespace

bool GameScene_Stage::ballAtGoal() const {
    if (!goal) return false;
    // A ball-sized box on the goal point, whatever the goal's own picture.
    const engine::Size ballSize = ball->getContentSize();
    const float w = ballSize.width * sx;
    const float h = ballSize.height * sy;
    const engine::Vec2 at = goal->getPosition();
    const engine::Rect goalBox(at.x - w / 2, at.y - h / 2, w, h);
    return goalBox.intersectsRect(ball->getBoundingBox());
}

bool GameScene_Stage::ballOffField() const {
    // Measured with the picture's own size, so the ball is well out of sight; no bottom edge,
    // the ground lies there.
    const engine::Size size = ball->getContentSize();
    const engine::Vec2 at = ball->getPosition();
    return at.x > win_size.width + size.width || at.x < -size.width || at.y > win_size.height + size.height;
}

void GameScene_Stage::goalReached() {
    unschedule("tick");
    outcome_ = ShotOutcome::Goal;
    engine::log("goal");
    AudioManager::getAudioInstance()->stopMusic();
    const int stage = SavedProgress::currentStage(*store);
    if (!replay_ && stage == SavedProgress::challengeStage(*store)) {
        store->setInteger(ProgressKey::challenge_stage, stage + 1);
        store->flush();
    }
    closeSmallPopup();
    AudioManager::getAudioInstance()->playSoundEffect("sound/success_1.wav");
    engine::Platform::haptics().pulse(engine::HapticMoment::Goal);

    engine::Node* effect = engine::LayoutFile::createNode("game/success_action.csb");
    effect->setPosition(ball->getPosition());
    effect->setScale(sx, sy);
    addChild(effect, 2);
    auto* timeline = engine::LayoutFile::createTimeline("game/success_action.csb");
    effect->runAction(timeline);
    timeline->gotoFrameAndPlay(0, true);

    removeChild(goal, true);
    goal = nullptr;
    world->forgetBallPicture();
    removeChild(ball, true);
    ball = nullptr;
    if (replay_) {
        scheduleOnce([this](float dt) { endReplay(dt); }, 1.5f, "endReplay");
        return;
    }
    keepClear();
    scheduleOnce([this](float dt) { open_successpop(dt); }, 0.5f, "open_successpop");
}

void GameScene_Stage::ballLost() {
    unschedule("tick");
    outcome_ = ShotOutcome::Lost;
    AudioManager::getAudioInstance()->stopMusic();
    if (replay_) {
        scheduleOnce([this](float dt) { endReplay(dt); }, 1.0f, "endReplay");
        return;
    }
    if (star_count <= 0) return;
    star_count -= 1;
    // The third star goes first, the first last.
    engine::Sprite*& icon = star_icons[static_cast<std::size_t>(star_count)];
    if (icon) removeChild(icon, true);
    icon = nullptr;
    closeSmallPopup();
    center().addObserver(this, [this](engine::Ref* p) { doFail(p); }, Channel::fail);
    fail_popup = Pop_game_fail::createScene(star_count);
    addPopup(fail_popup);
}

void GameScene_Stage::open_successpop(float) {
    center().addObserver(this, [this](engine::Ref* p) { doSuccess(p); }, Channel::success);
    success_popup = Pop_game_success::createScene(star_count);
    addPopup(success_popup);
}

void GameScene_Stage::startNextStage() {
    const int stage = SavedProgress::currentStage(*store);
    if (stage > 10 * rules_.group + 9) leaveTo(rules_.createNextScene, 2.0f);
    else leaveTo(rules_.createOwnScene, 1.0f);
}

void GameScene_Stage::doSuccess(engine::Ref* payload) {
    switch (engine::RefString::intValueOf(payload)) {
        case SuccessCode::OfferBalls:
            offer.open(Channel::addball);
            break;
        case SuccessCode::NextPaid:
            store->setInteger(ProgressKey::current_stage, SavedProgress::currentStage(*store) + 1);
            store->setInteger(ProgressKey::ball, SavedProgress::balls(*store) - 1);
            store->flush();
            startNextStage();
            break;
        case SuccessCode::NextFree: {
            const int next = SavedProgress::currentStage(*store) + 1;
            store->setInteger(ProgressKey::current_stage, next);
            engine::log("current_stage %d", next);
            startNextStage();
            break;
        }
        case SuccessCode::Menu:
            center().removeObserver(this, Channel::success);
            leaveTo(&stage_exits::createMainMenu, 1.0f);
            break;
        case SuccessCode::StageList:
            center().removeObserver(this, Channel::success);
            leaveTo(&stage_exits::createStageList, 1.0f);
            break;
        case SuccessCode::BonusBall:
            set_ballLabel();
            break;
        case SuccessCode::WatchAgain:
            watchReplay();
            break;
        case SuccessCode::Share:
            shareShot();
            break;
        default:
            break;
    }
}

void GameScene_Stage::doFail(engine::Ref* payload) {
    switch (engine::RefString::intValueOf(payload)) {
        case FailCode::RetryFree:
            leaveTo(rules_.createOwnScene, 1.0f);
            break;
        case FailCode::OfferBalls:
            offer.open(Channel::addball);
            break;
        case FailCode::RetryPaid:
            store->setInteger(ProgressKey::ball, SavedProgress::balls(*store) - 1);
            store->flush();
            set_ballLabel();
            leaveTo(rules_.createOwnScene, 1.0f);
            break;
        case FailCode::Continue:
            center().removeObserver(this, Channel::fail);
            if (fail_popup) removeChild(fail_popup, true);
            fail_popup = nullptr;
            re_init();
            break;
        case FailCode::Menu:
            center().removeObserver(this, Channel::fail);
            leaveTo(&stage_exits::createMainMenu, 1.0f);
            break;
        case FailCode::StageList:
            center().removeObserver(this, Channel::fail);
            leaveTo(&stage_exits::createStageList, 1.0f);
            break;
        default:
            break;
    }
}
