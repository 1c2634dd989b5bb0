/*
 * Works out from the saved mission flags which reward to announce, since no argument tells it. The
 * init method finds the card and keeps its figure in reward_count; add_ball uses that figure a
 * second later. The flags must therefore be saved before the popup is created.
 */
#include "game/popups/Pop_mission.h"

#include "engine/scene/Scene.h"
#include "engine/services/KeyValueStore.h"
#include "game/progress/Channels.h"
#include "game/progress/ProgressKeys.h"

#include <string>

namespace {

// The thresholds are paid in increasing order, so the highest one paid is the one just paid.
struct MissionCard {
    int threshold;
    int rewardShown;
};
// The order matters, highest threshold first, because the search stops at the first paid one. With
// 30, 60 and 90 paid, it passes 180, 150 and 120 and shows star_90.png with a reward of 5.
constexpr MissionCard kCards[] = {{180, 20}, {150, 10}, {120, 10}, {90, 5}, {60, 5}, {30, 5}};
}  // namespace

Pop_mission* Pop_mission::create() {
    return engine::makeAutoreleased<Pop_mission>();
}

engine::Scene* Pop_mission::createScene() {
    return wrapInScene(create());
}

bool Pop_mission::init() {
    if (!initFrame("Pop_mission")) return false;
    playSound("sound/success_2.mp3");
    engine::Node* container = addCard(125, TagBase).container;
    addButton(container, makeButton("ok", TagOk), {720.0f, 1098.71f});

    const auto& store = engine::KeyValueStore::getInstance();
    for (const MissionCard& card : kCards) {
        // If no mission is paid, the loop ends without a picture and reward_count keeps its 0.
        if (!store.getBool(ProgressKey::mission(card.threshold))) continue;
        addPicture(container, "star_" + std::to_string(card.threshold) + ".png", {1043.48f, 1523.81f});
        reward_count = card.rewardShown;
        break;
    }

    dropIn(container);
    scheduleOnce([this](float dt) { add_ball(dt); }, 1.0f, "add_ball");
    return true;
}

void Pop_mission::add_ball(float) {
    post(Channel::mission, RewardCode::RefreshBalls);
    playLayout(this, "mission.csb", {411.43f, 1600.0f}, 1.0f, 1);
    showBallChange('+', reward_count);
}

void Pop_mission::menuCallback(engine::Ref* sender) {
    if (static_cast<engine::Node*>(sender)->getTag() != TagOk) return;
    playSound("sound/button_normal.wav");
    post(Channel::mission, RewardCode::Ok);
}
