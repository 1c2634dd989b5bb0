// How a shot ends (goal or lost ball) and how the stage answers the result and offer popups.
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/layout/LayoutFile.h"
#include "engine/scene/Sprite.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/NotificationCenter.h"
#include "engine/services/RefString.h"
#include "game/app/AudioManager.h"
#include "game/bridge/JNI_Source.h"
#include "game/play/GameScene_Stage.h"
#include "game/play/StageWorld.h"
#include "game/progress/Channels.h"
#include "game/progress/ProgressKeys.h"
#include "game/progress/Rewards.h"
#include "game/popups/Pop_add_ball.h"
#include "game/popups/Pop_add_ball_check.h"
#include "game/popups/Pop_game_fail.h"
#include "game/popups/Pop_game_success.h"
#include "game/scenes/MenuScene.h"
#include "game/scenes/StageScene.h"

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
    const int stage = store->getInteger(ProgressKey::current_stage);
    if (stage == store->getInteger(ProgressKey::challenge_stage)) {
        store->setInteger(ProgressKey::challenge_stage, stage + 1);
        store->flush();
    }
    closeSmallPopup();
    AudioManager::getAudioInstance()->playSoundEffect("sound/success_1.wav");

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
    scheduleOnce([this](float dt) { open_successpop(dt); }, 0.5f, "open_successpop");
}

void GameScene_Stage::ballLost() {
    unschedule("tick");
    outcome_ = ShotOutcome::Lost;
    AudioManager::getAudioInstance()->stopMusic();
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
    const int stage = store->getInteger(ProgressKey::current_stage);
    if (stage > 10 * rules_.group + 9) leaveTo(rules_.createNextScene, 2.0f);
    else leaveTo(rules_.createOwnScene, 1.0f);
}

void GameScene_Stage::doSuccess(engine::Ref* payload) {
    switch (engine::RefString::intValueOf(payload)) {
        case 1:
            openAddBallOffer();
            break;
        case 2:
            store->setInteger(ProgressKey::current_stage, store->getInteger(ProgressKey::current_stage) + 1);
            store->setInteger(ProgressKey::ball, store->getInteger(ProgressKey::ball) - 1);
            store->flush();
            startNextStage();
            break;
        case 3: {
            const int next = store->getInteger(ProgressKey::current_stage) + 1;
            store->setInteger(ProgressKey::current_stage, next);
            engine::log("current_stage %d", next);
            startNextStage();
            break;
        }
        case 4:
            center().removeObserver(this, Channel::success);
            leaveTo(&MenuScene::createScene, 1.0f);
            break;
        case 5:
            center().removeObserver(this, Channel::success);
            leaveTo(&StageScene::createScene, 1.0f);
            break;
        case 6:
            set_ballLabel();
            break;
        default:
            break;
    }
}

void GameScene_Stage::doFail(engine::Ref* payload) {
    switch (engine::RefString::intValueOf(payload)) {
        case 1:
            leaveTo(rules_.createOwnScene, 1.0f);
            break;
        case 2:
            openAddBallOffer();
            break;
        case 3:
            store->setInteger(ProgressKey::ball, store->getInteger(ProgressKey::ball) - 1);
            store->flush();
            set_ballLabel();
            leaveTo(rules_.createOwnScene, 1.0f);
            break;
        case 4:
            center().removeObserver(this, Channel::fail);
            if (fail_popup) removeChild(fail_popup, true);
            fail_popup = nullptr;
            re_init();
            break;
        case 5:
            center().removeObserver(this, Channel::fail);
            leaveTo(&MenuScene::createScene, 1.0f);
            break;
        case 6:
            center().removeObserver(this, Channel::fail);
            leaveTo(&StageScene::createScene, 1.0f);
            break;
        default:
            break;
    }
}

// The add-ball offer over the success or the fail card; doAddball answers it.
void GameScene_Stage::openAddBallOffer() {
    center().addObserver(this, [this](engine::Ref* p) { doAddball(p); }, Channel::addball);
    open_popup = Pop_add_ball::createScene();
    addPopup(open_popup);
}

void GameScene_Stage::answerOffer(engine::Ref* payload, const std::string& channel) {
    closeSmallPopup();
    const int code = engine::RefString::intValueOf(payload);
    if (code < 1 || code > 3) return;
    center().removeObserver(this, channel);
    if (code == 1) return;
    center().addObserver(this, [this](engine::Ref* p) { doAddball_check(p); }, Channel::addballcheck);
    offer_pending = true;
    if (code == 2) JNI_Source::ShowAd();
    else JNI_Source::ShowApp();
}

void GameScene_Stage::doAddball(engine::Ref* payload) { answerOffer(payload, Channel::addball); }

void GameScene_Stage::doAddball_normal(engine::Ref* payload) {
    answerOffer(payload, Channel::addball_normal);
}

void GameScene_Stage::doAddball_check(engine::Ref* payload) {
    switch (engine::RefString::intValueOf(payload)) {
        case 1:
        case 2:
            closeSmallPopup();
            creditBalls(*store, Pop_add_ball_check::reward);
            store->flush();
            scheduleOnce([this](float dt) { open_ballcheckpop(dt); }, 1.0f, "open_ballcheckpop");
            break;
        case 3:
            closeSmallPopup();
            center().removeObserver(this, Channel::addballcheck);
            offer_pending = false;
            break;
        case 4:
            set_ballLabel();
            break;
        default:
            break;
    }
}

void GameScene_Stage::open_ballcheckpop(float) {
    open_popup = Pop_add_ball_check::createScene();
    addPopup(open_popup);
    offer_pending = false;
    if (rules_.refreshBallLabelWithCheckPopup) set_ballLabel();
}
