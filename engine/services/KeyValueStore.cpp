/*
 * Keeps the entries in memory and moves them to and from one file. A load reads that file and
 * falls back to its ".bak" copy; the setters touch memory only. flush() compares the entries with
 * committed_ and, when they differ, hands their encoded bytes to commit(), which writes and syncs
 * a temporary file and renames it into place. fileIsGood_ decides whether the present file may
 * become the backup, committed_ whether there is anything to write. A commit that fails ends in
 * failed(), which keeps, counts and posts the reason.
 */
#include "engine/services/KeyValueStore.h"

#include "engine/base/Log.h"
#include "engine/base/RegularFile.h"
#include "engine/services/NotificationCenter.h"
#include "engine/services/RefString.h"

#include <cerrno>
#include <cstring>
#include <string_view>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace engine {
namespace {

struct StoreFileOnDisk {
    enum class State { Missing, Good, Damaged };
    State state = State::Missing;
    StoreEntries entries;
    std::string damage;
};

StoreFileOnDisk damagedFile(std::string why) { return {StoreFileOnDisk::State::Damaged, {}, std::move(why)}; }

StoreFileOnDisk readStoreFile(const std::string& path) {
    RegularFile file = readRegularFile(path, KeyValueStore::kMaxFileBytes);
    if (file.result == RegularFile::Result::Missing) return {};
    // A refused file counts as damaged, not missing, so load() logs it instead of taking it for a
    // fresh install.
    if (file.result == RegularFile::Result::Refused) return damagedFile(file.why);
    DecodedStoreFile decoded = decodeStoreFile(file.bytes);
    if (!decoded.entries) return damagedFile(decoded.damage);
    return {StoreFileOnDisk::State::Good, std::move(*decoded.entries), {}};
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        // A signal may interrupt the call before any byte is written, so it is simply tried again.
        // A short write is no error either: the n bytes taken are dropped from the view and the
        // loop writes the rest.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// The folder whose listing a rename changes: "a/b.store" gives "a", "b.store" gives "." and
// "/b.store" gives "/".
std::string folderOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

}  // namespace

KeyValueStore& KeyValueStore::getInstance() {
    static KeyValueStore instance;
    return instance;
}

void KeyValueStore::setFilePath(const std::string& path) {
    path_ = path;
    load();
}

void KeyValueStore::load() {
    entries_.clear();
    fileIsGood_ = false;
    // An empty optional equals no entries, not even an empty map, so the first flush of a fresh
    // store does write a file.
    committed_.reset();
    StoreFileOnDisk file = readStoreFile(path_);
    if (file.state == StoreFileOnDisk::State::Good) {
        entries_ = std::move(file.entries);
        fileIsGood_ = true;
        committed_ = entries_;
        return;
    }
    const std::string backupPath = path_ + ".bak";
    StoreFileOnDisk backup = readStoreFile(backupPath);
    if (file.state == StoreFileOnDisk::State::Missing && backup.state == StoreFileOnDisk::State::Missing) {
        return;  // a fresh install
    }
    std::string problem = file.state == StoreFileOnDisk::State::Missing
                              ? "'" + path_ + "' is missing"
                              : "'" + path_ + "' is damaged (" + file.damage + ")";
    switch (backup.state) {
        case StoreFileOnDisk::State::Good:
            // fileIsGood_ stays false and committed_ unset here. The next flush therefore writes
            // the file again even if no entry changed, and does not move the damaged file over the
            // backup just used.
            entries_ = std::move(backup.entries);
            log("STORE: %s; using the last good copy '%s'", problem.c_str(), backupPath.c_str());
            break;
        case StoreFileOnDisk::State::Missing:
            log("STORE: %s and there is no backup; starting empty", problem.c_str());
            break;
        case StoreFileOnDisk::State::Damaged:
            log("STORE: %s and its backup is damaged too (%s); starting empty", problem.c_str(),
                backup.damage.c_str());
            break;
    }
}

std::int32_t KeyValueStore::getInteger(const std::string& key, std::int32_t absent) const {
    auto it = entries_.find(key);
    return it == entries_.end() ? absent : it->second.value;
}

bool KeyValueStore::getBool(const std::string& key, bool absent) const {
    auto it = entries_.find(key);
    return it == entries_.end() ? absent : it->second.value != 0;
}

void KeyValueStore::setInteger(const std::string& key, std::int32_t value) {
    entries_[key] = {StoreValue::Kind::Integer, value};
}

void KeyValueStore::setBool(const std::string& key, bool value) {
    entries_[key] = {StoreValue::Kind::Boolean, value ? 1 : 0};
}

KeyValueStore::CommitGroup::CommitGroup(KeyValueStore& store) : store_(store) { ++store_.openGroups_; }

KeyValueStore::CommitGroup::~CommitGroup() {
    // Groups nest: only the one that brings the count to 0 goes on, and only if a flush was held.
    // The count is already 0 and the request cleared when flush() runs, so that flush is not held
    // again.
    if (--store_.openGroups_ > 0 || !std::exchange(store_.flushHeld_, false)) return;
    store_.flush();
}

bool KeyValueStore::flush() {
    if (openGroups_ > 0) {
        flushHeld_ = true;
        return true;
    }
    if (path_.empty()) {
        log("STORE: no file set; commit not saved");
        return failed("no store file is set");
    }
    // The file holds exactly this already: nothing to commit (and no disk flush to wait for).
    if (committed_ == entries_) {
        // A failure can still be kept here from before a good file was loaded, for example a flush
        // made while no path was set; it no longer applies.
        commitFailure_.clear();
        return true;
    }
    if (!commit(encodeStoreFile(entries_))) {
        committed_.reset();  // a commit may fail after the file was moved aside
        return false;
    }
    committed_ = entries_;
    commitFailure_.clear();
    return true;
}

bool KeyValueStore::importFile(const std::string& sourcePath, std::string& why) {
    StoreFileOnDisk file = readStoreFile(sourcePath);
    if (file.state != StoreFileOnDisk::State::Good) {
        why = file.state == StoreFileOnDisk::State::Missing ? "there is no such file"
                                                             : "it is not a good saved game (" + file.damage + ")";
        log("STORE: not importing '%s': %s; the saved game is unchanged", sourcePath.c_str(), why.c_str());
        return false;
    }
    // flush() encodes entries_, so the imported entries must be in place before it runs. The old
    // ones wait here and go back if the commit fails.
    StoreEntries before = std::move(entries_);
    entries_ = std::move(file.entries);
    if (!flush()) {
        entries_ = std::move(before);
        why = "it could not be saved (" + commitFailure_ + ")";
        return false;
    }
    return true;
}

bool KeyValueStore::exportFile(const std::string& destinationPath, std::string& why) const {
    const std::string bytes = encodeStoreFile(entries_);
    int fd = ::open(destinationPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    // The chain stops at the first call that fails, so errno, read right after it, belongs to that
    // call.
    bool written = fd >= 0 && writeAll(fd, bytes) && ::fsync(fd) == 0;
    int error = errno;
    // The descriptor is closed after a failure too, but an error from close() counts only when
    // everything before it went well; otherwise the first cause is the one reported.
    if (fd >= 0 && ::close(fd) != 0 && written) {
        written = false;
        error = errno;
    }
    if (!written) {
        why = std::strerror(error);
        log("STORE: cannot export the saved game to '%s' (%s)", destinationPath.c_str(), why.c_str());
    }
    return written;
}

void KeyValueStore::durableCopyFailed(const std::string& reason) {
    // With nothing to compare against, the next flush cannot pass over the write as unchanged.
    committed_.reset();
    failed(reason);
}

// The reason is stored before the post, so a handler can already read it from commitFailure(). The
// result is false so that a failing commit path can return this call directly.
bool KeyValueStore::failed(std::string reason) {
    commitFailure_ = std::move(reason);
    ++failedCommits_;
    // Not autoreleased: a commit may fail where no frame will ever drain the pool.
    auto* payload = new RefString;
    payload->init(commitFailure_);
    NotificationCenter::getInstance().postNotification(kStoreCommitFailedChannel, payload);
    // The center holds its own reference during delivery; this gives up the one held here since
    // the string was made.
    payload->release();
    return false;
}

void KeyValueStore::step(const char* name) const {
    if (commitStepHook_) commitStepHook_(name);
}

bool KeyValueStore::commit(const std::string& bytes) {
    const std::string tempPath = path_ + ".tmp";
    auto fail = [&](const char* what, int fd) {
        // Read first, because the close, unlink and log calls below may overwrite errno.
        int error = errno;
        if (fd >= 0) ::close(fd);
        ::unlink(tempPath.c_str());
        log("STORE: cannot commit '%s': %s failed (%s)", path_.c_str(), what, std::strerror(error));
        return failed(std::string(what) + " failed (" + std::strerror(error) + ")");
    };

    // The new state goes to a temporary file first and is on disk before anything is renamed.
    int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail("creating the temporary file", -1);
    step("temp-created");
    std::string_view all(bytes);
    // The header ends with the first newline. Writing it apart from the body lets the step hook
    // stop at a file with a whole header and no body, which decodes as truncated.
    std::size_t headerEnd = all.find('\n') + 1;
    if (!writeAll(fd, all.substr(0, headerEnd))) return fail("writing", fd);
    step("temp-header-written");
    if (!writeAll(fd, all.substr(headerEnd))) return fail("writing", fd);
    step("temp-written");
    // Synced before the rename: otherwise a crash could leave the final name on contents that
    // never reached the disk.
    if (::fsync(fd) != 0) return fail("fsync", fd);
    step("temp-synced");
    // Passes -1 because a descriptor must not be closed a second time, even when close() reports
    // an error.
    if (::close(fd) != 0) return fail("closing", -1);

    // Keep the state being replaced as the backup; from here until the next rename the file is
    // missing and a load takes the backup, which is the previous commit.
    const std::string backupPath = path_ + ".bak";
    if (fileIsGood_) {
        // ENOENT means the file has gone since it was loaded or committed. There is nothing to
        // keep then, the existing backup stays, and the commit goes on.
        if (::rename(path_.c_str(), backupPath.c_str()) != 0 && errno != ENOENT) {
            return fail("keeping the previous file", -1);
        }
        // Cleared as soon as the file has moved: if the next rename fails, a later commit skips
        // this step and leaves the backup alone.
        fileIsGood_ = false;
        step("previous-kept");
    }
    if (::rename(tempPath.c_str(), path_.c_str()) != 0) return fail("renaming", -1);
    fileIsGood_ = true;
    step("renamed");

    // Make the renames themselves durable.
    int folder = ::open(folderOf(path_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The new file is already in place, but a power cut could still undo the renames, so this
    // counts as a failed commit. There is no temporary file left to remove, hence no call to
    // fail().
    if (folder < 0 || ::fsync(folder) != 0) {
        int error = errno;
        if (folder >= 0) ::close(folder);
        log("STORE: cannot commit '%s': fsync of the folder failed (%s)", path_.c_str(), std::strerror(error));
        return failed(std::string("fsync of the folder failed (") + std::strerror(error) + ")");
    }
    ::close(folder);
    step("folder-synced");
    // Runs last, when path_ already holds the new state. A refusal does not undo the renames;
    // flush() forgets committed_, and the next one writes everything again.
    if (durableCopy_ && !durableCopy_(path_)) {
        log("STORE: cannot commit '%s': the durable copy was refused", path_.c_str());
        return failed("the durable copy was refused");
    }
    return true;
}

}  // namespace engine
