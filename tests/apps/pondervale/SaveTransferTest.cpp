// Moving a saved game between machines through the player's --export-save / --import-save: the
// exported file carries the progress into another store folder, and anything that is not a good
// saved game is refused with one line while the saved game there stays as it was.
#include "engine/services/KeyValueStore.h"
#include "tests/support/SpecialFiles.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <sys/wait.h>

namespace {

// Drives the real player binary from a shell and judges it by its exit status, its error output
// and the files it leaves in temporary folders. A test first commits progress into a store folder
// in-process, then runs the player on that folder, and finally compares the raw bytes or loads the
// store afresh. Every path goes through the disk, so the folder has to be seeded before the player
// starts.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void writeAll(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

struct PlayerRun {
    int status;
    std::string err;
};

// Standard error goes to one file in the scratch folder that each run overwrites, so it is read
// back before returning. Standard output is dropped.
PlayerRun player(const testsupport::TempDir& scratch, const std::string& storeFolder, const std::string& option,
           const std::string& file) {
    const std::string errFile = scratch.file("stderr");
    const std::string command = std::string("'") + PV_PLAYER + "' --store '" + storeFolder + "' " + option + " '" +
                                file + "' >/dev/null 2>'" + errFile + "'";
    const int raw = std::system(command.c_str());
    // std::system gives a wait status, not an exit code: on Linux an exit with 1 arrives as 256,
    // and WEXITSTATUS turns it back into 1. The -1 matches neither the 0 nor the 1 the tests
    // expect.
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, readAll(errFile)};
}

// A store folder with these values committed, as a game run there would leave it.
void saveProgress(const std::string& folder, const engine::StoreEntries& entries) {
    engine::KeyValueStore store;
    store.setFilePath(folder + "/" + engine::kStoreFileName);
    for (const auto& [key, value] : entries) {
        if (value.kind == engine::StoreValue::Kind::Boolean) store.setBool(key, value.value != 0);
        else store.setInteger(key, value.value);
    }
    // ASSERT_TRUE needs a void function and leaves only this helper: after a failed flush the
    // calling test still runs on.
    ASSERT_TRUE(store.flush());
}

engine::StoreEntries progressIn(const std::string& folder) {
    engine::KeyValueStore store;  // a fresh load, as the next start makes it
    store.setFilePath(folder + "/" + engine::kStoreFileName);
    return store.entries();
}

using engine::StoreValue;
// Beside kOther, the ball goes down (10 to 7) and the stage goes up (10 to 12), so an import that
// kept the higher number of each would be caught.
const engine::StoreEntries kCleared = {{"ball", {StoreValue::Kind::Integer, 7}},
                                       {"challenge_stage", {StoreValue::Kind::Integer, 12}},
                                       {"sound", {StoreValue::Kind::Boolean, 0}},
                                       {"star10", {StoreValue::Kind::Integer, 3}},
                                       {"star11", {StoreValue::Kind::Integer, 2}}};
const engine::StoreEntries kOther = {{"ball", {StoreValue::Kind::Integer, 10}},
                                     {"challenge_stage", {StoreValue::Kind::Integer, 10}}};

TEST(SaveTransfer, AnExportedSaveReplacesAnotherMachinesAndOutlivesARestart) {
    testsupport::TempDir from, to, scratch;
    saveProgress(from.path(), kCleared);
    saveProgress(to.path(), kOther);
    const std::string file = scratch.file("pondervale.save");
    // Read before the import, which overwrites this file; the backup is compared with it at the
    // end.
    const std::string replaced = readAll(to.file(engine::kStoreFileName));

    PlayerRun exported = player(scratch, from.path(), "--export-save", file);
    ASSERT_EQ(exported.status, 0) << exported.err;
    EXPECT_EQ(readAll(file), readAll(from.file(engine::kStoreFileName)));  // the store file itself

    PlayerRun imported = player(scratch, to.path(), "--import-save", file);
    ASSERT_EQ(imported.status, 0) << imported.err;
    EXPECT_EQ(progressIn(to.path()), kCleared);
    // Committed as every save is: the replaced progress is the last good copy.
    EXPECT_EQ(readAll(to.file(std::string(engine::kStoreFileName) + ".bak")), replaced);
}

TEST(SaveTransfer, ADamagedOrForeignFileIsRefusedAndTheSaveStaysAsItWas) {
    testsupport::TempDir from, scratch;
    saveProgress(from.path(), kCleared);
    const std::string good = readAll(from.file(engine::kStoreFileName));
    const std::size_t bodyAt = good.find('\n') + 1;
    std::string flipped = good;
    // Flips the lowest bit of the fourth body byte. The length stays the same, so only a check of
    // the content can notice.
    flipped[bodyAt + 3] ^= 0x01;
    std::string newerVersion = good;
    // Swaps three characters for three, leaving all else intact. Were " 1 " not found, replace
    // would throw std::out_of_range and fail the test.
    newerVersion.replace(good.find(" 1 "), 3, " 2 ");

    // The picture needs its explicit length of 16: built from the bare literal, the string would
    // end at the first zero byte, after 8.
    const std::vector<std::pair<const char*, std::string>> damages = {
        {"empty", ""},
        {"cut short", good.substr(0, good.size() - 5)},
        {"only the header", good.substr(0, bodyAt)},
        {"a byte changed", flipped},
        {"bytes after the body", good + "x"},
        {"another format version", newerVersion},
        {"a picture", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)},
        {"the body alone", good.substr(bodyAt)},
    };
    // Each case gets a fresh target folder, so no earlier import or backup can colour the result.
    auto expectRefused = [&](const std::string& what, const std::string& file) {
        testsupport::TempDir to;
        saveProgress(to.path(), kOther);
        const std::string before = readAll(to.file(engine::kStoreFileName));
        PlayerRun run = player(scratch, to.path(), "--import-save", file);
        EXPECT_EQ(run.status, 1) << what;
        EXPECT_NE(run.err.find("STORE: not importing '" + file + "'"), std::string::npos) << what << ": " << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << what << ": " << run.err;
        EXPECT_EQ(readAll(to.file(engine::kStoreFileName)), before) << what;
        // Seeding commits once and leaves no backup, so one found here would mean that the refused
        // import had committed.
        EXPECT_FALSE(std::filesystem::exists(to.file(std::string(engine::kStoreFileName) + ".bak"))) << what;
    };
    for (const auto& [what, bytes] : damages) {
        const std::string file = scratch.file("damaged.save");
        writeAll(file, bytes);
        expectRefused(what, file);
    }
    expectRefused("a missing file", scratch.file("no-such.save"));
    for (const testsupport::SpecialFile& kind : testsupport::specialFiles()) {
        const std::string file = scratch.file("special.save");
        ASSERT_TRUE(kind.make(file)) << kind.name;
        expectRefused(kind.name, file);
        // The next kind is made at the same path, so this one has to go first; remove_all takes a
        // folder as well.
        std::filesystem::remove_all(file);
    }
}

}  // namespace
