/*
 * Shows the amount held in the static reward, then announces it one second later through a
 * scheduled call. The balls are not credited here; the posts only tell the observer to refresh its
 * counter or that OK was pressed.
 */
#include "game/popups/Pop_add_ball_check.h"

#include "engine/scene/Scene.h"
#include "game/progress/Channels.h"

#include <string>

int Pop_add_ball_check::reward = 0;

Pop_add_ball_check* Pop_add_ball_check::create() {
    return engine::makeAutoreleased<Pop_add_ball_check>();
}

engine::Scene* Pop_add_ball_check::createScene() {
    return wrapInScene(create());
}

bool Pop_add_ball_check::init() {
    if (!initFrame("Pop_add_ball_check")) return false;
    playSound("sound/pop_check.wav");
    engine::Node* container = addCard(80, TagBase).container;
    addButton(container, makeButton("ok", TagOk), {720.0f, 1098.71f});

    // The amount is read while the popup is being built, so reward must be set before create()
    // runs.
    addAmountLabel(container, {905.66f, 1438.20f}, 3.0f, engine::Color3B{255, 0, 0}, reward);

    popIn(container);
    scheduleOnce([this](float dt) { set_ballamount(dt); }, 1.0f, "set_ballamount");
    return true;
}

void Pop_add_ball_check::set_ballamount(float) {
    showBallChange('+', reward);
    post(Channel::addballcheck, OfferResultCode::RefreshBalls);
}

void Pop_add_ball_check::menuCallback(engine::Ref* sender) {
    // Senders with another tag are ignored, so only OK posts the closing code.
    if (static_cast<engine::Node*>(sender)->getTag() != TagOk) return;
    playSound("sound/button_normal.wav");
    post(Channel::addballcheck, OfferResultCode::Nothing);
}
