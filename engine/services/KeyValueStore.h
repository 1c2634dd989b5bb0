// The persistent key-value store: 32-bit integers and booleans by key, committed to one file.
// Required for: StoreFile (the format), POSIX file calls (the commit protocol), Log.
//
// Writes are visible to later reads at once; flush() commits them. A commit is durable and atomic:
// after a crash at any moment the next load finds either the previous or the new committed state,
// never a mix and never nothing. The previous good file is kept as "<file>.bak" and used when the
// file itself is damaged or missing. Format and protocol: docs/store-file.md.
//
// A failed commit is kept (commitFailure()) and posted on kStoreCommitFailedChannel, so a player
// can be told that progress is not being saved rather than finding out at the next start.
#pragma once

#include "engine/services/StoreFile.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace engine {

// The file name the apps use inside their store folder ("--store DIR").
inline constexpr const char* kStoreFileName = "progress.store";

// Posted on the engine's notification center by every failed commit; the payload is a RefString
// with the reason (the same text as commitFailure()).
inline constexpr const char* kStoreCommitFailedChannel = "store_commit_failed";

class KeyValueStore {
public:
    // Files larger than this are treated as damaged, not read.
    static constexpr std::size_t kMaxFileBytes = 1u << 20;

    // The one store the game uses. Tests and tools may make their own instances.
    static KeyValueStore& getInstance();

    // Sets where the store lives and loads it, replacing what is in memory (uncommitted writes
    // are dropped). A missing file is an empty store; a damaged one is logged ("STORE: ...").
    void setFilePath(const std::string& path);
    const std::string& getFilePath() const { return path_; }

    // An absent key reads as `absent`. A boolean read as an integer is 0 or 1; an integer read as
    // a boolean is true when it is not 0.
    std::int32_t getInteger(const std::string& key, std::int32_t absent = 0) const;
    bool getBool(const std::string& key, bool absent = false) const;
    void setInteger(const std::string& key, std::int32_t value);
    void setBool(const std::string& key, bool value);

    // Commits every write so far. False (with a log line, the failure kept and posted) when it
    // could not be saved; the values stay in memory and the next flush tries again. When the file
    // already holds what is in memory (the last commit, or a good file as loaded) nothing is
    // written and the flush succeeds.
    bool flush();

    // Holds the commits asked for while it lives and makes them one commit when the outermost
    // group ends: for a passage whose writes undo one another (muting the sound for a warm-up
    // and putting it back), which then leaves the file as it was and writes nothing. A flush()
    // inside says true and commits nothing yet; the commit at the end reports as any does (the
    // log line, commitFailure(), the failure channel). Commits a player is promised at once
    // belong outside a group.
    class CommitGroup {
    public:
        explicit CommitGroup(KeyValueStore& store);
        ~CommitGroup();
        CommitGroup(const CommitGroup&) = delete;
        CommitGroup& operator=(const CommitGroup&) = delete;

    private:
        KeyValueStore& store_;
    };

    // The durable copy of a commit that flush() reported done failed later (a browser refuses a
    // write after the call returned): a failed commit like any other, and the next flush writes
    // the whole state again.
    void durableCopyFailed(const std::string& reason);

    // Why the latest commit failed ("creating the temporary file failed (Not a directory)"), or
    // empty when it succeeded or none was tried. A successful commit clears it.
    const std::string& commitFailure() const { return commitFailure_; }
    // Commits that failed since this store was made, for callers that must notice a failure even
    // when a later commit succeeded.
    std::uint64_t failedCommits() const { return failedCommits_; }

    // Moving a saved game between machines: the file a player carries is a store file itself.
    // importFile replaces the whole store with the one at `sourcePath` and commits it as any
    // commit is made; a file that is not a good store file is refused (one log line, the reason
    // in `why`) and nothing changes, in memory or on disk. exportFile writes the store as it is
    // in memory to `destinationPath`. Both are false, with `why`, on failure.
    bool importFile(const std::string& sourcePath, std::string& why);
    bool exportFile(const std::string& destinationPath, std::string& why) const;

    // Every key and value, sorted by key (for dumps and tools).
    const StoreEntries& entries() const { return entries_; }

    // Where a commit goes on to be durable when the files themselves are not (a browser page
    // keeps them in memory): called at the end of every commit with the store's file path (its
    // backup is "<path>.bak"); false fails the commit, so the next flush tries again.
    using DurableCopy = std::function<bool(const std::string& filePath)>;
    void setDurableCopy(DurableCopy copy) { durableCopy_ = std::move(copy); }

    // For crash tests: called with the name of each commit step right after it is done
    // ("temp-created", "temp-header-written", "temp-written", "temp-synced", "previous-kept",
    // "renamed", "folder-synced").
    using CommitStepHook = std::function<void(const char* step)>;
    void setCommitStepHook(CommitStepHook hook) { commitStepHook_ = std::move(hook); }

private:
    void load();
    bool commit(const std::string& bytes);
    bool failed(std::string reason);
    void step(const char* name) const;

    std::string path_;
    StoreEntries entries_;
    // Whether the file at path_ holds a good committed state; only then does a commit keep it as
    // the backup (a damaged file must never replace the good backup).
    bool fileIsGood_ = false;
    // What the file at path_ holds, as of the last commit or a load of a good file; none when
    // unknown (a fresh, damaged or backup-loaded store, or a failed commit's half-done steps).
    std::optional<StoreEntries> committed_;
    CommitStepHook commitStepHook_;
    std::string commitFailure_;
    std::uint64_t failedCommits_ = 0;
    int openGroups_ = 0;
    bool flushHeld_ = false;  // a flush was asked for inside a group
    DurableCopy durableCopy_;
};

}  // namespace engine
