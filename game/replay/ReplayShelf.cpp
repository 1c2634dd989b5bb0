/*
 * Keeps the clears in memory and mirrors them to one file. open replaces the path and the map
 * together; offer filters a clear, merges it through keepBetter and has the whole map written
 * again. A write goes to a temporary file that is renamed over the real one only once complete, so
 * a failed write leaves the earlier file's contents alone.
 */
#include "game/replay/ReplayShelf.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/base/Log.h"

namespace replay {

ReplayShelf& ReplayShelf::instance() {
    static ReplayShelf shelf;
    return shelf;
}

std::string ReplayShelf::pathBeside(const std::string& storeFile) {
    if (storeFile.empty()) return {};
    const std::size_t slash = storeFile.rfind('/');
    return (slash == std::string::npos ? std::string() : storeFile.substr(0, slash + 1)) + kShelfFileName;
}

void ReplayShelf::open(const std::string& path) {
    path_ = path;
    kept_.clear();
    refusedOnDisk_ = false;
    if (path_.empty()) return;
    std::ifstream in(path_, std::ios::binary);
    if (!in) return;  // no clears kept yet
    std::string bytes;
    char chunk[4096];
    // The last chunk is usually short: read then fails, but gcount still tells how many bytes
    // came.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        bytes.append(chunk, static_cast<std::size_t>(in.gcount()));
        // Reading can stop just past the limit, since decodeFile refuses the size anyway.
        if (bytes.size() > kMaxFileBytes) break;
    }
    DecodedFile decoded = decodeFile(bytes);
    if (!decoded.kept) {
        engine::log("REPLAY: '%s' is refused: %s", path_.c_str(), decoded.refusal.c_str());
        refusedOnDisk_ = true;
        return;
    }
    kept_ = std::move(*decoded.kept);
}

const KeptReplay* ReplayShelf::find(int stage) const {
    const auto found = kept_.find(stage);
    return found == kept_.end() ? nullptr : &found->second;
}

bool ReplayShelf::offer(const KeptReplay& clear, std::uint32_t layoutNow) {
    if (whyOutOfRange(clear.shot) || clear.stars < 1 || clear.stars > 3) return false;
    if (!keepBetter(kept_, clear, layoutNow)) return false;
    // A failed write still counts as kept: the clear is in kept_, and the next write stores the
    // full map.
    write();
    return true;
}

bool ReplayShelf::write() {
    if (path_.empty()) return false;
    if (refusedOnDisk_) {
        const std::string aside = path_ + ".refused";
        // ENOENT means the refused file has gone since open, so there is nothing to set aside.
        if (std::rename(path_.c_str(), aside.c_str()) != 0 && errno != ENOENT) {
            engine::log("REPLAY: cannot keep the refused '%s' aside (%s); replays are not written", path_.c_str(),
                        std::strerror(errno));
            return false;
        }
        refusedOnDisk_ = false;
    }
    const std::string bytes = encodeFile(kept_, PV_VERSION);
    const std::string temp = path_ + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool ok = fd >= 0;
    for (std::size_t done = 0; ok && done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) done += static_cast<std::size_t>(n);
    }
    // The data is synced before the rename, so the new name does not come to stand for contents
    // that never reached the disk.
    ok = ok && ::fsync(fd) == 0;
    // close stands first so that the descriptor is released even when an earlier step failed.
    if (fd >= 0) ok = ::close(fd) == 0 && ok;
    ok = ok && std::rename(temp.c_str(), path_.c_str()) == 0;
    if (!ok) {
        engine::log("REPLAY: cannot write '%s' (%s)", path_.c_str(), std::strerror(errno));
        ::unlink(temp.c_str());
        return false;
    }
    if (durableCopy_) durableCopy_(path_);
    return true;
}

}  // namespace replay
