#include "game/scenes/StagePage.h"

#include "engine/services/KeyValueStore.h"
#include "game/progress/ProgressKeys.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One word per button, in page order: "-" locked, "o" open without a number (never shown),
// else its number, "+" for the cleared mark and the digit of its stars ("1+3 2+ 3 - ...").
std::string shown(const stage_page::Page& page) {
    std::string text;
    for (const stage_page::Button& b : page.buttons) {
        if (!text.empty()) text += ' ';
        if (!b.enabled) {
            text += b.number ? "?" : "-";
            continue;
        }
        text += b.number ? std::to_string(b.number) : "o";
        if (b.cleared) text += '+';
        if (b.stars) text += std::to_string(b.stars);
    }
    return text;
}

struct PageCase {
    int challengeStage;
    int page;
    const char* shown;
};

class StagePageOf : public ::testing::TestWithParam<PageCase> {};

}  // namespace

// Stage 11 was cleared but the game closed before its stars were saved: a mark, no stars.
TEST_P(StagePageOf, NumbersMarksStarsAndLocksFollowTheNewestUnlockedStage) {
    const PageCase& c = GetParam();
    engine::KeyValueStore store;
    store.setInteger(ProgressKey::challenge_stage, c.challengeStage);
    for (int stage = 10; stage <= 69; ++stage) store.setInteger(ProgressKey::star(stage), stage == 11 ? 0 : stage % 3 + 1);

    const stage_page::Page page = stage_page::pageOf(c.page, store);

    EXPECT_EQ(shown(page), c.shown);
    EXPECT_FALSE(page.comingSoon);
    for (int i = 0; i < stage_page::kButtons; ++i) EXPECT_EQ(page.buttons[i].stage, 10 * c.page + i);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, StagePageOf,
    ::testing::Values(PageCase{10, 1, "1 - - - - - - - - -"},
                      PageCase{15, 1, "1+2 2+ 3+1 4+2 5+3 6 - - - -"},
                      PageCase{19, 1, "1+2 2+ 3+1 4+2 5+3 6+1 7+2 8+3 9+1 10"},
                      PageCase{20, 1, "1+2 2+ 3+1 4+2 5+3 6+1 7+2 8+3 9+1 10+2"},
                      PageCase{20, 2, "1 - - - - - - - - -"},
                      PageCase{25, 3, "- - - - - - - - - -"},
                      // Never initialised: nothing is open yet.
                      PageCase{0, 1, "- - - - - - - - - -"},
                      PageCase{70, 6, "1+1 2+2 3+3 4+1 5+2 6+3 7+1 8+2 9+3 10+1"}));

// What the page reads is what it shows: a damaged key it does not need is neither read nor
// mended (that would put a warning in the log of a page that never shows the value).
TEST(StagePage, ReadsNoKeyItDoesNotShow) {
    engine::KeyValueStore store;
    store.setInteger(ProgressKey::challenge_stage, 500);
    const stage_page::Page soon = stage_page::pageOf(7, store);
    EXPECT_TRUE(soon.comingSoon);
    EXPECT_EQ(shown(soon), "- - - - - - - - - -");
    EXPECT_EQ(soon.disabledPicture, "stage/72.png");
    EXPECT_EQ(store.getInteger(ProgressKey::challenge_stage), 500);

    store.setInteger(ProgressKey::challenge_stage, 12);
    store.setInteger(ProgressKey::star(11), 9);
    store.setInteger(ProgressKey::star(13), 9);
    const stage_page::Page first = stage_page::pageOf(1, store);
    EXPECT_EQ(shown(first), "1+ 2+3 3 - - - - - - -");
    EXPECT_EQ(store.getInteger(ProgressKey::star(11)), 3);  // cleared: read and mended
    EXPECT_EQ(store.getInteger(ProgressKey::star(13)), 9);  // locked: left alone
}

namespace {

struct PagingCase {
    int challengeStage;
    int startPage;
    bool leftOnStart, rightOnStart;
};

class StageListPaging : public ::testing::TestWithParam<PagingCase> {};

}  // namespace

TEST_P(StageListPaging, OpensOnTheNewestGroupWithItsArrows) {
    const PagingCase& c = GetParam();
    EXPECT_EQ(stage_page::startPage(c.challengeStage), c.startPage);
    EXPECT_EQ(stage_page::leftArrowEnabled(c.startPage), c.leftOnStart);
    EXPECT_EQ(stage_page::rightArrowEnabled(c.startPage, c.challengeStage), c.rightOnStart);
}

// All sixty cleared: page 6 leads on to the coming-soon page, whose right arrow is off.
INSTANTIATE_TEST_SUITE_P(ChallengeStages, StageListPaging,
                         ::testing::Values(PagingCase{10, 1, false, false},
                                           PagingCase{35, 3, true, false}, PagingCase{69, 6, true, false},
                                           PagingCase{70, 6, true, true}));

TEST(StageListPaging, TheComingSoonPageEndsThePaging) {
    EXPECT_FALSE(stage_page::rightArrowEnabled(stage_page::kComingSoonPage, 70));
    EXPECT_TRUE(stage_page::leftArrowEnabled(stage_page::kComingSoonPage));
}
