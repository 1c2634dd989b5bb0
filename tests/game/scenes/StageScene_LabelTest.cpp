/*
 * Checks a ten-stage page of the stage list against progress written straight into the store. The
 * page tests save a challenge stage and stars, build the page, flatten its node tree into a
 * PageFacts and compare that with the expected text and button tags. The entry tests press one
 * stage button through its callback, then look at the store file, the ball notification, the scene
 * transition and the sounds asked for. Progress has to be in the store before createScene, since
 * the page is built from it.
 */
#include "game/scenes/StageScene_Label.h"

#include "SceneFixture.h"
#include "engine/menu/Menu.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "game/audio/AudioManager.h"
#include "game/progress/Channels.h"
#include "game/progress/ProgressKeys.h"

#include <set>

namespace {

// What a page shows, in the order it was made: one word per labelled stage, its number, "+"
// for a cleared mark and the digit of its star picture ("1+3 2+ 3").
struct PageFacts {
    std::string stages;
    std::set<int> enabled;    // tags of the enabled buttons
    std::set<int> allTags;
    std::set<std::string> buttonPictures;
    // Set by the "stage/soon.png" sprite, which adds nothing to the stages text.
    bool comingSoon = false;
};

// Walks the page's direct children in order. A label starts a new word, and a mark or star sprite
// is appended to the latest word, so the text comes out right only if the page adds a stage's
// number before its mark and star.
PageFacts readPage(engine::Node* pageScene) {
    PageFacts facts;
    engine::Node* page = pageScene->getChildren().at(0);
    for (engine::Node* child : page->getChildren()) {
        if (auto* menu = dynamic_cast<engine::Menu*>(child)) {
            for (engine::Node* node : menu->getChildren()) {
                auto* item = dynamic_cast<engine::MenuItemImage*>(node);
                facts.allTags.insert(item->getTag());
                if (item->isEnabled()) facts.enabled.insert(item->getTag());
                facts.buttonPictures.insert(item->getCurrentPicture());
            }
        } else if (auto* label = dynamic_cast<engine::Label*>(child)) {
            if (!facts.stages.empty()) facts.stages += ' ';
            facts.stages += label->getString();
        } else if (auto* sprite = dynamic_cast<engine::Sprite*>(child)) {
            const std::string& picture = sprite->getPicturePath();
            // The prefix "stage/star_" is 11 characters long, so picture[11] is the digit after
            // it: "stage/star_3.png" appends 3.
            if (picture == "stage/clear.png") facts.stages += '+';
            else if (picture == "stage/soon.png") facts.comingSoon = true;
            else if (picture.rfind("stage/star_", 0) == 0) facts.stages += picture[11];
        }
    }
    return facts;
}

// Both ends are included: range(10, 15) holds six tags. A last below first gives an empty set.
std::set<int> range(int first, int last) {
    std::set<int> tags;
    for (int tag = first; tag <= last; ++tag) tags.insert(tag);
    return tags;
}

struct PageCase {
    // The newest unlocked stage. On its page the buttons up to and including it are enabled, and
    // it shows a number without a mark.
    int challengeStage;
    int page;
    std::string stages;
    std::set<int> enabled;
};

class StagePageTest : public SceneTest, public ::testing::WithParamInterface<PageCase> {};

}  // namespace

// Best stars saved for the stages before 25; stage 14 was cleared but the game closed before the
// success popup saved its stars, so it shows a mark without stars.
TEST_P(StagePageTest, ShowsNumbersMarksStarsAndLocks) {
    const PageCase& c = GetParam();
    const int stars[] = {3, 2, 1, 3, 0, 1, 2, 3, 3, 2, 1, 1, 2, 2, 3};
    // Stars are saved for stages 10 to 24 in all cases, even past the challenge stage. With
    // challenge stage 10 the page must still show "1" and not "1+3".
    for (int i = 0; i < 15; ++i) store().setInteger(ProgressKey::star(10 + i), stars[i]);
    store().setInteger(ProgressKey::challenge_stage, c.challengeStage);

    PageFacts facts = readPage(StageScene_Label::createScene(c.page));

    EXPECT_EQ(facts.stages, c.stages);
    EXPECT_EQ(facts.enabled, c.enabled);
    // Locked stages keep their buttons and tags: page 2 has tags 20 to 29 even when 25 is the
    // newest unlocked.
    EXPECT_EQ(facts.allTags, range(10 * c.page, 10 * c.page + 9));
    EXPECT_FALSE(facts.comingSoon);
}

