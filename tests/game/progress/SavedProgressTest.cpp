/*
 * Checks how saved numbers are read back when the store holds values outside their range. A table
 * drives one test through several readers: each row is stored raw, read twice, then compared with
 * the store and the captured log. Two more tests cover absent keys and the sum over damaged star
 * values.
 */
#include "game/progress/SavedProgress.h"

#include "game/progress/ProgressKeys.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>

namespace {

// One row: the raw value put under the key, and what the reader must return and leave in the
// store.
struct Clamp {
    const char* key;
    int stored;
    int read;
    std::function<int(engine::KeyValueStore&)> reader;
};

// Fixes the stage so that the reader fits the table's signature; the rows must therefore use the
// key "star42".
int readStars(engine::KeyValueStore& store) { return SavedProgress::stars(store, 42); }

const Clamp kClamps[] = {
    {"challenge_stage", 0, 0, SavedProgress::challengeStage},  // never initialised: kept
    {"challenge_stage", 5, 10, SavedProgress::challengeStage},
    {"challenge_stage", -20, 10, SavedProgress::challengeStage},  // not 0: the first-run values must not return
    {"challenge_stage", 71, 70, SavedProgress::challengeStage},
    {"challenge_stage", INT_MAX, 70, SavedProgress::challengeStage},
    {"challenge_stage", INT_MIN, 10, SavedProgress::challengeStage},
    {"challenge_stage", 70, 70, SavedProgress::challengeStage},
    {"current_stage", 9, 10, SavedProgress::currentStage},
    {"current_stage", 1000, 70, SavedProgress::currentStage},
    {"current_stage", 69, 69, SavedProgress::currentStage},
    {"ball", -1, 0, SavedProgress::balls},
    {"ball", INT_MIN, 0, SavedProgress::balls},
    {"ball", INT_MAX, INT_MAX, SavedProgress::balls},
    {"star42", 4, 3, readStars},
    {"star42", INT_MAX, 3, readStars},
    {"star42", -3, 0, readStars},
    {"star42", 2, 2, readStars},
};

TEST(SavedProgress, EachKeyIsHeldToItsRangeLoggedOnceAndMendedInMemory) {
    for (const Clamp& c : kClamps) {
        SCOPED_TRACE(std::string(c.key) + " = " + std::to_string(c.stored));
        testsupport::LogCapture log;
        engine::KeyValueStore store;
        store.setInteger(c.key, c.stored);
        EXPECT_EQ(c.reader(store), c.read);
        // The first read has already mended the store, so this one finds a value in range and must
        // not log again.
        EXPECT_EQ(c.reader(store), c.read);
        EXPECT_EQ(store.getInteger(c.key), c.read);
        const long expectedLines = c.stored == c.read ? 0 : 1;
        EXPECT_EQ(log.count(std::string("PROGRESS: '") + c.key + "' " + std::to_string(c.stored) + " is out of range"),
                  expectedLines);
        // Counts the whole log, so a warning in other words fails too.
        EXPECT_EQ(static_cast<long>(log.lines.size()), expectedLines);
    }
}

TEST(SavedProgress, AbsentKeysReadAsZeroAndStayAbsent) {
    testsupport::LogCapture log;
    engine::KeyValueStore store;
    EXPECT_EQ(SavedProgress::challengeStage(store), 0);
    EXPECT_EQ(SavedProgress::currentStage(store), 0);
    EXPECT_EQ(SavedProgress::balls(store), 0);
    EXPECT_EQ(SavedProgress::stars(store, 10), 0);
    EXPECT_TRUE(store.entries().empty());
    EXPECT_TRUE(log.lines.empty());
}

// Clamping must come before adding: 60 * 3 = 180, while two raw INT_MAX values would already
// overflow an int. Each damaged stage logs its own line.
TEST(SavedProgress, StarTotalOfHugeStarValuesIsAtMost180) {
    testsupport::LogCapture log;
    engine::KeyValueStore store;
    for (int stage = StageNumber::first; stage <= StageNumber::last; ++stage) store.setInteger(ProgressKey::star(stage), INT_MAX);
    EXPECT_EQ(SavedProgress::starTotal(store), 180);
    EXPECT_EQ(log.count("is out of range (0 to 3)"), 60);
}

}  // namespace
