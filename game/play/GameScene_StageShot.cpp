// One shot: the stage-start intro, then the ball drops in, the first touch slides it to its start,
// the second aims, charges and launches it. The touches go to the shot controller; the scene puts
// what it hands back into the world.
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/layout/LayoutFile.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "game/audio/AudioManager.h"
#include "game/play/GameScene_Stage.h"
#include "game/play/StageWorld.h"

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

void GameScene_Stage::createBall(float) {
    if (shot_.ball_ready()) return;
    const float w = win_size.width;
    const float h = win_size.height;

    shot_.showStartHint();

    ball = addNewSprite("game/ball_man.png", {w / 2, h / 2});
    ball->setOpacity(160);
    ball->setTag(kBallTag);
    addChild(ball, 1);
    AudioManager::getAudioInstance()->playSoundEffect("sound/create.mp3");

    // It lands with its bottom edge a 32nd of the window above the bottom.
    const float landed = ball->getContentSize().height * sy / 2 + h / 32;
    ball->runAction(engine::EaseBounceOut::create(engine::MoveTo::create(1.0f, {w / 2, landed})));
    scheduleOnce([this](float dt) { ballcreatedCallback(dt); }, 1.0f, "ballcreatedCallback");

    if (intro_label) intro_label->runAction(engine::EaseElasticIn::create(engine::MoveTo::create(1.0f, {w / 2, h})));
    if (intro_node) intro_node->runAction(engine::EaseElasticIn::create(engine::MoveTo::create(1.0f, {w / 2, h})));
}

void GameScene_Stage::ballcreatedCallback(float) {
    shot_.setReady();
    if (intro_layer) removeChild(intro_layer, true);
    intro_layer = nullptr;
    intro_node = nullptr;
    intro_label = nullptr;
}

bool GameScene_Stage::onTouchBegan(engine::Touch*, engine::Event*) {
    // A block can knock the waiting ball into the goal before its launch: the ball is gone and
    // the shot is over then, launched or not.
    if (!shot_.ball_ready() || shot_.shot_fired() || !ball) return false;
    // A replay plays by itself: the player's own touches do not reach the field.
    if (replay_ && !replaying_touch_) return false;
    shot_.began(*ball);
    return true;
}

void GameScene_Stage::onTouchMoved(engine::Touch* touch, engine::Event*) {
    const engine::Vec2 at = touch->getLocation();
    if (rules_.logTouchMoves && engine::logIsRead()) {
        engine::log("touchPoint_x %f", static_cast<double>(at.x));
        engine::log("touchPoint_y %f", static_cast<double>(at.y));
    }
    if (!ball) return;  // scored during this touch
    shot_.moved(*ball, at);
}

void GameScene_Stage::onTouchEnded(engine::Touch* touch, engine::Event*) {
    if (!ball) return;
    const engine::Vec2 at = touch->getLocation();
    const ShotController::Release release = shot_.ended(*ball, at);
    switch (release.kind) {
        case ShotController::Release::Kind::Nothing:
        case ShotController::Release::Kind::Aimed:
            return;
        case ShotController::Release::Kind::Placed:
            world->createBall(release.body_at, ball);
            shot_made_.start_x = release.start_x;
            shot_made_.placed = frames_since_ready_;
            ball->setOpacity(255);
            return;
        case ShotController::Release::Kind::Launched:
            break;
    }
    world->launchBall(release.impulse);
    shot_made_.release = at;
    shot_made_.launched = frames_since_ready_;
    judge_.launched();
    shot_.launched();
    AudioManager::getAudioInstance()->playSoundEffect("sound/go_0.mp3");
    scheduleOnce([this](float dt) { remove_Node(dt); }, 1.0f, "remove_Node");
}

void GameScene_Stage::onTouchCancelled(engine::Touch*, engine::Event*) { shot_.cancelled(); }

void GameScene_Stage::remove_Node(float) { shot_.removeGoSign(); }
