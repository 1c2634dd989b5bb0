// A commit killed at any step must leave the previous or the new committed state, never a mix.
// Each case forks a child that starts like the game (loads the store), writes a new state and
// commits, and is killed with SIGKILL right after the named step.
#include "engine/services/KeyValueStore.h"

#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <fstream>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using engine::KeyValueStore;
using engine::StoreEntries;

enum class Start { Fresh, Committed, DamagedFile };
enum class Expect { Previous, New };

struct CrashCase {
    Start start;
    const char* step;
    Expect expect;
};

void writeState(KeyValueStore& store, int ball, bool sound, int stage) {
    store.setInteger("ball", ball);
    store.setBool("sound", sound);
    store.setInteger("current_stage", stage);
    store.setInteger("star" + std::to_string(stage), 3);
}

// What a load finds once the previous commit is in place, for each start.
StoreEntries prepare(Start start, const std::string& path) {
    if (start == Start::Fresh) return {};
    KeyValueStore store;
    store.setFilePath(path);
    writeState(store, 1, true, 10);
    EXPECT_TRUE(store.flush());
    StoreEntries committed = store.entries();
    if (start == Start::DamagedFile) {
        // A second commit, then the file is damaged: loads fall back to the first commit.
        writeState(store, 9, true, 19);
        EXPECT_TRUE(store.flush());
        std::ofstream(path, std::ios::binary | std::ios::trunc) << "pondervale-store 1 999 00000000\n{";
    }
    return committed;
}

[[noreturn]] void commitAndDieAt(const std::string& path, const std::string& step, int ball) {
    KeyValueStore store;
    store.setFilePath(path);
    store.setCommitStepHook([&](const char* name) {
        if (step == name) ::raise(SIGKILL);
    });
    writeState(store, ball, false, 11);
    store.flush();
    ::_exit(0);  // the step never came
}

void PrintTo(const CrashCase& c, std::ostream* os) { *os << c.step; }

class StoreCrash : public ::testing::TestWithParam<CrashCase> {};

TEST_P(StoreCrash, LeavesThePreviousOrTheNewStateWhole) {
    const CrashCase& c = GetParam();
    testsupport::TempDir dir;
    const std::string path = dir.file("progress.store");
    testsupport::LogCapture quiet;
    const StoreEntries previous = prepare(c.start, path);

    KeyValueStore expectedNew;  // the state the child commits, built the same way
    expectedNew.setFilePath(path);
    writeState(expectedNew, 4, false, 11);
    ASSERT_NE(expectedNew.entries(), previous);

    pid_t child = ::fork();
    ASSERT_GE(child, 0) << std::strerror(errno);
    if (child == 0) commitAndDieAt(path, c.step, 4);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child never reached " << c.step;

    KeyValueStore next;
    next.setFilePath(path);
    EXPECT_EQ(next.entries(), c.expect == Expect::New ? expectedNew.entries() : previous);

    // The store keeps working over whatever the crash left behind.
    next.setInteger("ball", 42);
    ASSERT_TRUE(next.flush());
    KeyValueStore after;
    after.setFilePath(path);
    EXPECT_EQ(after.getInteger("ball"), 42);
}

// "previous-kept" happens only when there is a good file to keep.
const CrashCase kCrashCases[] = {
    {Start::Fresh, "temp-created", Expect::Previous},
    {Start::Fresh, "temp-header-written", Expect::Previous},
    {Start::Fresh, "temp-written", Expect::Previous},
    {Start::Fresh, "temp-synced", Expect::Previous},
    {Start::Fresh, "renamed", Expect::New},
    {Start::Fresh, "folder-synced", Expect::New},
    {Start::Committed, "temp-created", Expect::Previous},
    {Start::Committed, "temp-header-written", Expect::Previous},
    {Start::Committed, "temp-written", Expect::Previous},
    {Start::Committed, "temp-synced", Expect::Previous},
    {Start::Committed, "previous-kept", Expect::Previous},
    {Start::Committed, "renamed", Expect::New},
    {Start::Committed, "folder-synced", Expect::New},
    {Start::DamagedFile, "temp-created", Expect::Previous},
    {Start::DamagedFile, "temp-header-written", Expect::Previous},
    {Start::DamagedFile, "temp-written", Expect::Previous},
    {Start::DamagedFile, "temp-synced", Expect::Previous},
    {Start::DamagedFile, "renamed", Expect::New},
    {Start::DamagedFile, "folder-synced", Expect::New},
};

std::string caseName(const ::testing::TestParamInfo<CrashCase>& param) {
    const char* start[] = {"Fresh", "Committed", "DamagedFile"};
    std::string name = std::string(start[static_cast<int>(param.param.start)]) + "_" + param.param.step;
    for (char& ch : name) if (ch == '-') ch = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Steps, StoreCrash, ::testing::ValuesIn(kCrashCases), caseName);

}  // namespace
