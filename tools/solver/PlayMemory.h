// The memory of the stage being played, kept apart so that it can be copied and put back: a shot
// played from a copy of the prepared scene is then undone in place in a few microseconds, where
// forking a fresh copy of the process for it costs a millisecond on our machines.
//
// Programs linking the stage player get this file's malloc: two arenas, one for what the game
// allocates while a StagePlayer works (PlayScope) and one for everything else. A Snapshot copies
// the play arena, the globals of the program and its libraries and the extra bytes it is given
// (the player object);
// restore() writes them back, so the next shot starts from the very bytes the first one did. In a
// worker that plays shots from a snapshot, freezeRest() first makes every allocation come from
// the play arena and leaves the rest untouched, so nothing outside the copy changes.
// Required for: ShotPool's RestorePerShot. Depends on POSIX mmap and dl_iterate_phdr.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <utility>

namespace solver::memory {

// False in builds whose sanitizer brings its own allocator: there the arenas are not ours.
bool available();

// While one lives, new allocations come from the play arena.
class PlayScope {
public:
    PlayScope();
    ~PlayScope();
    PlayScope(const PlayScope&) = delete;
    PlayScope& operator=(const PlayScope&) = delete;

private:
    bool previous_;
};

// For a worker process about to play from a snapshot: all new memory from the play arena, and
// frees of anything else are dropped (the rest of memory must stay as the copy saw it).
void freezeRest();

class Snapshot {
public:
    using Region = std::pair<void*, std::size_t>;
    // Takes the first copy. `leaveOut`: memory inside the copied regions whose bytes no later
    // read depends on (scratch rewritten before every use), left out of the copy.
    explicit Snapshot(std::initializer_list<Region> extra, std::initializer_list<Region> leaveOut = {});
    ~Snapshot();
    Snapshot(const Snapshot&) = delete;
    Snapshot& operator=(const Snapshot&) = delete;

    // A new copy of the same memory as it stands now (the play arena may have grown).
    void take();
    void restore();
    std::size_t bytes() const { return bytes_; }
    bool valid() const { return copy_ != nullptr; }

private:
    // Kept in the object (on the caller's stack) and at the head of the copy's own mapping, not in
    // memory the restore writes over.
    static constexpr int kMaxExtra = 8;
    Region extra_[kMaxExtra];
    int extraCount_ = 0;
    Region leaveOut_[kMaxExtra];
    int leaveOutCount_ = 0;
    Region* regions_ = nullptr;
    std::size_t count_ = 0;
    char* copy_ = nullptr;
    std::size_t bytes_ = 0;
};

}  // namespace solver::memory
