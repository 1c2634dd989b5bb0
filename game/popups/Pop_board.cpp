/*
 * Lays out a card with a close button and two board buttons, then sorts presses by tag in
 * menuCallback. Only close posts on the channel; the board buttons go straight to the Java bridge,
 * so the popup stays open behind a leaderboard and the player can pick the other one afterwards.
 */
#include "game/popups/Pop_board.h"

#include "engine/menu/Menu.h"
#include "engine/menu/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/services/KeyValueStore.h"
#include "game/bridge/JNI_Source.h"
#include "game/progress/Channels.h"
#include "game/progress/ProgressKeys.h"
#include "game/progress/SavedProgress.h"

#include <string>

Pop_board* Pop_board::create() {
    return engine::makeAutoreleased<Pop_board>();
}

engine::Scene* Pop_board::createScene() {
    return wrapInScene(create());
}

bool Pop_board::init() {
    if (!initFrame("Pop_board")) return false;
    playSound("sound/pop.wav");
    engine::Node* container = addCard(125, TagBase).container;
    addButton(container, makeButton("close", TagClose), {1200.0f, 1462.86f});
    // The two items share one menu so that they can be aligned as a row around a single centre
    // point, instead of each having its own position.
    auto* boards = engine::Menu::create({makeButton("star", TagStar), makeButton("stage", TagStage)});
    boards->alignItemsHorizontallyWithPadding(20.0f);
    boards->setPosition(at(720.0f, 1219.05f));
    container->addChild(boards);

    popIn(container);
    return true;
}

void Pop_board::menuCallback(engine::Ref* sender) {
    auto& store = engine::KeyValueStore::getInstance();
    switch (static_cast<engine::Node*>(sender)->getTag()) {
        case TagClose:
            playSound("sound/button_normal.wav");
            post(Channel::board, CloseCode::Close);
            break;
        case TagStar:
            playSound("sound/button_normal.wav");
            // The figure is read from the store at the moment of the press and submitted before
            // the board is requested, so the request to show it follows the newest total.
            JNI_Source::SubmitStar(SavedProgress::starTotal(store));
            JNI_Source::ShowStarLeaderboards();
            break;
        case TagStage:
            JNI_Source::SubmitStage(SavedProgress::challengeStage(store));
            JNI_Source::ShowStageLeaderboards();
            break;
        default:
            break;
    }
}
