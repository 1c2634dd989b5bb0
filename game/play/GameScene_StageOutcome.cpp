// The frame step and how a shot ends (goal or lost ball), and how the stage answers the result and
// offer popups: the shot judge (ShotJudge.h) tells the verdict and reads each answer as a step; the
// scene takes it, down to a fresh shot (re_init) that steps the frame again.
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/NotificationCenter.h"
#include "engine/services/RefString.h"
#include "game/play/GameScene_Stage.h"
#include "game/play/StageExits.h"
#include "game/play/StageWorld.h"
#include "game/progress/Channels.h"
#include "game/progress/SavedProgress.h"

namespace {

engine::NotificationCenter& center() { return engine::NotificationCenter::getInstance(); }

}  // namespace

// A touch handled before this frame's step sees the count of steps already taken with a ready
// ball, so one made before the first such step is recorded as 0. playReplayTouches() compares
// against the same count, which is why it runs ahead of the increment.
void GameScene_Stage::tick(float dt) {
    // A replay's touches come where a player's come: before the frame's step.
    if (replay_) playReplayTouches();
    world->step(dt);
    if (shot_.ball_ready()) ++frames_since_ready_;
    syncSprites();
    playBounceSounds();
    // Null while the intro plays: re_init() schedules this step at once, but the next ball is
    // created about three seconds later (1.0 s to the intro, then 2.0 s to createBall()).
    if (!ball) return;
    switch (judge_.judge(*ball, goal, dt)) {
        case ShotJudge::Verdict::Goal: goalReached(); break;
        case ShotJudge::Verdict::Lost: ballLost(); break;
        case ShotJudge::Verdict::None: break;
    }
}

void GameScene_Stage::goalReached() {
    // Stopped first, so the finished shot is not judged again while the popup or the end of the
    // replay is pending.
    unschedule("tick");
    judge_.scored(replay_.has_value());
    closeSmallPopup();
    judge_.celebrate(ball->getPosition());

    removeChild(goal, true);
    goal = nullptr;
    // The body stays in the world after a goal, so its link to the picture is dropped before the
    // sprite is removed.
    world->forgetBallPicture();
    removeChild(ball, true);
    ball = nullptr;
    if (replay_) {
        scheduleOnce([this](float dt) { endReplay(dt); }, 1.5f, "endReplay");
        return;
    }
    // Must come before the popup opens: its watch and share answers read the shot and the
    // replayable flag set here. A replay has already returned above, so it is not kept again.
    keepClear();
    scheduleOnce([this](float dt) { open_successpop(dt); }, 0.5f, "open_successpop");
}

void GameScene_Stage::ballLost() {
    unschedule("tick");
    judge_.lost();
    if (replay_) {
        scheduleOnce([this](float dt) { endReplay(dt); }, 1.0f, "endReplay");
        return;
    }
    if (!judge_.loseStar()) return;
    // The third star goes first, the first last.
    top_bar_.removeStar(judge_.star_count());
    closeSmallPopup();
    // Registered for each lost ball, before the popup that posts the answer is added.
    center().addObserver(this, [this](engine::Ref* p) { doFail(p); }, Channel::fail);
    addPopup(judge_.openFail());
}

void GameScene_Stage::open_successpop(float) {
    center().addObserver(this, [this](engine::Ref* p) { doSuccess(p); }, Channel::success);
    addPopup(judge_.openSuccess());
}

void GameScene_Stage::startNextStage() {
    const int stage = SavedProgress::currentStage(*store);
    // Group 2 ends at stage 29 (10 * 2 + 9): stage 30 goes to the next group's scene, while stage
    // 29 reloads this one.
    if (stage > 10 * rules_.group + 9) leaveTo(rules_.createNextScene, 2.0f);
    else leaveTo(rules_.createOwnScene, 1.0f);
}

void GameScene_Stage::doSuccess(engine::Ref* payload) {
    takeStep(judge_.answerSuccess(engine::RefString::intValueOf(payload)), Channel::success);
}

void GameScene_Stage::doFail(engine::Ref* payload) {
    takeStep(judge_.answerFail(engine::RefString::intValueOf(payload)), Channel::fail);
}

// Serves both popups; `channel` names the observer to drop. Steps that leave the popup open keep
// the observer, so further answers still arrive.
void GameScene_Stage::takeStep(StageStep step, const char* channel) {
    switch (step) {
        case StageStep::Stay:
            break;
        case StageStep::OfferBalls:
            offer.open(Channel::addball);
            break;
        case StageStep::NextStage:
            startNextStage();
            break;
        case StageStep::MainMenu:
            center().removeObserver(this, channel);
            leaveTo(&stage_exits::createMainMenu, 1.0f);
            break;
        case StageStep::StageList:
            center().removeObserver(this, channel);
            leaveTo(&stage_exits::createStageList, 1.0f);
            break;
        case StageStep::RefreshBalls:
            set_ballLabel();
            break;
        case StageStep::WatchAgain:
            watchReplay();
            break;
        case StageStep::Share:
            shareShot();
            break;
        case StageStep::PaidRetry:
            set_ballLabel();
            leaveTo(rules_.createOwnScene, 1.0f);
            break;
        case StageStep::Retry:
            leaveTo(rules_.createOwnScene, 1.0f);
            break;
        case StageStep::Continue:
            // ballLost() adds a new observer next time, so this one must go before play resumes.
            center().removeObserver(this, channel);
            judge_.closeFail();
            re_init();
            break;
    }
}

// Only the ball and the shot's state start over; blocks stay where earlier balls pushed them. The
// pointer is cleared so that tick() returns early until createBall() sets a new one.
void GameScene_Stage::re_init() {
    if (ball) removeChild(ball, true);
    ball = nullptr;
    world->destroyBall();
    init_state();
    schedule([this](float dt) { tick(dt); }, "tick");
}
