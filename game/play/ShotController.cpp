#include "game/play/ShotController.h"

#include "engine/layout/LayoutFile.h"
#include "game/play/ShotMath.h"

#include <utility>

namespace {

// `node` (made from the layout at `path`, or none to make one) playing `timeline` (the layout's,
// made now if none is given) from its start. A node and timeline shown before look as new ones
// would: the timeline sets again all it animates, and nothing else changes the node's parts.
struct Looping {
    engine::Node* node;
    engine::Timeline* timeline;
};
Looping loopingLayout(const char* path, engine::Node* node = nullptr, engine::Timeline* timeline = nullptr) {
    if (!node) node = engine::LayoutFile::createNode(path);
    if (!timeline) timeline = engine::LayoutFile::createTimeline(path);
    node->runAction(timeline);
    timeline->gotoFrameAndPlay(0, true);
    return {node, timeline};
}

// The sprite made ahead (the slot is empty afterwards), or a new one; held here until the layer
// takes it, so it needs no trip through the release pool.
engine::RefPtr<engine::Sprite> madeAhead(engine::RefPtr<engine::Sprite>& slot, const char* picture) {
    if (slot) return std::move(slot);
    return engine::Sprite::create(picture);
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
    const engine::RefPtr<engine::Node> kept = std::move(next_start_marker_);
    const engine::RefPtr<engine::Timeline> keptTimeline = std::move(next_start_timeline_);
    const Looping hint = loopingLayout("game/start_position.csb", kept.get(), keptTimeline.get());
    start_marker_ = hint.node;
    start_timeline_ = hint.timeline;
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
            const engine::RefPtr<engine::Sprite> marker = madeAhead(next_select_marker_, "game/select_position.png");
            marker->setPosition(w / 2, h / 5);
            marker->setScale(sx, sy);
            select_marker_ = marker.get();
            setup_.layer->addChild(select_marker_, 0);
        }
        if (start_marker_) {
            // Kept for the next shot's hint with its timeline, which the removal's cleanup stops,
            // like the markers below.
            if (!next_start_marker_) {
                next_start_marker_ = start_marker_;
                next_start_timeline_ = start_timeline_;
            }
            setup_.layer->removeChild(start_marker_, true);
        }
        start_marker_ = nullptr;
        start_timeline_ = nullptr;
        return;
    }
    const engine::Vec2 foot{ball.getPositionX(), ball.getContentSize().height * sy / 2 + h / 32};
    const engine::RefPtr<engine::Sprite> gauge = madeAhead(next_power_gauge_, "game/power.png");
    power_gauge_ = gauge.get();
    power_gauge_->setAnchorPoint({0.5f, 0.0f});
    power_gauge_->setScale(0.0f, 0.0f);
    power_gauge_->setPosition(foot);
    setup_.layer->addChild(power_gauge_, 0);
    const engine::RefPtr<engine::Sprite> arrow = madeAhead(next_direction_arrow_, "game/direction.png");
    direction_arrow_ = arrow.get();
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
    // Held here until the layer and the action manager take them.
    const engine::RefPtr<engine::Node> node = std::move(next_go_node_);
    const engine::RefPtr<engine::Timeline> timeline = std::move(next_go_timeline_);
    go_node_ = loopingLayout("game/go.csb", node.get(), timeline.get()).node;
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
