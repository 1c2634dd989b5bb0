// Pictures decoded ahead on worker threads are the pictures the renderer would have decoded
// itself, handed over once; anything else (another size, a missing file, a path not asked for)
// is left to the renderer's own load.
#include "backends/sdl/PicturePrefetch.h"
#include "engine/resources/AssetFiles.h"
#include "engine/resources/PngScaledDecode.h"
#include "engine/resources/TextureCache.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <tuple>
#include <thread>

namespace {

TEST(PicturePrefetch, HandsOverWhatTheRendererWouldDecodeOnceAndNothingElse) {
    engine::setAssetRoot(PV_ASSETS_DIR);
    const std::vector<std::string> paths = {"menu/background.png", "menu/play_0.png", "fonts/basic.png", "no/such.png"};
    sdl::PicturePrefetch prefetch(paths, 288, 512, 2);
    for (int i = 0; i < 500 && prefetch.finished() < paths.size(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_EQ(prefetch.finished(), paths.size());
    EXPECT_FALSE(prefetch.take("menu/background.png", 576, 1024).has_value());  // another size
    for (const char* path : {"menu/background.png", "menu/play_0.png", "fonts/basic.png"}) {
        std::optional<sdl::PicturePrefetch::Prepared> taken = prefetch.take(path, 288, 512);
        ASSERT_TRUE(taken.has_value()) << path;
        const std::string bytes = *engine::readAssetFile(path, engine::TextureCache::kMaxFileBytes, "IMAGE");
        const engine::Picture expected = engine::decodePngScaled(bytes, path, 288, 512);
        EXPECT_EQ(taken->picture.width, expected.width) << path;
        EXPECT_EQ(taken->picture.height, expected.height) << path;
        EXPECT_TRUE(taken->picture.rgba == expected.rgba) << path;
        const sdl::PixelBox shown = sdl::opaqueBounds(expected);
        EXPECT_EQ(std::tie(taken->shown.x, taken->shown.y, taken->shown.w, taken->shown.h),
                  std::tie(shown.x, shown.y, shown.w, shown.h)) << path;
        EXPECT_FALSE(prefetch.take(path, 288, 512).has_value()) << path << " handed over twice";
    }
    EXPECT_FALSE(prefetch.take("no/such.png", 288, 512).has_value());
    EXPECT_FALSE(prefetch.take("menu/exit_0.png", 288, 512).has_value());  // never asked for
    EXPECT_FALSE(prefetch.takeAnyReady(288, 512).has_value());
}

// A scene's pictures, taken and let go, are decoded again when the next scene that shows them is
// warmed, though the workers ran out of paths long before; one still waiting is not doubled.
TEST(PicturePrefetch, WarmsPicturesAgainAfterTheListIsDone) {
    engine::setAssetRoot(PV_ASSETS_DIR);
    sdl::PicturePrefetch prefetch({"menu/background.png", "menu/play_0.png"}, 288, 512, 2);
    const auto waitFor = [&](std::size_t finished) {
        for (int i = 0; i < 500 && prefetch.finished() < finished; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return prefetch.finished();
    };
    ASSERT_EQ(waitFor(2), 2u);
    ASSERT_TRUE(prefetch.take("menu/background.png", 288, 512).has_value());
    prefetch.warm({"menu/background.png", "menu/play_0.png", "fonts/basic.png"});
    ASSERT_EQ(waitFor(4), 4u);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(prefetch.finished(), 4u) << "a picture still waiting was decoded again";
    for (const char* path : {"menu/background.png", "menu/play_0.png", "fonts/basic.png"}) {
        std::optional<sdl::PicturePrefetch::Prepared> taken = prefetch.take(path, 288, 512);
        ASSERT_TRUE(taken.has_value()) << path;
        EXPECT_GT(taken->picture.width, 0) << path;
        EXPECT_FALSE(prefetch.take(path, 288, 512).has_value()) << path << " handed over twice";
    }
}

// A scene change can come while the workers are still decoding with more queued and some ready:
// going away then stops them without waiting for the rest (and, under the sanitizers, leaves
// nothing behind).
TEST(PicturePrefetch, StopsMidDecodeWithPicturesQueuedAndReady) {
    engine::setAssetRoot(PV_ASSETS_DIR);
    const std::vector<std::string> all = sdl::PicturePrefetch::picturesIn(PV_ASSETS_DIR, {"menu", "game"});
    ASSERT_GT(all.size(), 40u);
    auto prefetch = std::make_unique<sdl::PicturePrefetch>(all, 1080, 1920, 2);
    for (int i = 0; i < 500 && prefetch->finished() < 2; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_GE(prefetch->finished(), 2u);
    ASSERT_TRUE(prefetch->takeAnyReady(1080, 1920).has_value());
    prefetch->warm({"stage/background.png"});
    ASSERT_LT(prefetch->finished(), all.size()) << "nothing was left to stop";
    const auto started = std::chrono::steady_clock::now();
    prefetch.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
}

TEST(PicturePrefetch, ListsThePicturesOfTheFirstFoldersFirst) {
    const std::vector<std::string> all = sdl::PicturePrefetch::picturesIn(PV_ASSETS_DIR, {"start", "menu"});
    ASSERT_GT(all.size(), 100u);
    std::size_t firstOther = 0;
    while (firstOther < all.size() && (all[firstOther].starts_with("start/") || all[firstOther].starts_with("menu/"))) {
        ++firstOther;
    }
    EXPECT_TRUE(all.front().starts_with("start/"));
    EXPECT_GT(firstOther, 5u);
    for (std::size_t i = firstOther; i < all.size(); ++i) {
        EXPECT_FALSE(all[i].starts_with("start/") || all[i].starts_with("menu/")) << all[i];
        EXPECT_TRUE(all[i].ends_with(".png")) << all[i];
    }
}

}  // namespace
