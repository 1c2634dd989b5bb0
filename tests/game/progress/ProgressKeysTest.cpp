/*
 * Pins down the text of the star and mission keys, which stages count towards the star total, and
 * that day stamps rise with the calendar. Each store used here is local to its test and has no
 * file path set.
 */
#include "game/progress/ProgressKeys.h"
#include "game/progress/SavedProgress.h"

#include <gtest/gtest.h>

namespace {

TEST(ProgressKeys, StarAndMissionKeysAreTheDecimalText) {
    EXPECT_EQ(ProgressKey::star(10), "star10");
    EXPECT_EQ(ProgressKey::star(69), "star69");
    EXPECT_EQ(ProgressKey::star(70), "star70");
    EXPECT_EQ(ProgressKey::mission(30), "30");
    EXPECT_EQ(ProgressKey::mission(180), "180");
}

TEST(ProgressKeys, StarTotalSumsStagesTenToSixtyNineOnly) {
    engine::KeyValueStore store;
    store.setInteger("star10", 3);
    store.setInteger("star35", 2);
    store.setInteger("star69", 1);
    store.setInteger("star70", 3);  // past the last stage: never counted
    store.setInteger("star9", 3);
    EXPECT_EQ(SavedProgress::starTotal(store), 6);
    // Fills all sixty stages: 60 * 3 = 180. The 3 stars under "star9" and "star70" are still there
    // and would make it 186 if counted.
    for (int stage = StageNumber::first; stage <= StageNumber::last; ++stage) store.setInteger(ProgressKey::star(stage), 3);
    EXPECT_EQ(SavedProgress::starTotal(store), 180);
}

TEST(ProgressKeys, DayStampGrowsOnEveryLaterDayAcrossMonthsAndYears) {
    const engine::LocalDate days[] = {{2024, 2, 28}, {2024, 2, 29}, {2024, 3, 1},  {2024, 12, 31},
                                      {2025, 1, 1},  {2025, 1, 2},  {2099, 12, 31}};
    // Strict growth between neighbours orders the whole list.
    for (std::size_t i = 1; i < std::size(days); ++i) {
        EXPECT_LT(dayStamp(days[i - 1]), dayStamp(days[i])) << days[i].year << "-" << days[i].month << "-" << days[i].day;
    }
}

}  // namespace
