/*
 * Tests a store of integers and booleans that is read from a file by setFilePath, changed in
 * memory, and written back by flush. Most tests look at the disk through a second, fresh store, so
 * they see what was committed and not what the writer still holds. A commit goes through a
 * temporary file ending in .tmp, and the state before it stays in a file ending in .bak, which a
 * load falls back on when the main file is damaged. Hooks and folders placed in the way let the
 * tests count commits and make them fail.
 */
#include "engine/services/KeyValueStore.h"

#include "engine/services/NotificationCenter.h"
#include "engine/services/RefString.h"

#include "tests/support/LogCapture.h"
#include "tests/support/SpecialFiles.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <vector>

#include <unistd.h>

namespace {

using engine::KeyValueStore;
using engine::StoreEntries;
using engine::StoreValue;
using Kind = engine::StoreValue::Kind;

// Reads in binary, since the header states the body's exact length and checksum. A file that
// cannot be opened gives an empty string.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void writeFile(const std::string& path, const std::string& bytes) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // bytes can be read as soon as the function returns.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Shares no memory with the store under test. It returns a copy, because its own store ends here.
// The fallback to the backup applies here too, so a result may come from the .bak file if the main
// one is damaged.
StoreEntries loadFresh(const std::string& path) {
    KeyValueStore store;
    store.setFilePath(path);
    return store.entries();
}

TEST(KeyValueStore, WritesAreVisibleAtOnceAndSurviveACommit) {
    testsupport::TempDir dir;
    const std::string path = dir.file("progress.store");
    KeyValueStore store;
    store.setFilePath(path);
    EXPECT_EQ(store.getInteger("ball"), 0);
    EXPECT_FALSE(store.getBool("sound"));
    // Reading a missing key gives 0 or false and must not create an entry for it.
    EXPECT_TRUE(store.entries().empty());

    store.setInteger("ball", 12);
    store.setInteger("min", INT_MIN);
    store.setInteger("max", INT_MAX);
    store.setBool("sound", true);
    store.setBool("30", false);
    store.setInteger("key with \"quotes\" and\nnewline", -1);
    EXPECT_EQ(store.getInteger("ball"), 12);
    EXPECT_TRUE(store.getBool("sound"));
    // Mixed reads of one key: a boolean reads as 0/1, an integer as "not 0".
    EXPECT_EQ(store.getInteger("sound"), 1);
    EXPECT_TRUE(store.getBool("ball"));

    ASSERT_TRUE(store.flush());
    // The kind is part of an entry, so true has to come back as a Boolean 1 and not as an Integer
    // 1.
    const StoreEntries expected = {
        {"30", {Kind::Boolean, 0}},     {"ball", {Kind::Integer, 12}},     {"key with \"quotes\" and\nnewline", {Kind::Integer, -1}},
        {"max", {Kind::Integer, INT_MAX}}, {"min", {Kind::Integer, INT_MIN}}, {"sound", {Kind::Boolean, 1}}};
    EXPECT_EQ(store.entries(), expected);
    EXPECT_EQ(loadFresh(path), expected);
}

TEST(KeyValueStore, UncommittedWritesAreNotOnDisk) {
    testsupport::TempDir dir;
    const std::string path = dir.file("progress.store");
    KeyValueStore store;
    store.setFilePath(path);
    store.setInteger("ball", 1);
    ASSERT_TRUE(store.flush());
    store.setInteger("ball", 2);
    EXPECT_EQ(loadFresh(path).at("ball").value, 1);
    // Setting the path again reloads the committed state.
    store.setFilePath(path);
    EXPECT_EQ(store.getInteger("ball"), 1);
}

TEST(KeyValueStore, CommitFailureIsLoggedAndKeepsTheValuesInMemory) {
    testsupport::TempDir dir;
    testsupport::LogCapture log;
    KeyValueStore store;
    // The folder does not exist and a commit does not create it, so no file can be written there.
    store.setFilePath(dir.file("no-such-folder/progress.store"));
    store.setInteger("ball", 3);
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(log.count("STORE: cannot commit"), 1);
    EXPECT_EQ(store.getInteger("ball"), 3);

    // A store that was never given a path cannot commit either, and logs a message of its own.
    KeyValueStore unset;
    EXPECT_FALSE(unset.flush());
    EXPECT_EQ(log.count("STORE: no file set"), 1);
}

// A folder where the temporary file goes makes every commit fail, whoever runs the test.
TEST(KeyValueStore, AFailedCommitIsKeptAndPostedUntilACommitSucceeds) {
    testsupport::TempDir dir;
    testsupport::LogCapture log;
    const std::string path = dir.file("progress.store");
    KeyValueStore store;
    store.setFilePath(path);
    store.setInteger("ball", 1);
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(store.commitFailure(), "");

    struct Observer : engine::Ref {} observer;
    std::vector<std::string> posted;
    // The centre is a singleton that outlives this test, while the observer and the list captured
    // by reference are locals: the observer has to be removed before they go. The payload is a
    // RefString holding the reason.
    engine::NotificationCenter::getInstance().addObserver(
        &observer, [&](engine::Ref* payload) { posted.push_back(static_cast<engine::RefString*>(payload)->getString()); },
        engine::kStoreCommitFailedChannel);

    std::filesystem::create_directory(path + ".tmp");
    store.setInteger("ball", 2);
    EXPECT_FALSE(store.flush());
    // Nothing was written since the last attempt, but the state is still not on disk, so this
    // flush must try again, fail again and post again.
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(store.commitFailure(), "creating the temporary file failed (Is a directory)");
    EXPECT_EQ(posted, std::vector<std::string>(2, store.commitFailure()));
    EXPECT_EQ(store.failedCommits(), 2u);
    EXPECT_EQ(loadFresh(path).at("ball").value, 1);

    std::filesystem::remove(path + ".tmp");
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(store.commitFailure(), "");
    // A success clears the reason but not the count, which is a running total; it also posts
    // nothing.
    EXPECT_EQ(store.failedCommits(), 2u);
    EXPECT_EQ(posted.size(), 2u);
    EXPECT_EQ(loadFresh(path).at("ball").value, 2);
    engine::NotificationCenter::getInstance().removeAllObservers(&observer);
}

// A flush of what the file already holds touches no file; anything else, and a store whose file
// was not good when loaded (here taken from the backup), commits as usual.
TEST(KeyValueStore, AFlushOfWhatTheFileHoldsWritesNothing) {
    testsupport::TempDir dir;
    const std::string path = dir.file("progress.store");
    int steps = 0;
    // The hook is called at the steps of a commit, so a count that stays at 0 means that no commit
    // was begun.
    const auto counting = [&](KeyValueStore& store) { store.setCommitStepHook([&](const char*) { ++steps; }); };
    KeyValueStore store;
    store.setFilePath(path);
    counting(store);
    ASSERT_TRUE(store.flush());  // a fresh store's first flush makes the file
    EXPECT_GT(steps, 0);
    store.setInteger("ball", 3);
    store.setBool("sound", false);
    ASSERT_TRUE(store.flush());
    steps = 0;
    store.setInteger("ball", 3);  // the same value again
    EXPECT_TRUE(store.flush());
    // What counts is the content compared with the file, not whether a setter was called: two
    // writes that cancel out leave nothing to commit.
    store.setBool("sound", true);
    store.setBool("sound", false);  // changed and changed back
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(steps, 0);
    store.setInteger("ball", 4);
    ASSERT_TRUE(store.flush());
    EXPECT_GT(steps, 0);

    // Loading a good file is enough to know what it holds, so the first flush of this store has
    // nothing to do, unlike that of the fresh store above.
    KeyValueStore loaded;
    loaded.setFilePath(path);
    counting(loaded);
    steps = 0;
    EXPECT_TRUE(loaded.flush());
    EXPECT_EQ(steps, 0);

    writeFile(path, "damaged");
    testsupport::LogCapture log;
    KeyValueStore fromBackup;
    fromBackup.setFilePath(path);
    // The last commit took ball from 3 to 4, so the backup holds 3.
    ASSERT_EQ(fromBackup.getInteger("ball"), 3);
    counting(fromBackup);
    steps = 0;
    ASSERT_TRUE(fromBackup.flush());
    EXPECT_GT(steps, 0);
    EXPECT_EQ(loadFresh(path).at("ball").value, 3);
}

// A group's flushes become one commit at the end of the outermost group: none when the writes
// undid one another, one of the final state otherwise, reported like any other commit.
TEST(KeyValueStore, ACommitGroupCommitsOnceAtItsEnd) {
    testsupport::TempDir dir;
    const std::string path = dir.file("progress.store");
    std::vector<std::string> steps;
    KeyValueStore store;
    store.setFilePath(path);
    store.setBool("sound", true);
    ASSERT_TRUE(store.flush());
    const std::string before = readFile(path);
    store.setCommitStepHook([&](const char* step) { steps.emplace_back(step); });
    {
        KeyValueStore::CommitGroup group(store);
        store.setBool("sound", false);
        // Inside a group a flush answers true without having written anything; it only asks for a
        // commit at the end.
        EXPECT_TRUE(store.flush());
        store.setBool("sound", true);
        EXPECT_TRUE(store.flush());
    }
    EXPECT_TRUE(steps.empty());
    EXPECT_EQ(readFile(path), before);

    {
        KeyValueStore::CommitGroup outer(store);
        {
            // The end of an inner group commits nothing. Its 5 is overwritten by 6 before the
            // outer group ends, so 5 never reaches the disk.
            KeyValueStore::CommitGroup inner(store);
            store.setInteger("ball", 5);
            EXPECT_TRUE(store.flush());
        }
        store.setInteger("ball", 6);
        EXPECT_TRUE(store.flush());
        EXPECT_TRUE(steps.empty());
        EXPECT_EQ(readFile(path), before);
    }
    // A commit reports several steps, so one of them is counted to count commits.
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "renamed"), 1);
    EXPECT_EQ(loadFresh(path).at("ball").value, 6);

    // Writes with no flush inside stay uncommitted after it, as outside.
    steps.clear();
    {
        KeyValueStore::CommitGroup group(store);
        // This 7 stays in memory only; the next group's flush would take it along if it were not
        // overwritten by 8.
        store.setInteger("ball", 7);
    }
    EXPECT_TRUE(steps.empty());

    testsupport::LogCapture log;
    std::filesystem::create_directory(path + ".tmp");
    {
        KeyValueStore::CommitGroup group(store);
        store.setInteger("ball", 8);
        // The flush answers true although the commit at the group's end will fail. The failure
        // shows only afterwards, in commitFailure and the log.
        EXPECT_TRUE(store.flush());
    }
    EXPECT_EQ(store.commitFailure(), "creating the temporary file failed (Is a directory)");
    EXPECT_EQ(log.count("STORE: cannot commit"), 1);
    // Still 6: the 7 was never flushed and the commit of 8 failed.
    EXPECT_EQ(loadFresh(path).at("ball").value, 6);
}

