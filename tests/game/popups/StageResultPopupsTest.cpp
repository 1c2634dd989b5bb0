// The success popup's saved best stars and bonus ball, and the fail popup's two cards.
#include "game/popups/Pop_game_fail.h"
#include "game/popups/Pop_game_success.h"
#include "engine/scene/ColorLayer.h"
#include "engine/text/Label.h"
#include "game/progress/ProgressKeys.h"
#include "tests/game/popups/PopupFixture.h"

#include <climits>
#include <optional>

namespace popuptest {
namespace {

using popuptest::PrintTo;

// One clear of a stage: what was saved before, the result handed to the popup, and what must be
// saved afterwards. `writes` also decides whether the popup commits the store to disk.
struct Clear {
    const char* name;
    int stored;        // best stars already saved for the stage (0: never cleared)
    int balls;
    int stars;         // success_count
    bool writes;       // a better result: saved and committed
    int ballsAfter;
};

// A result is saved if it lies in 1 to 3 and beats the stored one. Reaching three pays one ball: 3
// after 2 turns 4 balls into 5, while 2 after 1 is saved but leaves them at 4. A count of -5 is
// raised to 0 first and so ends at 1.
const Clear kClears[] = {
    {"FirstClearWithTwo", 0, 4, 2, true, 4},
    {"TwoAfterOne", 1, 4, 2, true, 4},
    {"ThreeAfterTwoPaysABall", 2, 4, 3, true, 5},
    {"ThreeAgainWritesNothing", 3, 4, 3, false, 4},
    {"OneOnAThreeStarStageWritesNothing", 3, 4, 1, false, 4},
    {"ZeroStarsWritesNothing", 0, 4, 0, false, 4},
    {"FourStarsWritesNothing", 0, 4, 4, false, 4},
    {"NegativeStarsWritesNothing", 0, 4, -1, false, 4},
    // The bonus saturates: the count can neither wrap around nor stay below zero.
    {"BonusAtTheTopOfTheRangeStaysThere", 2, INT_MAX, 3, true, INT_MAX},
    {"BonusOnADamagedNegativeCountCountsFromZero", 2, -5, 3, true, 1},
};

class SuccessStore : public PopupFixture, public ::testing::WithParamInterface<Clear> {};

TEST_P(SuccessStore, SavesOnlyABetterResultAndPaysTheBonusOnce) {
    const Clear& c = GetParam();
    store().setInteger(ProgressKey::current_stage, 25);
    store().setInteger(ProgressKey::ball, c.balls);
    // A stage never cleared gets no key at all, as in a new game, and must then read as 0.
    if (c.stored > 0) store().setInteger(ProgressKey::star(25), c.stored);
    // The starting state has to be on disk before the marker is set. Otherwise the reload below
    // could not tell an old value from one the popup failed to commit.
    ASSERT_TRUE(store().flush());
    store().setInteger("uncommitted", 1);  // becomes durable only if the popup commits

    engine::Node* popup = open(Pop_game_success::createScene(c.stars));
    EXPECT_EQ(success_count, c.stars);

    const int expectedStars = c.writes ? c.stars : c.stored;
    EXPECT_EQ(store().getInteger(ProgressKey::star(25)), expectedStars);
    EXPECT_EQ(store().getInteger(ProgressKey::ball), c.ballsAfter);
    // A second store reads the file afresh, so these checks see what was committed and not what
    // the shared store merely holds in memory.
    engine::KeyValueStore reloaded;
    reloaded.setFilePath(dir.file("progress.store"));
    EXPECT_EQ(reloaded.getInteger(ProgressKey::star(25)), expectedStars);
    EXPECT_EQ(reloaded.getInteger(ProgressKey::ball), c.ballsAfter);
    EXPECT_EQ(reloaded.getInteger("uncommitted"), c.writes ? 1 : 0) << "committed only for a better result";

    // One second later: the bonus label and "6" only when this clear paid the bonus.
    posts.clear();
    advance(1.05f);
    // Derived from the row and not from the ball count: at INT_MAX the count cannot grow, yet the
    // clear still earns the bonus, so the post and the label are expected there too.
    const bool bonus = c.writes && c.stars == 3;
    EXPECT_EQ(posts, (bonus ? std::vector<Post>{{Channel::success, 6, false}} : std::vector<Post>{}));
    int plusOne = 0;
    for (engine::Label* label : all<engine::Label>(popup)) plusOne += label->getString() == "+1";
    EXPECT_EQ(plusOne, bonus ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Clears, SuccessStore, ::testing::ValuesIn(kClears),
                         CaseName());

// The star animation is placed at design (720, 1600) one second after opening, for 1 to 3 stars.
TEST_F(PopupFixture, SuccessPlaysAStarAnimationOnlyForOneToThreeStars) {
    // 0 and 4 lie just outside the range that has an animation.
    for (int stars : {0, 1, 2, 3, 4}) {
        engine::Node* popup = open(Pop_game_success::createScene(stars));
        // Counts again at each call. The animation is recognised by z-order 1 together with its
        // place, (720 * 0.2, 1600 * 0.2) = (144, 320), because it has no name to search for here.
        auto starNodes = [&] {
            int n = 0;
            for (engine::Node* child : popup->getChildren()) {
                n += child->getLocalZOrder() == 1 && child->getPosition() == engine::Vec2(720 * 0.2f, 1600 * 0.2f);
            }
            return n;
        };
        EXPECT_EQ(starNodes(), 0);
        advance(1.05f);
        EXPECT_EQ(starNodes(), stars >= 1 && stars <= 3 ? 1 : 0) << stars << " stars";
        popup->getParent()->removeFromParentAndCleanup(true);
    }
}

TEST_F(PopupFixture, NextLooksAtTheFirstStageOfTheNextGroupAfterTheLastOfAGroup) {
    // Stage 19 closes its group, so the stage to look at is 20, which already has three stars.
    // Clearing with one star pays no bonus, so the ball count is still 0 when Next is pressed.
    store().setInteger(ProgressKey::current_stage, 19);
    store().setInteger(ProgressKey::star(20), 3);
    store().setInteger(ProgressKey::ball, 0);
    engine::Node* popup = open(Pop_game_success::createScene(1));
    posts.clear();
    press(popup, Pop_game_success::TagNext);
    EXPECT_EQ(posts, (std::vector<Post>{{Channel::success, 3, false}}));
}

// Tests direct children in their order and does not descend; null when none fits.
engine::Node* firstChildOfKind(engine::Node* popup, const std::function<bool(engine::Node*)>& is) {
    for (engine::Node* child : popup->getChildren()) {
        if (is(child)) return child;
    }
    return nullptr;
}

TEST_F(PopupFixture, FailWithStarsLeftShowsTheStarsHadAndTakesTheLostOneAway) {
    struct Loss {
        int left;
        std::vector<float> starXs;  // design x of the stars shown first
    };
    // The popup is told the stars left after the loss and first shows one more: 2 left gives three
    // stars, 1 left gives two. The x values run from left to right, in the order the sprites were
    // added.
    for (const Loss& loss : {Loss{2, {491, 726, 957}}, Loss{1, {491, 726}}}) {
        audio.reset();
        engine::Node* popup = open(Pop_game_fail::createScene(loss.left));
        EXPECT_EQ(challenge_count, loss.left);
        EXPECT_EQ(effects(), std::vector<std::string>{"sound/fail_1.wav"});
        EXPECT_EQ(dynamic_cast<engine::ColorLayer*>(popup->getChildren().front()), nullptr) << "no dimming";
        EXPECT_EQ(picturesNamed(popup, "pop_game_fail/con_background.png").size(), 1u);
        EXPECT_TRUE(picturesNamed(popup, "pop_game_fail/background.png").empty());

        auto stars = picturesNamed(popup, "pop_game_fail/star.png");
        ASSERT_EQ(stars.size(), loss.starXs.size());
        for (std::size_t i = 0; i < stars.size(); ++i) {
            EXPECT_EQ(stars[i]->getPosition(), engine::Vec2(loss.starXs[i] * 0.2f, 1350 * 0.2f));
        }
        // The last star is the one taken away. It leaves the tree about half a second in, so this
        // pointer is used only before the frames run.
        engine::Sprite* lost = stars.back();
        engine::Node* minus = firstChildOfKind(popup, [](engine::Node* n) { return n->getLocalZOrder() == 1; });
        ASSERT_NE(minus, nullptr);
        EXPECT_EQ(minus->getPosition(), lost->getPosition());
        EXPECT_EQ(minus->getOpacity(), 0);

        // The loss falls between 0.45 s and 0.55 s. In that step the star goes, the sound plays
        // and the minus sign turns from invisible to opaque.
        advance(0.45f);
        EXPECT_EQ(picturesNamed(popup, "pop_game_fail/star.png").size(), loss.starXs.size());
        advance(0.1f);
        EXPECT_EQ(picturesNamed(popup, "pop_game_fail/star.png").size(), loss.starXs.size() - 1);
        EXPECT_EQ(effects().back(), "sound/minus.wav");
        EXPECT_EQ(minus->getOpacity(), 255);
        // The loss timeline runs on the popup itself and still finds the part inside the node.
        engine::Node* part = minus->findDescendantByName(kAnimatedPart);
        ASSERT_NE(part, nullptr);
        EXPECT_EQ(minus->getNumberOfRunningActions(), 1u) << "only the delay-fade sequence";
        // At 0.8 s the part is larger than its normal size, which shows that the timeline is
        // really moving it.
        advance(0.25f);
        EXPECT_GT(part->getScaleX(), 1.0f);
        // The minus sign is still opaque at 1.45 s and has faded out by 2.05 s, counted from
        // opening.
        advance(0.65f);
        EXPECT_EQ(minus->getOpacity(), 255);
        advance(0.6f);
        EXPECT_EQ(minus->getOpacity(), 0);
        popup->getParent()->removeFromParentAndCleanup(true);
    }
}

TEST_F(PopupFixture, FailWithNoStarsLeftDimsAndFadesInTheFailurePicture) {
    engine::Node* popup = open(Pop_game_fail::createScene(0));
    EXPECT_EQ(effects(), std::vector<std::string>{"sound/fail_3.mp3"});
    auto* dim = dynamic_cast<engine::ColorLayer*>(popup->getChildren().front());
    ASSERT_NE(dim, nullptr);
    EXPECT_EQ(dim->getFillColor(), engine::Color4B(0, 0, 0, 125));
    EXPECT_TRUE(picturesNamed(popup, "pop_game_fail/star.png").empty());
    EXPECT_EQ(picturesNamed(popup, "pop_game_fail/background.png").size(), 1u);

    // This test saves nothing, so the picture is the one the retry button shows with a fresh
    // store.
    auto* retry = dynamic_cast<engine::MenuItemImage*>(button(popup, Pop_game_fail::TagRetry));
    ASSERT_NE(retry, nullptr);
    EXPECT_EQ(retry->getCurrentPicture(), "pop_game_fail/retry_0.png");

    auto failure = picturesNamed(popup, "pop_game_fail/fail.png");
    ASSERT_EQ(failure.size(), 1u);
    EXPECT_EQ(failure[0]->getOpacity(), 0);
    // The fade is checked halfway as well as at its end, so a picture that simply appeared at 2.0
    // s would fail.
    advance(1.0f);
    EXPECT_GT(failure[0]->getOpacity(), 0);
    EXPECT_LT(failure[0]->getOpacity(), 255);
    advance(1.0f);
    EXPECT_EQ(failure[0]->getOpacity(), 255);
}

TEST_F(PopupFixture, FailedCardStaysUsableUnderTheOfferItOpened) {
    // With no ball the press posts 2, and with five the same button posts 3. The count must
    // therefore be read at each press: a card that remembered the 0 from its opening would post 2
    // again.
    store().setInteger(ProgressKey::current_stage, 10);
    store().setInteger(ProgressKey::ball, 0);
    engine::Node* popup = open(Pop_game_fail::createScene(0));
    posts.clear();
    press(popup, Pop_game_fail::TagRetry);
    EXPECT_EQ(posts.back(), (Post{Channel::fail, 2, false}));

    // The offer paid out meanwhile; the same card now retries with the new ball.
    store().setInteger(ProgressKey::ball, 5);
    press(popup, Pop_game_fail::TagRetry);
    EXPECT_EQ(posts.back(), (Post{Channel::fail, 3, false}));
}

}  // namespace
}  // namespace popuptest
