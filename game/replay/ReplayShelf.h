// The replays kept beside the saved game ("progress.replays" in the store's folder): read when the
// game opens it at launch, written (atomically) after every new best clear. Tools that play
// stages without the game (the solver) leave it closed, so their goals keep nothing. A refused file is reported
// with one line and kept aside as "<file>.refused" before a new one is written; the saved game is
// never read or written here.
// Required for: ReplayFile (the format), POSIX calls.
#pragma once

#include <functional>
#include <string>

#include "game/replay/ReplayFile.h"

namespace replay {

inline constexpr const char* kShelfFileName = "progress.replays";

class ReplayShelf {
public:
    // The game's one shelf.
    static ReplayShelf& instance();
    // Where the shelf of the store file `storeFile` lives (empty for an empty path).
    static std::string pathBeside(const std::string& storeFile);

    // Loads the file at `path` (empty: closed, nothing is read or written).
    void open(const std::string& path);
    const std::string& path() const { return path_; }
    const KeptReplays& kept() const { return kept_; }
    // The stage's kept clear, or null.
    const KeptReplay* find(int stage) const;
    // Keeps `clear` if it beats the stage's (keepBetter) and writes the file; true when kept.
    bool offer(const KeptReplay& clear, std::uint32_t layoutNow);
    // Where a written file goes on to be durable when files are not (a browser page keeps them in
    // memory): called with the file's path after every write.
    void setDurableCopy(std::function<void(const std::string& path)> copy) { durableCopy_ = std::move(copy); }

private:
    bool write();

    std::string path_;
    KeptReplays kept_;
    bool refusedOnDisk_ = false;  // the file there was refused: move it aside before writing
    std::function<void(const std::string& path)> durableCopy_;
};

}  // namespace replay