// A backend whose files live in memory hands each commit on: it sees the committed file, and a
// refusal fails the commit so the next flush tries again.
TEST(KeyValueStore, TheDurableCopyTakesEachCommittedFileAndCanFailTheCommit) {
    testsupport::TempDir dir;
    testsupport::LogCapture log;
    const std::string path = dir.file("progress.store");
    KeyValueStore store;
    store.setFilePath(path);
    bool accept = false;
    std::vector<StoreEntries> copied;
    store.setDurableCopy([&](const std::string& filePath) {
        EXPECT_EQ(filePath, path);
        // Loading from within the callback shows that the new state is already in the file under
        // its final name when the copy is asked for.
        copied.push_back(loadFresh(filePath));
        return accept;
    });

    store.setInteger("ball", 3);
    // The file itself was written, but a refused copy makes the whole flush count as failed.
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(log.count("STORE: cannot commit"), 1);
    EXPECT_EQ(store.commitFailure(), "the durable copy was refused");
    EXPECT_EQ(store.getInteger("ball"), 3);

    accept = true;
    store.setInteger("ball", 4);
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(store.commitFailure(), "");
    ASSERT_EQ(copied.size(), 2u);
    EXPECT_EQ(copied[0].at("ball").value, 3);
    EXPECT_EQ(copied[1].at("ball").value, 4);

    // The copy refused after the flush returned (a browser aborting the write): a failed commit,
    // and the next flush hands the same state on again instead of finding nothing to do.
    const std::uint64_t failedBefore = store.failedCommits();
    store.durableCopyFailed("the browser refused it (QuotaExceededError)");
    EXPECT_EQ(store.commitFailure(), "the browser refused it (QuotaExceededError)");
    EXPECT_EQ(store.failedCommits(), failedBefore + 1);
    EXPECT_TRUE(store.flush());
    ASSERT_EQ(copied.size(), 3u);
    EXPECT_EQ(copied[2].at("ball").value, 4);
    EXPECT_EQ(store.commitFailure(), "");
}

