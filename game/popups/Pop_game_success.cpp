/*
 * Settles the result before showing it: init records the stars and any bonus ball, then builds the
 * card, and create_star announces the bonus and plays the star animation a second later. The
 * member ball_bonus carries the outcome from the first step to the second, so the saved data does
 * not depend on the player waiting for the animation. Button presses become codes on the success
 * channel, and onNext picks among three of them from the saved stars and balls.
 */
#include "game/popups/Pop_game_success.h"

#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/KeyValueStore.h"
#include "game/progress/Channels.h"
#include "game/progress/ProgressKeys.h"
#include "game/progress/Rewards.h"
#include "game/progress/SavedProgress.h"
#include "game/popups/TextButton.h"
#include "game/replay/ShotSharing.h"

int success_count = 0;

Pop_game_success* Pop_game_success::create() {
    return engine::makeAutoreleased<Pop_game_success>();
}

engine::Scene* Pop_game_success::createScene(int stars) {
    // Must be set before create(), since init saves the result from this value and create_star
    // later selects the animation by it.
    success_count = stars;
    return wrapInScene(create());
}

bool Pop_game_success::init() {
    if (!initFrame("Pop_game_success")) return false;
    playSound("sound/success_2.mp3");
    // Cleared before recordBestStars, which sets it only when this clear earns the ball.
    ball_bonus = false;
    recordBestStars();

    const Card frame = addCard(125, TagBase);
    engine::Node* container = frame.container;
    const engine::Size card = frame.background->getContentSize();
    addButton(container, makeButton("next", TagNext), {720.0f, 1098.71f});
    // Main and stage are placed from the card's size: a card of 1200 by 900 puts them at x 420 and
    // 1020, y 680.
    addButton(container, makeButton("main", TagMain), {720.0f - card.width / 4.0f, 1280.0f - card.height / 1.5f});
    addButton(container, makeButton("stage", TagStage), {720.0f + card.width / 4.0f, 1280.0f - card.height / 1.5f});
    // Words, not a picture: the one button the card's art does not draw.
    TextButton* watch = TextButton::create("fonts/basic.fnt", "watch again", [this](engine::Ref* sender) { menuCallback(sender); });
    watch->setScale(1.3f * sx, 1.3f * sy);
    watch->setTag(TagWatch);
    // With sharing available the two text buttons stand side by side; without it, watch takes the
    // middle alone and no share button is created.
    if (replay::shotSharing()) {
        TextButton* share = TextButton::create("fonts/basic.fnt", "share", [this](engine::Ref* sender) { menuCallback(sender); });
        share->setScale(1.3f * sx, 1.3f * sy);
        share->setTag(TagShare);
        addButton(container, watch, {560.0f, 958.0f});
        addButton(container, share, {930.0f, 958.0f});
    } else {
        addButton(container, watch, {720.0f, 958.0f});
    }

    dropIn(container);
    playLayout(this, "success.csb", {720.0f, 1347.37f}, 1.6f, 1);
    scheduleOnce([this](float dt) { create_star(dt); }, 1.0f, "create_star");
    return true;
}

// Only a better result is written; a three-star clear pays its bonus ball once per stage.
void Pop_game_success::recordBestStars() {
    // A count outside 1 to 3 leaves the store untouched, so it can neither overwrite a saved
    // result nor pay a ball.
    if (success_count < 1 || success_count > 3) return;
    auto& store = engine::KeyValueStore::getInstance();
    const int stage = SavedProgress::currentStage(store);
    // Equal results stop here too, which is what limits the bonus: going from 1 saved star to 3
    // writes 3 and pays, and the next three-star clear finds 3 >= 3 and returns.
    if (SavedProgress::stars(store, stage) >= success_count) return;
    store.setInteger(ProgressKey::star(stage), success_count);
    if (success_count == 3) {
        ball_bonus = true;
        creditBalls(store, 1);
    }
    // Flushed after both the star record and the credit, so one write-out follows the two changes.
    store.flush();
}

void Pop_game_success::create_star(float) {
    // The ball was already credited during init; this only shows it and tells the observer.
    if (ball_bonus) {
        showBallChange('+', 1);
        post(Channel::success, SuccessCode::BonusBall);
    }
    const char* animation = nullptr;
    switch (success_count) {
        case 3: animation = "star3.csb"; break;
        case 2: animation = "star2.csb"; break;
        case 1: animation = "star1.csb"; break;
        // An unexpected count has no animation, and returning here keeps the null name from
        // reaching playLayout.
        default: return;
    }
    playLayout(this, animation, {720.0f, 1600.0f}, 1.0f, 1);
}

void Pop_game_success::onNext() {
    playSound("sound/button_normal.wav");
    auto& store = engine::KeyValueStore::getInstance();
    const int stage = SavedProgress::currentStage(store);
    // The price depends on the stage being entered, not the one just cleared: after stage 7 the
    // stars of stage 8 are checked. Three stars there make it free; otherwise at least one ball is
    // needed, and 0 balls leads to the offer.
    if (SavedProgress::stars(store, stage + 1) >= 3) {
        post(Channel::success, SuccessCode::NextFree);
    } else if (SavedProgress::balls(store) > 0) {
        // Shows the cost only; the saved ball count is not reduced in this method.
        showBallChange('-', 1);
        post(Channel::success, SuccessCode::NextPaid);
    } else {
        post(Channel::success, SuccessCode::OfferBalls);
    }
}

void Pop_game_success::menuCallback(engine::Ref* sender) {
    switch (static_cast<engine::Node*>(sender)->getTag()) {
        case TagNext:
            onNext();
            break;
        case TagMain:
            playSound("sound/button_normal.wav");
            leaveAndPost(Channel::success, SuccessCode::Menu);
            break;
        case TagStage:
            playSound("sound/button_normal.wav");
            leaveAndPost(Channel::success, SuccessCode::StageList);
            break;
        case TagWatch:
            playSound("sound/button_normal.wav");
            // Watching again and sharing are only requested here, by a plain post; the observer
            // does the work.
            post(Channel::success, SuccessCode::WatchAgain);
            break;
        case TagShare:
            playSound("sound/button_normal.wav");
            post(Channel::success, SuccessCode::Share);
            break;
        default:
            break;
    }
}
