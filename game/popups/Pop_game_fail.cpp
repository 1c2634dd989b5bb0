/*
 * One class serves two cards, and challenge_count decides which: createScene stores it, init picks
 * the layout from it, and menuCallback reads it again to tell continue from retry. The mode
 * function returns its background size, from which init places the main and stage buttons. Presses
 * leave as codes on the fail channel, and the receiver of those codes carries out the choice. In
 * continue mode a delayed action takes the lost star away after the card has opened.
 */
#include "game/popups/Pop_game_fail.h"

#include "engine/actions/Actions.h"
#include "engine/layout/LayoutFile.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/KeyValueStore.h"
#include "game/progress/Channels.h"
#include "game/progress/ProgressKeys.h"
#include "game/progress/SavedProgress.h"

int challenge_count = 0;

namespace {
const char* const kStarMinus = "star_minus1.csb";
constexpr float kStarY = 1350.0f;
constexpr float kStarX[3] = {491.0f, 726.0f, 957.0f};
}  // namespace

Pop_game_fail* Pop_game_fail::create() {
    return engine::makeAutoreleased<Pop_game_fail>();
}

engine::Scene* Pop_game_fail::createScene(int stars) {
    // Must be set before create(), because init takes no arguments and reads the count from here.
    challenge_count = stars;
    return wrapInScene(create());
}

bool Pop_game_fail::init() {
    if (!initFrame("Pop_game_fail")) return false;
    if (challenge_count == 0) addDimming(125);
    addBaseButton(this, TagBase);

    const engine::Size card = challenge_count > 0 ? initContinueMode() : initFailedMode();
    // The offsets follow the card picture: for a card of 1000 by 600 the two buttons stand at x
    // 470 and 970, both at y 880.
    addButton(this, makeButton("main", TagMain), {720.0f - card.width / 4.0f, 1280.0f - card.height / 1.5f});
    addButton(this, makeButton("stage", TagStage), {720.0f + card.width / 4.0f, 1280.0f - card.height / 1.5f});

    growDown();
    return true;
}

engine::Size Pop_game_fail::initContinueMode() {
    playSound("sound/fail_1.wav");
    auto* background = addPicture(this, "con_background.png", {720.0f, 1280.0f});
    addButton(this, makeButton("continue", TagContinue), {720.0f, 1098.71f});

    // The stars the player had before this loss; the last of them is the one being lost.
    if (challenge_count != 1 && challenge_count != 2) return background->getContentSize();
    // With 2 stars left, pictures stand at x 491 and 726 and the lost star at 957; with 1 left, at
    // 491 and 726. The check above keeps the index within the three positions, and other counts
    // get the card and button without stars.
    for (int i = 0; i < challenge_count; ++i) addPicture(this, "star.png", {kStarX[i], kStarY});
    const engine::Vec2 lostAt(kStarX[challenge_count], kStarY);
    lost_star = addPicture(this, "star.png", lostAt);

    star_minus = engine::LayoutFile::createNode(folder() + kStarMinus);
    star_minus->setPosition(at(lostAt.x, lostAt.y));
    star_minus->setScale(sx, sy);
    // Hidden until loseStar shows it, so the minus sign does not appear over a star that is still
    // whole.
    star_minus->setOpacity(0);
    addChild(star_minus, 1);
    // The star goes at 0.5 s, the minus node stays visible until 1.5 s and has faded out by 2.0 s.
    // The node runs the sequence as a child of this popup, so the captured this is still valid
    // when loseStar is called.
    star_minus->runAction(engine::Sequence::create({engine::DelayTime::create(0.5f),
                                                    engine::CallFunc::create([this] { loseStar(); }),
                                                    engine::DelayTime::create(1.0f), engine::FadeOut::create(0.5f)}));
    return background->getContentSize();
}

void Pop_game_fail::loseStar() {
    // Removing the star can free it, so the pointer is cleared at once and must not be used after
    // this step.
    lost_star->removeFromParentAndCleanup(true);
    lost_star = nullptr;
    playSound("sound/minus.wav");
    star_minus->setOpacity(255);
    // Run on the popup itself: the timeline finds the star-minus node's parts by name below it.
    playTimeline(this, folder() + kStarMinus);
}

engine::Size Pop_game_fail::initFailedMode() {
    auto* background = addPicture(this, "background.png", {720.0f, 1280.0f});
    addButton(this, makeButton("retry", TagRetry), {720.0f, 1098.71f});
    auto* failure = addPicture(this, "fail.png", {720.0f, 1347.37f});
    failure->setOpacity(0);
    // The picture starts at opacity 0 so that the fade has something to raise over its two
    // seconds.
    failure->runAction(engine::FadeIn::create(2.0f));
    playSound("sound/fail_3.mp3");
    return background->getContentSize();
}

void Pop_game_fail::onRetry() {
    playSound("sound/button_normal.wav");
    auto& store = engine::KeyValueStore::getInstance();
    const int stage = SavedProgress::currentStage(store);
    // The best result saved for the stage decides the price: 3 stars make the retry free whatever
    // the ball count. Otherwise one ball is enough to go on, and with 0 balls the offer is
    // requested instead.
    if (SavedProgress::stars(store, stage) == 3) {
        post(Channel::fail, FailCode::RetryFree);
    } else if (SavedProgress::balls(store) > 0) {
        // Only the label is shown here; the saved ball count is not changed by this method.
        showBallChange('-', 1);
        post(Channel::fail, FailCode::RetryPaid);
    } else {
        post(Channel::fail, FailCode::OfferBalls);
    }
}

void Pop_game_fail::menuCallback(engine::Ref* sender) {
    switch (static_cast<engine::Node*>(sender)->getTag()) {
        // TagRetry has the same value as TagContinue, so both buttons arrive in this case and the
        // star count tells them apart. Giving them different values would need a case of its own
        // for retry.
        case TagContinue:
            if (challenge_count > 0) {
                playSound("sound/button_normal.wav");
                post(Channel::fail, FailCode::Continue);
            } else {
                onRetry();
            }
            break;
        case TagMain:
            playSound("sound/button_normal.wav");
            leaveAndPost(Channel::fail, FailCode::Menu);
            break;
        case TagStage:
            playSound("sound/button_normal.wav");
            leaveAndPost(Channel::fail, FailCode::StageList);
            break;
        default:
            break;
    }
}