// A store file with a matching header for a body we choose (to reach the checks past the checksum).
std::string withHeader(const std::string& body) {
    // The header line holds the format name, the version, the body's length in bytes and its
    // CRC-32 as eight hex digits. The longest one takes 49 characters with a 20-digit length, so
    // 64 bytes are enough. For the body "{}" it starts with "pondervale-store 1 2 ".
    char header[64];
    std::snprintf(header, sizeof header, "pondervale-store 1 %zu %08x\n", body.size(), engine::crc32(body));
    return header + body;
}

// One way to spoil a store file. The name also becomes part of the test's name, and apply gets the
// path of a file that has already been committed twice, so a backup stands beside it.
struct Damage {
    const char* name;
    std::function<void(const std::string& path)> apply;
};

const Damage kDamages[] = {
    {"empty", [](const std::string& p) { writeFile(p, ""); }},
    {"truncated body", [](const std::string& p) { std::string b = readFile(p); writeFile(p, b.substr(0, b.size() - 3)); }},
    {"truncated header", [](const std::string& p) { writeFile(p, readFile(p).substr(0, 10)); }},
    {"flipped byte in a value", [](const std::string& p) {
         std::string b = readFile(p);
         b[b.find("77")] ^= 0x01;  // "77" -> "67": still valid JSON, wrong checksum
         writeFile(p, b);
     }},
    {"flipped byte in the header", [](const std::string& p) { std::string b = readFile(p); b[3] ^= 0x20; writeFile(p, b); }},
    {"stray bytes appended", [](const std::string& p) { writeFile(p, readFile(p) + "xx"); }},
    {"garbage", [](const std::string& p) {
         std::string b;
         // The factor is odd, so the low byte runs through all 256 values, zero and newline
         // included, and the file is the same on every run.
         for (int i = 0; i < 4096; ++i) b.push_back(static_cast<char>((i * 7919) & 0xFF));
         writeFile(p, b);
     }},
    {"huge", [](const std::string& p) {
         writeFile(p, readFile(p));
         // Here truncate makes the file longer: the good bytes stay in front and zeros follow up
         // to 64 MiB.
         ASSERT_EQ(::truncate(p.c_str(), 64 << 20), 0);  // sparse: cheap to make, must not be read whole
     }},
    {"body not an object", [](const std::string& p) { writeFile(p, withHeader("[1,2]")); }},
    {"body not JSON", [](const std::string& p) { writeFile(p, withHeader("{\"ball\":")); }},
    {"value out of range", [](const std::string& p) { writeFile(p, withHeader("{\"ball\":4294967296}")); }},
    {"value of another type", [](const std::string& p) { writeFile(p, withHeader("{\"ball\":\"ten\"}")); }},
    // Good JSON, but not what a commit writes.
    {"duplicate key", [](const std::string& p) { writeFile(p, withHeader("{\"ball\":1,\"ball\":-5}")); }},
    {"unsorted keys", [](const std::string& p) { writeFile(p, withHeader("{\"sound\":true,\"ball\":1}")); }},
    {"spaces", [](const std::string& p) { writeFile(p, withHeader("{\"ball\": 1}")); }},
    {"escaped key", [](const std::string& p) { writeFile(p, withHeader("{\"b\\u0061ll\":1}")); }},
    {"unknown version", [](const std::string& p) { writeFile(p, "pondervale-store 9 2 00000000\n{}"); }},
};

