/*
 * Worker threads move each path from queued_ through busy_ to ready_, or drop it when it gives no
 * picture, and the renderer collects results with take() or takeAnyReady(). One mutex guards these
 * containers and the byte count, but reading and decoding run outside it. Workers sleep on room_
 * until there is a path and space for its pixels; take() sleeps on done_ while its path is being
 * decoded. Whoever removes a ready picture gives its bytes back and wakes a worker.
 */
#include "backends/sdl/PicturePrefetch.h"

#include "engine/base/RegularFile.h"
#include "engine/resources/AssetFiles.h"
#include "engine/resources/PngScaledDecode.h"

#include <algorithm>
#include <filesystem>

#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

namespace sdl {

PicturePrefetch::PicturePrefetch(std::vector<std::string> paths, int maxWidth, int maxHeight, unsigned workers)
    : maxWidth_(maxWidth), maxHeight_(maxHeight), queued_(paths.begin(), paths.end()) {
    // Threads start running here, inside the constructor; workers_ is declared last, so the mutex,
    // conditions and queue they use already exist.
    for (unsigned i = 0; i < std::max(workers, 1u); ++i) workers_.emplace_back([this] { work(); });
}

PicturePrefetch::~PicturePrefetch() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the lock, so a worker cannot test the flag, miss the notify and then sleep for
        // ever. A decode under way is finished before join returns.
        stopping_ = true;
        queued_.clear();
    }
    room_.notify_all();
    for (std::thread& t : workers_) t.join();
}

unsigned PicturePrefetch::workersForThisMachine() {
    cpu_set_t cores;
    CPU_ZERO(&cores);
    // When the mask cannot be read, 2 stands in and gives one worker. Otherwise 1 core gives 1, 3
    // give 2, and 8 give 3.
    const int usable = sched_getaffinity(0, sizeof cores, &cores) == 0 ? CPU_COUNT(&cores) : 2;
    return static_cast<unsigned>(std::clamp(usable - 1, 1, 3));
}

void PicturePrefetch::work() {
    // Below the drawing thread (nice 0): the scheduler hands it the core when both want it.
    constexpr int kWorkerNice = 5;
    // On Linux a thread id here lowers this thread alone, not the whole process.
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kWorkerNice);
    for (;;) {
        std::string path;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            const std::size_t budget = kReadyBudget * static_cast<std::size_t>(maxWidth_) * maxHeight_ * 4;
            // The budget is tested before decoding, so ready bytes can pass it by what the workers
            // already have in hand. At 1000 x 500 it is 4,000,000 bytes.
            room_.wait(lock, [&] { return stopping_ || (!queued_.empty() && readyBytes_ < budget); });
            if (stopping_) return;
            path = std::move(queued_.front());
            queued_.pop_front();
            // Marked busy under the same lock that took it off the queue, so take() never finds
            // the path in neither place and gives up on it.
            busy_[path] = true;
        }
        Prepared prepared;
        const std::string file = engine::resolveAsset(path);
        // Nothing said here when it cannot be read: the renderer's own load reports it.
        engine::RegularFile read = file.empty() ? engine::RegularFile{}
                                                : engine::readRegularFile(file, engine::TextureCache::kMaxFileBytes);
        if (read.result == engine::RegularFile::Result::Ok) {
            prepared.picture = engine::decodePngScaled(read.bytes, path, maxWidth_, maxHeight_);
            prepared.shown = opaqueBounds(prepared.picture);
        }
        {
            std::lock_guard<std::mutex> lock(mutex_);
            busy_.erase(path);
            ++finished_;
            if (prepared.picture.width > 0) {
                // Counted before the move below, which takes the pixels out of prepared.
                readyBytes_ += prepared.picture.rgba.size();
                ready_.emplace(path, std::move(prepared));
            }
        }
        done_.notify_all();
    }
}

std::optional<PicturePrefetch::Prepared> PicturePrefetch::take(const std::string& path, int maxWidth, int maxHeight) {
    if (maxWidth != maxWidth_ || maxHeight != maxHeight_) return std::nullopt;
    std::unique_lock<std::mutex> lock(mutex_);
    if (auto queued = std::find(queued_.begin(), queued_.end(), path); queued != queued_.end()) {
        queued_.erase(queued);  // not reached yet: decoding it here is no slower than waiting
        return std::nullopt;
    }
    // Passes at once for a path that is ready, failed or was never asked for; the lookup after it
    // tells these apart.
    done_.wait(lock, [&] { return !busy_.count(path); });
    auto found = ready_.find(path);
    if (found == ready_.end()) return std::nullopt;
    Prepared prepared = std::move(found->second);
    readyBytes_ -= prepared.picture.rgba.size();
    ready_.erase(found);
    lock.unlock();
    room_.notify_one();
    return prepared;
}

void PicturePrefetch::warm(const std::vector<std::string>& paths) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (const std::string& path : paths) {
            // Paths pushed earlier in this loop are found as well, so a repeat within the list is
            // queued once.
            if (busy_.count(path) || ready_.count(path) ||
                std::find(queued_.begin(), queued_.end(), path) != queued_.end()) {
                continue;
            }
            queued_.push_back(path);
        }
    }
    room_.notify_all();
}

std::size_t PicturePrefetch::finished() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return finished_;
}

std::optional<std::pair<std::string, PicturePrefetch::Prepared>> PicturePrefetch::takeAnyReady(int maxWidth,
                                                                                               int maxHeight) {
    if (maxWidth != maxWidth_ || maxHeight != maxHeight_) return std::nullopt;
    std::unique_lock<std::mutex> lock(mutex_);
    if (ready_.empty()) return std::nullopt;
    // The map is ordered by path, so this is the lowest path, not the one decoded first.
    auto first = ready_.begin();
    std::pair<std::string, Prepared> taken{first->first, std::move(first->second)};
    readyBytes_ -= taken.second.picture.rgba.size();
    ready_.erase(first);
    lock.unlock();
    room_.notify_one();
    return taken;
}

std::vector<std::string> PicturePrefetch::picturesIn(const std::string& assetRoot,
                                                     const std::vector<std::string>& firstFolders) {
    std::vector<std::string> all;
    std::error_code error;
    // An error ends the walk and keeps what was found so far; a folder that cannot be opened gives
    // an empty list.
    for (auto it = std::filesystem::recursive_directory_iterator(assetRoot, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (it->is_regular_file() && it->path().extension() == ".png") {
            all.push_back(std::filesystem::relative(it->path(), assetRoot).generic_string());
        }
    }
    std::sort(all.begin(), all.end());
    const auto rank = [&](const std::string& path) {
        for (std::size_t i = 0; i < firstFolders.size(); ++i) {
            // The slash keeps folder "ui" from claiming "uiold/a.png".
            if (path.starts_with(firstFolders[i] + "/")) return i;
        }
        return firstFolders.size();
    };
    // Stable, so the alphabetical order from the first sort survives within each rank.
    std::stable_sort(all.begin(), all.end(), [&](const std::string& a, const std::string& b) { return rank(a) < rank(b); });
    return all;
}

}  // namespace sdl
