/*
 * Shows the fixed gift kGift on the card at once and flies the same amount towards the counter a
 * second later. Nothing is credited here, so opening the popup again would not add balls.
 */
#include "game/popups/Pop_todayball.h"

#include "engine/scene/Scene.h"
#include "game/progress/Channels.h"

#include <string>

Pop_todayball* Pop_todayball::create() {
    return engine::makeAutoreleased<Pop_todayball>();
}

engine::Scene* Pop_todayball::createScene() {
    return wrapInScene(create());
}

bool Pop_todayball::init() {
    if (!initFrame("Pop_todayball")) return false;
    playSound("sound/success_2.mp3");
    engine::Node* container = addCard(125, TagBase).container;
    addButton(container, makeButton("ok", TagOk), {720.0f, 1053.50f});
    // Uses the same constant as the rising label, so the two figures cannot differ.
    addAmountLabel(container, {929.03f, 1361.70f}, 3.0f, engine::Color3B{255, 255, 0}, kGift);

    dropIn(container);
    scheduleOnce([this](float dt) { add_ball(dt); }, 1.0f, "add_ball");
    return true;
}

void Pop_todayball::add_ball(float) {
    // The refresh goes out here rather than in init, so the request to update the counter comes
    // together with the rising label.
    post(Channel::todayball, RewardCode::RefreshBalls);
    showBallChange('+', kGift);
}

void Pop_todayball::menuCallback(engine::Ref* sender) {
    if (static_cast<engine::Node*>(sender)->getTag() != TagOk) return;
    playSound("sound/button_normal.wav");
    post(Channel::todayball, RewardCode::Ok);
}