// The damages above, and everything that is not a small regular file.
std::vector<Damage> allDamages() {
    std::vector<Damage> all(std::begin(kDamages), std::end(kDamages));
    for (const testsupport::SpecialFile& kind : testsupport::specialFiles()) {
        // The lambda runs long after this loop, so it keeps its own copy of make instead of
        // referring to kind.
        all.push_back({kind.name, [make = kind.make](const std::string& p) { ASSERT_TRUE(make(p)); }});
    }
    return all;
}

// GoogleTest finds this function by the argument's type and prints the name; without it a failing
// case would be shown as raw bytes.
void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }

class DamagedStoreFile : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedStoreFile, IsLoggedAndTheLastGoodCopyIsUsed) {
    testsupport::TempDir dir;
    const std::string path = dir.file("progress.store");
    KeyValueStore writer;
    writer.setFilePath(path);
    writer.setInteger("ball", 5);
    writer.setBool("sound", true);
    ASSERT_TRUE(writer.flush());
    // The second commit moves this state to the backup, so it is what a load must give after the
    // damage: ball is 5 and not 77.
    const StoreEntries good = writer.entries();
    writer.setInteger("ball", 77);
    ASSERT_TRUE(writer.flush());

    GetParam().apply(path);
    testsupport::LogCapture log;
    KeyValueStore store;
    store.setFilePath(path);
    EXPECT_EQ(store.entries(), good);
    // One line has to tell both things, the damage and where the values came from.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.count("STORE: '" + path + "' is damaged"), 1) << log.lines[0];
    EXPECT_EQ(log.count("using the last good copy"), 1) << log.lines[0];
}

