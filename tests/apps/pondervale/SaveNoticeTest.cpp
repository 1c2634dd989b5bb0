// The notice of a failed save, driven by the real store failing to commit and then succeeding.
#include "apps/pondervale/SaveNotice.h"
#include "engine/base/Ref.h"
#include "engine/services/KeyValueStore.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

TEST(SaveNotice, AFailedSaveIsShownOnceWithItsReasonAndASuccessfulOneClearsIt) {
    testsupport::TempDir dir;
    testsupport::LogCapture quiet;
    // A file where the store's folder should be: no commit can succeed.
    std::ofstream(dir.file("blocked")) << "x";
    engine::KeyValueStore& store = engine::KeyValueStore::getInstance();
    store.setFilePath(dir.file("blocked/progress.store"));
    desktop::SaveNotice notice;
    notice.update(0.016f);
    EXPECT_FALSE(notice.isShown());  // nothing tried yet

    store.setInteger("ball", 3);
    ASSERT_FALSE(store.flush());
    notice.update(0.016f);
    ASSERT_TRUE(notice.isShown());
    EXPECT_EQ(notice.text(), "Your progress could not be saved: its folder is gone. The game goes on.");
    EXPECT_FALSE(notice.isUp());  // the game keeps the input under it

    // It goes after a while; the same failure again does not bring it back.
    notice.update(desktop::SaveNotice::kShownSeconds);
    EXPECT_FALSE(notice.isShown());
    ASSERT_FALSE(store.flush());
    notice.update(0.016f);
    EXPECT_FALSE(notice.isShown());

    // A save that succeeds clears it; a new failure after that is shown again.
    store.setFilePath(dir.file("progress.store"));
    store.setInteger("ball", 3);
    ASSERT_TRUE(store.flush());
    notice.update(0.016f);
    EXPECT_FALSE(notice.isShown());
    store.setFilePath(dir.file("blocked/progress.store"));
    store.setInteger("ball", 4);
    ASSERT_FALSE(store.flush());
    notice.update(0.016f);
    EXPECT_TRUE(notice.isShown());
    store.setFilePath(dir.file("other.store"));
    // No frame runs here: the pool drops its share of the notice's nodes before the notice goes.
    engine::ReleasePool::current().drain();
}

TEST(SaveNotice, NamesTheFirstReasonOfFailuresThatCameInOneFrame) {
    testsupport::TempDir dir;
    testsupport::LogCapture quiet;
    std::ofstream(dir.file("blocked")) << "x";
    engine::KeyValueStore& store = engine::KeyValueStore::getInstance();
    desktop::SaveNotice notice;
    store.setFilePath(dir.file("blocked/progress.store"));
    store.setInteger("ball", 3);
    ASSERT_FALSE(store.flush());
    const std::string first = store.commitFailure();
    // A second failure with another reason before the next frame.
    store.setFilePath(dir.file("progress.store"));
    store.setDurableCopy([](const std::string&) { return false; });
    store.setInteger("ball", 3);
    ASSERT_FALSE(store.flush());
    store.setDurableCopy({});
    ASSERT_NE(store.commitFailure(), first);
    notice.update(0.016f);
    ASSERT_TRUE(notice.isShown());
    // "Not a directory", not "the durable copy was refused".
    EXPECT_EQ(notice.text(), "Your progress could not be saved: its folder is gone. The game goes on.");
    store.setFilePath(dir.file("other.store"));
    engine::ReleasePool::current().drain();
}

}  // namespace
