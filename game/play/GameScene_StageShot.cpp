// One shot: the ball drops in, the first touch slides it to its start, the second aims, charges
// and launches it.
#include <algorithm>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/layout/LayoutFile.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "game/audio/AudioManager.h"
#include "game/play/GameScene_Stage.h"
#include "game/play/ShotMath.h"
#include "game/play/StageWorld.h"

namespace {

engine::Node* loopingLayout(const char* path) {
    engine::Node* node = engine::LayoutFile::createNode(path);
    auto* timeline = engine::LayoutFile::createTimeline(path);
    node->runAction(timeline);
    timeline->gotoFrameAndPlay(0, true);
    return node;
}

// The object made ahead, handed over as a create() would (the release pool holds it to the end of
// the frame); the slot is empty afterwards.
template <class T>
T* take(engine::RefPtr<T>& slot) {
    T* object = slot.get();
    object->retain();
    object->autorelease();
    slot = nullptr;
    return object;
}

}  // namespace

void GameScene_Stage::prepareShotNodes() {
    if (!next_select_marker) next_select_marker = engine::Sprite::create("game/select_position.png");
    if (!next_power_gauge) next_power_gauge = engine::Sprite::create("game/power.png");
    if (!next_direction_arrow) next_direction_arrow = engine::Sprite::create("game/direction.png");
    if (!next_go_node) {
        next_go_node = engine::LayoutFile::createNode("game/go.csb");
        next_go_timeline = engine::LayoutFile::createTimeline("game/go.csb");
    }
}

void GameScene_Stage::createBall(float) {
    if (ball_ready) return;
    const float w = win_size.width;
    const float h = win_size.height;

    start_marker = loopingLayout("game/start_position.csb");
    start_marker->setPosition(w / 2, h / 5);
    start_marker->setScale(sx, sy);
    addChild(start_marker, 0);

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
    ball_ready = true;
    if (intro_layer) removeChild(intro_layer, true);
    intro_layer = nullptr;
    intro_node = nullptr;
    intro_label = nullptr;
}

bool GameScene_Stage::onTouchBegan(engine::Touch*, engine::Event*) {
    // A block can knock the waiting ball into the goal before its launch: the ball is gone and
    // the shot is over then, launched or not.
    if (!ball_ready || shot_fired || !ball) return false;
    // A replay plays by itself: the player's own touches do not reach the field.
    if (replay_ && !replaying_touch_) return false;
    const float w = win_size.width;
    const float h = win_size.height;
    if (!position_chosen) {
        touch_started = true;
        // A cancelled slide left its marker under the ball.
        if (!select_marker) {
            engine::Sprite* marker =
                next_select_marker ? take(next_select_marker) : engine::Sprite::create("game/select_position.png");
            marker->setPosition(w / 2, h / 5);
            marker->setScale(sx, sy);
            select_marker = marker;
            addChild(select_marker, 0);
        }
        if (start_marker) removeChild(start_marker, true);
        start_marker = nullptr;
    } else {
        const engine::Vec2 foot{ball->getPositionX(), ball->getContentSize().height * sy / 2 + h / 32};
        power_gauge = next_power_gauge ? take(next_power_gauge) : engine::Sprite::create("game/power.png");
        power_gauge->setAnchorPoint({0.5f, 0.0f});
        power_gauge->setScale(0.0f, 0.0f);
        power_gauge->setPosition(foot);
        addChild(power_gauge, 0);
        direction_arrow =
            next_direction_arrow ? take(next_direction_arrow) : engine::Sprite::create("game/direction.png");
        direction_arrow->setAnchorPoint({0.5f, 0.0f});
        direction_arrow->setScale(sx, sy);
        direction_arrow->setPosition(foot);
        addChild(direction_arrow, 0);
    }
    return true;
}

namespace {

// The ball's centre stays half a drawn ball inside the window.
float clampToWindow(float x, float halfBall, float windowWidth) {
    if (x < halfBall) x = halfBall;
    if (x > windowWidth - halfBall) x = windowWidth - halfBall;
    return x;
}

}  // namespace

