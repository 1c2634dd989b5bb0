/*
 * Decides how a shot ends and turns a result popup's code into the stage's next step. judge() only
 * reads the ball and hands back a verdict; the outcome changes when the caller follows it with
 * scored() or lost(). The two answer methods write the progress a code costs or gains before they
 * return the step. setUp() comes first, since the layer, store, window and scale come from it.
 */
#include "game/play/ShotJudge.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/layout/LayoutFile.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/KeyValueStore.h"
#include "game/audio/AudioManager.h"
#include "game/play/FlightBound.h"
#include "game/popups/Pop_game_fail.h"
#include "game/popups/Pop_game_success.h"
#include "game/progress/Channels.h"
#include "game/progress/ProgressKeys.h"
#include "game/progress/SavedProgress.h"

// The clock restarts here and not in newShot(), so flight_seconds() keeps the last flight's time
// while the next shot waits.
void ShotJudge::launched() {
    outcome_ = ShotOutcome::Flying;
    flight_seconds_ = 0;
}

bool ShotJudge::ballAtGoal(const engine::Sprite& ball, const engine::Node& goal) const {
    // A ball-sized box on the goal point, whatever the goal's own picture.
    const engine::Size ballSize = ball.getContentSize();
    // Goal point and ball box are compared in parent coordinates, so both nodes need the same
    // parent. A 100-unit picture at sx 0.5 gives a goal box 50 wide, 25 to each side.
    const float w = ballSize.width * setup_.sx;
    const float h = ballSize.height * setup_.sy;
    const engine::Vec2 at = goal.getPosition();
    const engine::Rect goalBox(at.x - w / 2, at.y - h / 2, w, h);
    // The ball's bounding box, tested every frame.
    return goalBox.intersectsRect(ball.getNodeToParentTransform().boxOfContent(ballSize));
}

bool ShotJudge::ballOffField(const engine::Sprite& ball) const {
    // Measured with the picture's own size, so the ball is well out of sight; no bottom edge,
    // the ground lies there.
    const engine::Size size = ball.getContentSize();
    const engine::Vec2 at = ball.getPosition();
    const engine::Size win = setup_.window;
    // In a 720 x 1280 window a 100-unit picture is lost beyond x 820, below x -100 or above y
    // 1380; exactly on a limit it is still in play.
    return at.x > win.width + size.width || at.x < -size.width || at.y > win.height + size.height;
}

ShotJudge::Verdict ShotJudge::judge(const engine::Sprite& ball, const engine::Node* goal, float dt) {
    // The goal is tested before the edge, so it wins when both hold in one frame. Neither test
    // asks for a launch, so a ball knocked in while waiting counts too; only the time limit needs
    // a flying ball.
    if (goal && ballAtGoal(ball, *goal)) return Verdict::Goal;
    if (ballOffField(ball)) return Verdict::Lost;
    if (outcome_ != ShotOutcome::Flying) return Verdict::None;
    flight_seconds_ += dt;
    // Caught where nothing turns it out: it would fly for ever.
    if (!flight_bound::outlasted(flight_seconds_)) return Verdict::None;
    engine::log("flight ended after %.1f s: neither the goal nor the edge", flight_seconds_);
    return Verdict::Lost;
}

void ShotJudge::scored(bool replay) {
    outcome_ = ShotOutcome::Goal;
    engine::log("goal");
    AudioManager::getAudioInstance()->stopMusic();
    engine::KeyValueStore& store = *setup_.store;
    const int stage = SavedProgress::currentStage(store);
    // With both numbers at 23 the newest stage becomes 24; clearing stage 20 again changes
    // nothing. current_stage itself waits for answerSuccess().
    if (!replay && stage == SavedProgress::challengeStage(store)) {
        store.setInteger(ProgressKey::challenge_stage, stage + 1);
        store.flush();
    }
}

void ShotJudge::celebrate(engine::Vec2 at) {
    AudioManager::getAudioInstance()->playSoundEffect("sound/success_1.wav");
    engine::Platform::haptics().pulse(engine::HapticMoment::Goal);
    engine::Node* effect = engine::LayoutFile::createNode("game/success_action.csb");
    effect->setPosition(at);
    effect->setScale(setup_.sx, setup_.sy);
    setup_.layer->addChild(effect, 2);
    auto* timeline = engine::LayoutFile::createTimeline("game/success_action.csb");
    effect->runAction(timeline);
    timeline->gotoFrameAndPlay(0, true);
}

void ShotJudge::lost() {
    outcome_ = ShotOutcome::Lost;
    AudioManager::getAudioInstance()->stopMusic();
}

// Stars last across shots, as newShot() leaves them alone: three calls take 3 down to 0, and a
// fourth returns false with the count still 0.
bool ShotJudge::loseStar() {
    if (star_count_ <= 0) return false;
    star_count_ -= 1;
    return true;
}

engine::Node* ShotJudge::openSuccess() {
    success_popup_ = Pop_game_success::createScene(star_count_);
    return success_popup_;
}

engine::Node* ShotJudge::openFail() {
    fail_popup_ = Pop_game_fail::createScene(star_count_);
    return fail_popup_;
}

// The caller must have added the popup to this same layer, since it is removed from there.
// Clearing the pointer makes a second call do nothing.
void ShotJudge::closeFail() {
    if (fail_popup_) setup_.layer->removeChild(fail_popup_, true);
    fail_popup_ = nullptr;
}

StageStep ShotJudge::answerSuccess(int code) {
    engine::KeyValueStore& store = *setup_.store;
    switch (code) {
        case SuccessCode::OfferBalls: return StageStep::OfferBalls;
        case SuccessCode::NextPaid:
            // Stage and ball change together before the flush: stage 14 with 5 balls is saved as
            // stage 15 with 4.
            store.setInteger(ProgressKey::current_stage, SavedProgress::currentStage(store) + 1);
            store.setInteger(ProgressKey::ball, SavedProgress::balls(store) - 1);
            store.flush();
            return StageStep::NextStage;
        case SuccessCode::NextFree: {
            const int next = SavedProgress::currentStage(store) + 1;
            store.setInteger(ProgressKey::current_stage, next);
            engine::log("current_stage %d", next);
            return StageStep::NextStage;
        }
        case SuccessCode::Menu: return StageStep::MainMenu;
        case SuccessCode::StageList: return StageStep::StageList;
        case SuccessCode::BonusBall: return StageStep::RefreshBalls;
        case SuccessCode::WatchAgain: return StageStep::WatchAgain;
        case SuccessCode::Share: return StageStep::Share;
        default: return StageStep::Stay;
    }
}

StageStep ShotJudge::answerFail(int code) {
    engine::KeyValueStore& store = *setup_.store;
    switch (code) {
        case FailCode::RetryFree: return StageStep::Retry;
        case FailCode::OfferBalls: return StageStep::OfferBalls;
        case FailCode::RetryPaid:
            // The ball is taken before the step is returned, so a counter refreshed afterwards
            // shows the new count.
            store.setInteger(ProgressKey::ball, SavedProgress::balls(store) - 1);
            store.flush();
            return StageStep::PaidRetry;
        case FailCode::Continue: return StageStep::Continue;
        case FailCode::Menu: return StageStep::MainMenu;
        case FailCode::StageList: return StageStep::StageList;
        default: return StageStep::Stay;
    }
}