INSTANTIATE_TEST_SUITE_P(
    ChallengeStages, StagePageTest,
    ::testing::Values(PageCase{10, 1, "1", range(10, 10)},
                      PageCase{15, 1, "1+3 2+2 3+1 4+3 5+ 6", range(10, 15)},
                      PageCase{19, 1, "1+3 2+2 3+1 4+3 5+ 6+1 7+2 8+3 9+3 10", range(10, 19)},
                      PageCase{25, 1, "1+3 2+2 3+1 4+3 5+ 6+1 7+2 8+3 9+3 10+2", range(10, 19)},
                      PageCase{25, 2, "1+1 2+1 3+2 4+2 5+3 6", range(20, 25)},
                      PageCase{25, 3, "", {}}));

TEST_F(SceneTest, ComingSoonPageHasTenLockedButtonsAndTheSoonPicture) {
    // The value equals the first tag of page 7, yet button 70 must stay locked, unlike the
    // challenge stage on the other pages.
    store().setInteger(ProgressKey::challenge_stage, 70);

    PageFacts facts = readPage(StageScene_Label::createScene(7));

    EXPECT_EQ(facts.stages, "");
    EXPECT_TRUE(facts.enabled.empty());
    EXPECT_EQ(facts.allTags, range(70, 79));
    EXPECT_TRUE(facts.comingSoon);
    // Locked buttons show the page's third picture.
    EXPECT_EQ(facts.buttonPictures, std::set<std::string>{"stage/72.png"});
}

namespace {

// Entry is free with 3 stars. With fewer it costs one ball, and with no ball left the stage stays
// closed and balls are offered.
struct EntryCase {
    int stars;
    int balls;
    int ballsAfter;
    bool offered;  // "send_ball" "1" instead of entering
};

class StageEntryTest : public SceneTest, public ::testing::WithParamInterface<EntryCase> {};

}  // namespace

TEST_P(StageEntryTest, ChargesTheEntryCostOrAsksForBalls) {
    const EntryCase& c = GetParam();
    store().setInteger(ProgressKey::challenge_stage, 15);
    store().setInteger(ProgressKey::star(12), c.stars);
    store().setInteger(ProgressKey::ball, c.balls);
    // Puts the starting balls and stars in the file, which is read back after the press.
    store().flush();
    AudioManager::getAudioInstance()->setisSoundOn(true);
    int sendBall = 0;
    auto* observer = engine::RefString::create("observer");
    // The lambda writes to a local variable, so the observer is removed right after the press. The
    // notification therefore has to arrive during the callback itself.
    engine::NotificationCenter::getInstance().addObserver(
        observer, [&](engine::Ref* payload) { sendBall = static_cast<engine::RefString*>(payload)->intValue(); },
        Channel::send_ball);

    engine::Scene* pageScene = StageScene_Label::createScene(1);
    run(pageScene);
    auto* page = static_cast<StageScene_Label*>(pageScene->getChildren().at(0));
    engine::Node* button = nullptr;
    for (engine::Node* child : page->getChildren())
        if (auto* menu = dynamic_cast<engine::Menu*>(child))
            if (engine::Node* found = menu->getChildByTag(12)) button = found;
    ASSERT_NE(button, nullptr);
    // Discards sounds requested while the page was built, so the last check sees those from the
    // press onwards.
    audio().takeRequests();
    page->btn_stage_Callback(button);
    engine::NotificationCenter::getInstance().removeAllObservers(observer);

    // What the store file holds: the stage is written and committed before the cost is decided.
    engine::KeyValueStore saved;
    // A second store on the same file sees what was committed, not what the shared store holds in
    // memory.
    saved.setFilePath(store().getFilePath());
    EXPECT_EQ(saved.getInteger(ProgressKey::current_stage), 12);
    EXPECT_EQ(saved.getInteger(ProgressKey::ball), c.ballsAfter);
    EXPECT_EQ(sendBall, c.offered ? 1 : 0);
    advance(0.1f);  // the fade to the stage starts between frames
    EXPECT_EQ(director().isInTransition(), !c.offered);
    bool minusLabel = false;
    for (engine::Node* child : page->getChildren())
        if (auto* label = dynamic_cast<engine::Label*>(child)) minusLabel |= label->getString() == "-1";
    // The "-1" label appears just when a ball is paid: for 1 star and 4 balls, but not for 3 stars
    // or for 0 balls.
    EXPECT_EQ(minusLabel, c.stars < 3 && c.balls > 0);
    EXPECT_EQ(audio().requests().empty(), c.offered);
}

INSTANTIATE_TEST_SUITE_P(EntryCost, StageEntryTest,
                         ::testing::Values(EntryCase{3, 0, 0, false}, EntryCase{2, 0, 0, true},
                                           EntryCase{1, 4, 3, false}, EntryCase{0, 1, 0, false}));
