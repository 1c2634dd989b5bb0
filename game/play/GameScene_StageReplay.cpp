// Replays: each clear's shot kept beside the saved game, and the stage playing a kept shot by
// itself. A replay pays nothing, unlocks nothing and records nothing; when it ends it leaves as it
// was armed to (AfterReplay).
#include <algorithm>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/Transition.h"
#include "engine/menu/Menu.h"
#include "engine/services/NotificationCenter.h"
#include "engine/text/Label.h"
#include "game/play/GameScene_Stage.h"
#include "game/play/StageExits.h"
#include "game/play/StageWorld.h"
#include "game/popups/TextButton.h"
#include "game/progress/Channels.h"
#include "game/replay/ReplayCode.h"
#include "game/replay/ReplayShelf.h"
#include "game/replay/ShotSharing.h"

namespace {

// Where the replayed finger slides the ball along (any height below the ball's top works).
constexpr float kSlideY = 40.0f;

}  // namespace

GameScene_Stage::ArmedReplay& GameScene_Stage::armedReplay() {
    static ArmedReplay armed;
    return armed;
}

void GameScene_Stage::armNextReplay(std::optional<ReplayShot> shot, AfterReplay after) {
    armedReplay() = {shot, after};
}

void GameScene_Stage::init_replayBar() {
    const float w = win_size.width;
    const float h = win_size.height;
    replay::noteShot(replay::encodeCode(*replay_));
    // Nothing to buy while watching.
    top_bar_.hideBallButton();

    // Under the top bar, clear of the field's middle where goals stand.
    engine::Label* label = engine::Label::createWithBMFont("fonts/color.fnt", "replay");
    label->setAnchorPoint({0.0f, 0.5f});
    label->setPosition(w * 0.04f, h * 0.89f);
    label->setScale(1.6f * sx, 1.6f * sy);
    label->setName("replay_label");
    addChild(label, 2);

    TextButton* skip = TextButton::create("fonts/basic.fnt", "skip", [this](engine::Ref*) { endReplay(0.0f); });
    skip->setScale(1.6f * sx, 1.6f * sy);
    skip->setName("replay_skip");
    engine::Menu* menu = engine::Menu::create({skip});
    menu->setPosition(w * 0.9f, h * 0.89f);
    addChild(menu, 2);
}

void GameScene_Stage::playReplayTouches() {
    if (!shot_.ball_ready()) return;
    const ReplayShot& shot = *replay_;
    // The ball slides over the two frames before it is set down, and the aim is drawn over the two
    // before the launch, as a quick hand would; only the two moments and points decide the shot.
    const int aimFrom = std::max(shot.placed + 1, shot.launched - 2);
    struct Step {
        int at;
        engine::TouchPhase phase;
        engine::Vec2 where;
    };
    const Step steps[] = {
        {std::max(0, shot.placed - 2), engine::TouchPhase::Began, {win_size.width / 2, kSlideY}},
        {std::max(0, shot.placed - 1), engine::TouchPhase::Moved, {shot.start_x, kSlideY}},
        {shot.placed, engine::TouchPhase::Ended, {shot.start_x, kSlideY}},
        {aimFrom, engine::TouchPhase::Began, {shot.start_x, kSlideY}},
        {std::max(aimFrom, shot.launched - 1), engine::TouchPhase::Moved, shot.release},
        {shot.launched, engine::TouchPhase::Ended, shot.release},
    };
    replaying_touch_ = true;
    for (const Step& step : steps) {
        if (step.at != frames_since_ready_) continue;
        // The same handlers a player's touches reach, claimed the same way.
        switch (step.phase) {
            case engine::TouchPhase::Began:
                replay_finger_.begin(step.where);
                replay_claimed_ = onTouchBegan(&replay_finger_, nullptr);
                break;
            case engine::TouchPhase::Moved:
                replay_finger_.moveTo(step.where);
                if (replay_claimed_) onTouchMoved(&replay_finger_, nullptr);
                break;
            default:
                replay_finger_.moveTo(step.where);
                if (replay_claimed_) onTouchEnded(&replay_finger_, nullptr);
                replay_claimed_ = false;
                break;
        }
    }
    replaying_touch_ = false;
}

void GameScene_Stage::endReplay(float) {
    if (after_replay_ == AfterReplay::StageList) {
        leaveTo(&stage_exits::createStageList, 1.0f);
        return;
    }
    // A shot from outside: the menu then offers its stage (the saved game is set up there).
    const int stage = stageNumber();
    leaveTo([stage] { return stage_exits::createMainMenuOffering(stage); }, 1.0f);
}

void GameScene_Stage::keepClear() {
    // A block knocked the waiting ball in: there is no shot to keep.
    if (!shot_.shot_fired()) return;
    // A later ball flies in a world the earlier ones changed, unless nothing but the ball moves.
    shot_replayable_ = judge_.star_count() == 3 || !world->hasMovingBodies();
    shot_made_.stage = stageNumber();
    shot_made_.layout = layoutChecksum(shot_made_.stage);
    if (!shot_replayable_) return;
    if (!replay::whyOutOfRange(shot_made_)) replay::noteShot(replay::encodeCode(shot_made_));
    replay::ReplayShelf& shelf = replay::ReplayShelf::instance();
    if (shelf.path().empty()) return;
    if (shelf.offer({shot_made_, judge_.star_count()}, shot_made_.layout)) {
        engine::log("REPLAY: kept stage %d's clear with %d stars", shot_made_.stage, judge_.star_count());
    }
}

const ReplayShot* GameScene_Stage::clearToReplay() const {
    const int stage = stageNumber();
    const replay::KeptReplay* kept = replay::ReplayShelf::instance().find(stage);
    const ReplayShot* shot = shot_replayable_ ? &shot_made_ : (kept ? &kept->shot : nullptr);
    if (!shot || shot->layout != layoutChecksum(stage) || replay::whyOutOfRange(*shot)) {
        engine::log("REPLAY: stage %d has no shot that replays", stage);
        return nullptr;
    }
    return shot;
}

void GameScene_Stage::shareShot() {
    const replay::ShareShot& share = replay::shotSharing();
    if (const ReplayShot* shot = clearToReplay(); shot && share) share(replay::encodeCode(*shot));
}

void GameScene_Stage::watchReplay() {
    // With nothing to watch the success popup stays, its buttons still answered.
    const ReplayShot* shot = clearToReplay();
    if (!shot) return;
    engine::NotificationCenter::getInstance().removeObserver(this, Channel::success);
    exit();
    // The clear is this stage's own: a scene of this group plays it.
    armNextReplay(*shot, AfterReplay::StageList);
    engine::Scene* next = rules_.createOwnScene();
    armNextReplay(std::nullopt);
    engine::Director::getInstance().replaceScene(engine::TransitionFade::create(1.0f, next));
}