// GoogleTest allows only letters, digits and underscores in these names, so "stray bytes appended"
// becomes stray_bytes_appended. Names must stay distinct after the replacement. The cast is needed
// because isalnum is undefined for negative char values.
std::string damageName(const ::testing::TestParamInfo<Damage>& param) {
    std::string name = param.param.name;
    for (char& c : name) if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedStoreFile, ::testing::ValuesIn(allDamages()), damageName);

TEST(KeyValueStore, ACommitAfterLoadingTheBackupNeverReplacesItWithTheDamagedFile) {
    testsupport::TempDir dir;
    const std::string path = dir.file("progress.store");
    KeyValueStore writer;
    writer.setFilePath(path);
    writer.setInteger("ball", 1);
    ASSERT_TRUE(writer.flush());
    writer.setInteger("ball", 2);
    ASSERT_TRUE(writer.flush());
    writeFile(path, "damaged");

    testsupport::LogCapture log;
    KeyValueStore store;
    store.setFilePath(path);
    // The 2 was lost with the damaged file; the backup has the state before it.
    ASSERT_EQ(store.getInteger("ball"), 1);
    store.setInteger("ball", 3);
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(loadFresh(path).at("ball").value, 3);
    // The backup is still the good state, not the damaged file the commit replaced.
    EXPECT_EQ(loadFresh(path + ".bak").at("ball").value, 1);
}

TEST(KeyValueStore, DamagedFileWithoutAGoodCopyStartsEmptyAndSaysSo) {
    struct Case {
        const char* name;
        // Puts something in the backup's place and tells whether it worked; null leaves the backup
        // out.
        bool (*backup)(const std::string& path);
        const char* logged;
    };
    // writeFile returns nothing, so the second case uses the comma operator to answer true. The
    // last case takes the first special file and expects it to be the FIFO, so the order of that
    // list matters here.
    const Case cases[] = {
        {"no backup", nullptr, "and there is no backup; starting empty"},
        {"damaged backup", [](const std::string& p) { return writeFile(p, "garbage"), true; },
         "and its backup is damaged too"},
        {"a FIFO as the backup", testsupport::specialFiles()[0].make,
         "and its backup is damaged too (not a regular file)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir dir;
        const std::string path = dir.file("progress.store");
        writeFile(path, "garbage");
        if (c.backup) {
            ASSERT_TRUE(c.backup(path + ".bak"));
        }
        testsupport::LogCapture log;
        KeyValueStore store;
        store.setFilePath(path);
        EXPECT_TRUE(store.entries().empty());
        EXPECT_EQ(log.count(c.logged), 1);
        // Starting empty must leave a working store: the next commit replaces the garbage, and a
        // fresh load reads it back.
        store.setInteger("ball", 1);
        EXPECT_TRUE(store.flush());
        EXPECT_EQ(loadFresh(path).at("ball").value, 1);
    }
}

// A missing file is not a damaged one: with neither a store file nor a backup, the store starts
// empty without logging anything.
TEST(KeyValueStore, AFreshInstallIsEmptyAndQuiet) {
    testsupport::TempDir dir;
    testsupport::LogCapture log;
    KeyValueStore store;
    store.setFilePath(dir.file("progress.store"));
    EXPECT_TRUE(store.entries().empty());
    EXPECT_TRUE(log.lines.empty());
}

}  // namespace