void GameScene_Stage::onTouchMoved(engine::Touch* touch, engine::Event*) {
    const engine::Vec2 at = touch->getLocation();
    if (rules_.logTouchMoves) {
        engine::log("touchPoint_x %f", static_cast<double>(at.x));
        engine::log("touchPoint_y %f", static_cast<double>(at.y));
    }
    if (!ball) return;  // scored during this touch
    if (!position_chosen && touch_started) {
        const float x = clampToWindow(at.x, ball->getContentSize().width * sx / 2, win_size.width);
        ball->setPosition(x, ball->getPositionY());
        select_marker->setPosition(x, win_size.height / 5);
    } else if (position_chosen) {
        const engine::Vec2 from = ball->getPosition();
        const engine::Vec2 aim = shot::clampDrag(from, at, win_size);
        direction_arrow->setRotation(shot::arrowRotation(from, aim));
        const float arrowHeight = direction_arrow->getContentSize().height * sy;
        const float p = shot::chargeFactor(from, aim, arrowHeight);
        direction_arrow->setScale(sx, sy * p);
        power_gauge->setScale(sx * p / 4, sy * p / 4);
    }
}

void GameScene_Stage::onTouchEnded(engine::Touch* touch, engine::Event*) {
    if (!touch_started || !ball) return;
    const engine::Vec2 at = touch->getLocation();
    const float h = win_size.height;
    if (!position_chosen) {
        const engine::Size size = ball->getContentSize();
        const float x = clampToWindow(at.x, size.width * sx / 2, win_size.width);
        world->createBall({x, (size.height + 10) / 2 * sy + h / 32}, ball);
        position_chosen = true;
        shot_made_.start_x = x;
        shot_made_.placed = frames_since_ready_;
        ball->setOpacity(255);
        if (select_marker) removeChild(select_marker, true);
        select_marker = nullptr;
        return;
    }

    const float arrowHeight = direction_arrow->getContentSize().height * sy;
    const engine::Vec2 from = ball->getPosition();
    const std::optional<engine::Vec2> impulse =
        shot::launchImpulse(from, shot::clampDrag(from, at, win_size), arrowHeight);
    removeChild(direction_arrow, true);
    removeChild(power_gauge, true);
    direction_arrow = nullptr;
    power_gauge = nullptr;
    // A release on the ball itself gives no direction: keep aiming.
    if (!impulse) return;

    world->launchBall(*impulse);
    shot_made_.release = at;
    shot_made_.launched = frames_since_ready_;
    outcome_ = ShotOutcome::Flying;
    flight_seconds_ = 0;
    if (next_go_node) {
        go_node = take(next_go_node);
        engine::Timeline* timeline = take(next_go_timeline);
        go_node->runAction(timeline);
        timeline->gotoFrameAndPlay(0, true);
    } else {
        go_node = loopingLayout("game/go.csb");
    }
    go_node->setPosition(win_size.width / 2, h / 3);
    go_node->setScale(sx, sy);
    addChild(go_node, 0);
    AudioManager::getAudioInstance()->playSoundEffect("sound/go_0.mp3");
    scheduleOnce([this](float dt) { remove_Node(dt); }, 1.0f, "remove_Node");
    shot_fired = true;
}

void GameScene_Stage::onTouchCancelled(engine::Touch*, engine::Event*) {
    // A slide leaves the ball where it is, not yet fixed; an aim is dropped without a launch.
    if (direction_arrow) removeChild(direction_arrow, true);
    if (power_gauge) removeChild(power_gauge, true);
    direction_arrow = nullptr;
    power_gauge = nullptr;
}

void GameScene_Stage::remove_Node(float) {
    if (go_node) removeChild(go_node, true);
    go_node = nullptr;
}

void GameScene_Stage::re_init() {
    if (ball) removeChild(ball, true);
    ball = nullptr;
    world->destroyBall();
    init_state();
    schedule([this](float dt) { tick(dt); }, "tick");
}
