// Pictures decoded ahead of need, on worker threads, at the size the renderer will upload them:
// the first frame of a scene then finds its pictures ready instead of stalling to decode them
// (a full-canvas picture takes tens of milliseconds).
// Required for: engine/resources (reading and decoding assets, scaledToFit), OpaqueBounds, the
// standard threads.
//
// The workers touch nothing of the engine's but the asset files and the decoder; they also find
// the part of each picture that shows, so the renderer only copies it. The renderer takes a
// prepared copy on the main thread. A picture the workers have not reached is taken
// back from them (the renderer decodes it itself); one they are decoding is waited for. The
// workers wait for more paths when the list is done (warm). They run at a lower priority than
// the thread that draws: on a machine with few cores a frame is not slowed by more than a
// share of the decoding, which then goes on while frames wait for the display.
#pragma once

#include "backends/sdl/OpaqueBounds.h"
#include "engine/resources/TextureCache.h"

#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <thread>
#include <vector>

namespace sdl {

class PicturePrefetch {
public:
    struct Prepared {
        engine::Picture picture;
        PixelBox shown;  // opaqueBounds(picture)
    };

    // Starts decoding `paths` in their order, each made to fit maxWidth x maxHeight.
    PicturePrefetch(std::vector<std::string> paths, int maxWidth, int maxHeight, unsigned workers);
    ~PicturePrefetch();
    PicturePrefetch(const PicturePrefetch&) = delete;
    PicturePrefetch& operator=(const PicturePrefetch&) = delete;

    // The prepared picture for `path` at that size, handed over; nothing when it was never asked
    // for, is for another size, or could not be decoded (the caller's own load says why).
    std::optional<Prepared> take(const std::string& path, int maxWidth, int maxHeight);
    // Any prepared picture at that size, with its path, handed over (for uploading ahead).
    std::optional<std::pair<std::string, Prepared>> takeAnyReady(int maxWidth, int maxHeight);

    // Prepared pixels waiting at most, in whole pictures of maxWidth x maxHeight; the workers
    // wait while this much is.
    static constexpr std::size_t kReadyBudget = 2;

    // Workers for this process: one fewer than the cores it may run on, one to three.
    static unsigned workersForThisMachine();

    // Queues `paths` (in their order, after what is queued) again for decoding: pictures the
    // renderer let go are decoded ahead once more before a scene that shows them. Paths already
    // queued, being decoded or ready are left where they are.
    void warm(const std::vector<std::string>& paths);

    // How many of the paths are done with (prepared or failed), from the front of the list.
    std::size_t finished() const;

    // Every path in `assetRoot`'s folders that ends in ".png", those under the given folders
    // first (in that order), the rest after; for the list to prefetch.
    static std::vector<std::string> picturesIn(const std::string& assetRoot, const std::vector<std::string>& firstFolders);

private:
    void work();

    const int maxWidth_, maxHeight_;
    mutable std::mutex mutex_;
    std::size_t finished_ = 0;
    std::condition_variable done_;
    std::condition_variable room_;
    std::deque<std::string> queued_;
    std::map<std::string, bool> busy_;  // being decoded
    std::map<std::string, Prepared> ready_;
    std::size_t readyBytes_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

}  // namespace sdl
