#include "game/play/ShotController.h"

#include "engine/layout/LayoutFile.h"
#include "game/play/ShotMath.h"

namespace {

// `node` (made from the layout at `path`, or none to make one) playing the layout's timeline
// from its start. A node shown before looks as a new one would: the timeline sets again all it
// animates, and nothing else changes the node's parts.
engine::Node* loopingLayout(const char* path, engine::Node* node = nullptr) {
    if (!node) node = engine::LayoutFile::createNode(path);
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

// A marker, arrow or gauge taken off the layer is kept for the next time one shows, instead of
// being freed with the frame and made again. What the touches turn is turned back, so it shows
// as a new one would; the rest is set again by whoever shows it.
void keepForNext(engine::RefPtr<engine::Sprite>& slot, engine::Sprite* sprite) {
    if (slot) return;
    sprite->setRotation(0.0f);
    slot = sprite;
}

// The ball's centre stays half a drawn ball inside the window.
float clampToWindow(float x, float halfBall, float windowWidth) {
    if (x < halfBall) x = halfBall;
    if (x > windowWidth - halfBall) x = windowWidth - halfBall;
    return x;
}

}  // namespace

void ShotController::reset() {
    ball_ready_ = false;
    touch_started_ = false;
    position_chosen_ = false;
    shot_fired_ = false;
    prepareNodes();
}

void ShotController::prepareNodes() {
    if (!next_select_marker_) next_select_marker_ = engine::Sprite::create("game/select_position.png");
    if (!next_power_gauge_) next_power_gauge_ = engine::Sprite::create("game/power.png");
    if (!next_direction_arrow_) next_direction_arrow_ = engine::Sprite::create("game/direction.png");
    if (!next_go_node_) {
        next_go_node_ = engine::LayoutFile::createNode("game/go.csb");
        next_go_timeline_ = engine::LayoutFile::createTimeline("game/go.csb");
    }
}

void ShotController::showStartHint() {
    start_marker_ = loopingLayout("game/start_position.csb", next_start_marker_ ? take(next_start_marker_) : nullptr);
    start_marker_->setPosition(setup_.window.width / 2, setup_.window.height / 5);
    start_marker_->setScale(setup_.sx, setup_.sy);
    setup_.layer->addChild(start_marker_, 0);
}

void ShotController::began(const engine::Sprite& ball) {
    const float w = setup_.window.width;
    const float h = setup_.window.height;
    const float sx = setup_.sx;
    const float sy = setup_.sy;
    if (!position_chosen_) {
        touch_started_ = true;
        // A cancelled slide left its marker under the ball.
        if (!select_marker_) {
            engine::Sprite* marker =
                next_select_marker_ ? take(next_select_marker_) : engine::Sprite::create("game/select_position.png");
            marker->setPosition(w / 2, h / 5);
            marker->setScale(sx, sy);
            select_marker_ = marker;
            setup_.layer->addChild(select_marker_, 0);
        }
        if (start_marker_) {
            // Kept for the next shot's hint, like the markers below (its timeline goes with the
            // removal's cleanup).
            if (!next_start_marker_) next_start_marker_ = start_marker_;
            setup_.layer->removeChild(start_marker_, true);
        }
        start_marker_ = nullptr;
        return;
    }
    const engine::Vec2 foot{ball.getPositionX(), ball.getContentSize().height * sy / 2 + h / 32};
    power_gauge_ = next_power_gauge_ ? take(next_power_gauge_) : engine::Sprite::create("game/power.png");
    power_gauge_->setAnchorPoint({0.5f, 0.0f});
    power_gauge_->setScale(0.0f, 0.0f);
    power_gauge_->setPosition(foot);
    setup_.layer->addChild(power_gauge_, 0);
    direction_arrow_ =
        next_direction_arrow_ ? take(next_direction_arrow_) : engine::Sprite::create("game/direction.png");
    direction_arrow_->setAnchorPoint({0.5f, 0.0f});
    direction_arrow_->setScale(sx, sy);
    direction_arrow_->setPosition(foot);
    setup_.layer->addChild(direction_arrow_, 0);
}

void ShotController::moved(engine::Sprite& ball, engine::Vec2 at) {
    const float sx = setup_.sx;
    const float sy = setup_.sy;
    if (!position_chosen_ && touch_started_) {
        const float x = clampToWindow(at.x, ball.getContentSize().width * sx / 2, setup_.window.width);
        ball.setPosition(x, ball.getPositionY());
        select_marker_->setPosition(x, setup_.window.height / 5);
    } else if (position_chosen_) {
        const engine::Vec2 from = ball.getPosition();
        const engine::Vec2 aim = shot::clampDrag(from, at, setup_.window);
        direction_arrow_->setRotation(shot::arrowRotation(from, aim));
        const float arrowHeight = direction_arrow_->getContentSize().height * sy;
        const float p = shot::chargeFactor(from, aim, arrowHeight);
        direction_arrow_->setScale(sx, sy * p);
        power_gauge_->setScale(sx * p / 4, sy * p / 4);
    }
}

ShotController::Release ShotController::ended(const engine::Sprite& ball, engine::Vec2 at) {
    Release release;
    if (!touch_started_) return release;
    const float sy = setup_.sy;
    const float h = setup_.window.height;
    if (!position_chosen_) {
        const engine::Size size = ball.getContentSize();
        release.kind = Release::Kind::Placed;
        release.start_x = clampToWindow(at.x, size.width * setup_.sx / 2, setup_.window.width);
        release.body_at = {release.start_x, (size.height + 10) / 2 * sy + h / 32};
        position_chosen_ = true;
        if (select_marker_) {
            keepForNext(next_select_marker_, select_marker_);
            setup_.layer->removeChild(select_marker_, true);
        }
        select_marker_ = nullptr;
        return release;
    }

    const float arrowHeight = direction_arrow_->getContentSize().height * sy;
    const engine::Vec2 from = ball.getPosition();
    const std::optional<engine::Vec2> impulse =
        shot::launchImpulse(from, shot::clampDrag(from, at, setup_.window), arrowHeight);
    removeAim();
    // A release on the ball itself gives no direction: keep aiming.
    release.kind = impulse ? Release::Kind::Launched : Release::Kind::Aimed;
    if (impulse) release.impulse = *impulse;
    return release;
}

void ShotController::cancelled() { removeAim(); }

void ShotController::removeAim() {
    if (direction_arrow_) {
        keepForNext(next_direction_arrow_, direction_arrow_);
        setup_.layer->removeChild(direction_arrow_, true);
    }
    if (power_gauge_) {
        keepForNext(next_power_gauge_, power_gauge_);
        setup_.layer->removeChild(power_gauge_, true);
    }
    direction_arrow_ = nullptr;
    power_gauge_ = nullptr;
}

void ShotController::launched() {
    if (next_go_node_) {
        go_node_ = take(next_go_node_);
        engine::Timeline* timeline = take(next_go_timeline_);
        go_node_->runAction(timeline);
        timeline->gotoFrameAndPlay(0, true);
    } else {
        go_node_ = loopingLayout("game/go.csb");
    }
    go_node_->setPosition(setup_.window.width / 2, setup_.window.height / 3);
    go_node_->setScale(setup_.sx, setup_.sy);
    setup_.layer->addChild(go_node_, 0);
    shot_fired_ = true;
}

void ShotController::removeGoSign() {
    if (go_node_) setup_.layer->removeChild(go_node_, true);
    go_node_ = nullptr;
}

void ShotController::stopDecorations() {
    for (engine::Node* node : {start_marker_, go_node_}) {
        if (node && node->getNumberOfRunningActions() > 0) node->stopAllActions();
    }
}
