#include "apps/pondervale/DesktopPlayer.h"

#include "apps/pondervale/DesktopHost.h"
#include "apps/pondervale/DesktopLook.h"
#include "apps/pondervale/DesktopOverlay.h"
#include "apps/pondervale/SaveNotice.h"
#include "apps/pondervale/Settings.h"
#include "apps/pondervale/SettingsOverlay.h"
#include "apps/pondervale-headless/FrameScenario.h"
#include "backends/sdl/SdlAudioPlayer.h"
#include "backends/sdl/PicturePrefetch.h"
#include "backends/sdl/SdlFrameLoop.h"
#include "backends/sdl/SdlRenderer.h"
#include "backends/sdl/SdlWindow.h"
#include "engine/director/Director.h"
#include "engine/platform/Platform.h"
#include "engine/resources/AssetFiles.h"
#include "game/app/GameApp.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>
#include <sys/resource.h>

namespace desktop {

namespace {
// The asset folders in the order a new player meets them: the splash, the menu and its intro,
// the stage list and its gifts, a stage and its popups, the desktop's own screens.
const std::vector<std::string> kPicturesInOrderMet = {
    "start", "fonts", "menu", "pop_intro", "stage", "pop_todayball", "pop_mission", "game", "pop_game_option",
    "pop_game_fail", "pop_game_success", "pop_add_ball", "pop_add_ball_normal", "pop_add_ball_check", "pop_board",
    "desktop"};

// The splash hands over to the menu a tenth of a second in: its pictures, and the menu's, are
// made textures before the first frame (waiting a moment at most), so that hand-over does not
// stall on decoding.
void prepareFirstScenes(sdl::PicturePrefetch& prefetch, sdl::SdlRenderer& renderer) {
    constexpr double kLongestWait = 0.3;
    // kPicturesInOrderMet starts with these folders, so they are the front of the list.
    const std::vector<std::string> all = sdl::PicturePrefetch::picturesIn(engine::assetRoot(), {});
    const auto first = static_cast<std::size_t>(std::count_if(all.begin(), all.end(), [](const std::string& path) {
        return path.starts_with("start/") || path.starts_with("fonts/") || path.starts_with("menu/");
    }));
    renderer.beginFrame();  // sizes the textures for this window
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const Uint64 until = SDL_GetPerformanceCounter() + static_cast<Uint64>(kLongestWait * frequency);
    constexpr std::size_t kWhole = SIZE_MAX;
    while (prefetch.finished() < first && SDL_GetPerformanceCounter() < until) {
        if (!renderer.uploadPrepared(kWhole)) SDL_Delay(1);
    }
    renderer.uploadPrepared(kWhole);
}

sdl::WindowOptions windowOptions(const PlayerOptions& options, const Settings& settings) {
    sdl::WindowOptions w;
    w.title = "pondervale";
    const engine::Size design = GameApp::kDesignResolution;
    // A quarter of the phone's picture is still readable; smaller is not.
    w.minWidth = static_cast<int>(design.width / 2);
    w.minHeight = static_cast<int>(design.height / 2);
    if (options.windowWidth > 0) {
        w.width = options.windowWidth;
        w.height = options.windowHeight;
    } else if (options.scale <= 0 && settings.windowWidth > 0) {
        w.width = settings.windowWidth;
        w.height = settings.windowHeight;
    } else {
        sdl::SdlWindow::fitToScreen(design, options.scale, &w.width, &w.height);
    }
    w.fullscreen = options.fullscreen.value_or(settings.fullscreen);
    return w;
}
// One fact per line, for the start-up benchmark (tests/bench/desktop_start).
void printBenchFigures(const PlayerOptions& options, const sdl::SdlFrameLoop::FrameTimes& times,
                       const sdl::SdlRenderer& renderer) {
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("first_frame_seconds %.4f\n", static_cast<double>(times.firstShown - options.startedAt) / frequency);
    std::printf("longest_frame_ms %.1f at %.2f s\n", times.longestSeconds * 1000, times.longestAtSeconds);
    std::printf("frames %ld\n", times.frames);
    std::printf("game_frames %llu\n", static_cast<unsigned long long>(engine::Director::getInstance().getFrameCount()));
    std::printf("peak_rss_kib %ld\n", usage.ru_maxrss);
    std::size_t n = 0;
    for (const sdl::SdlRenderer::Upload& u : renderer.uploads()) {
        std::printf("upload %d %d %d %d %d %d %d %s\n", n++ < times.firstFrameUploads ? 1 : 0, u.scaledWidth,
                    u.scaledHeight, u.part.x, u.part.y, u.part.w, u.part.h, u.path.c_str());
    }
}

// The scenario to play, with its store values set; nullopt (with a line) when it cannot be played.
std::optional<headless::FrameScenario> scenarioToPlay(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in) {
        std::fprintf(stderr, "pondervale: cannot read the script '%s'\n", path.c_str());
        return std::nullopt;
    }
    const headless::ScenarioScript script = headless::parseScenario(text.str(), GameApp::kDesignResolution);
    if (script.error) {
        std::fprintf(stderr, "%s:%d: %s\n", path.c_str(), script.error->line, script.error->message.c_str());
        return std::nullopt;
    }
    return headless::FrameScenario::fromScript(script);
}
}  // namespace

int runWindowed(const PlayerOptions& options) {
    std::optional<headless::FrameScenario> scenario;
    if (!options.playScript.empty() && !(scenario = scenarioToPlay(options.playScript))) return 2;
    Settings settings = loadSettings(options.settingsFile);
    const sdl::WindowOptions wanted = windowOptions(options, settings);
    // Every picture is decoded ahead of need, in the order a player meets them, so no scene's
    // first frame waits for its pictures; the decoding starts while the window opens.
    std::unique_ptr<sdl::PicturePrefetch> prefetch;
    sdl::Viewport viewport;
    const auto prefetchFor = [&](engine::Size output) {
        const sdl::Viewport fit = sdl::Viewport::fit(GameApp::kDesignResolution, output.width, output.height);
        if (prefetch && fit.pixels.w == viewport.pixels.w && fit.pixels.h == viewport.pixels.h) return;
        viewport = fit;
        prefetch.reset();
        prefetch = std::make_unique<sdl::PicturePrefetch>(
            sdl::PicturePrefetch::picturesIn(engine::assetRoot(), kPicturesInOrderMet), static_cast<int>(fit.pixels.w),
            static_cast<int>(fit.pixels.h), std::clamp(std::thread::hardware_concurrency(), 2u, 4u) - 1);
    };
    if (!wanted.fullscreen) prefetchFor({static_cast<float>(wanted.width), static_cast<float>(wanted.height)});
    std::string error;
    std::unique_ptr<sdl::SdlWindow> window = sdl::SdlWindow::open(wanted, &error);
    if (!window) {
        std::fprintf(stderr, "pondervale: %s; render offscreen with --screenshot FILE --after SECONDS\n", error.c_str());
        return 1;
    }
    prefetchFor(window->outputPixels());  // a high-density or fullscreen window has other pixels

    sdl::SdlRenderer renderer(window->renderer(), GameApp::kDesignResolution);
    renderer.setBarColor(kBarColor);
    renderer.setPrefetch(prefetch.get());
    prepareFirstScenes(*prefetch, renderer);
    sdl::SdlAudioPlayer audio;
    const auto applyVolumes = [&] {
        audio.setVolumes(options.mute ? 0.0f : settings.musicVolume, options.mute ? 0.0f : settings.effectsVolume);
    };
    applyVolumes();
    engine::SystemLocalClock clock;
    DesktopOverlay overlay(DesktopHost::offerAnswers());
    DesktopHost host(options.storeFolder, overlay);
    engine::Platform::installAudioPlayer(&audio);
    engine::Platform::installHostMethods(&host);
    engine::Platform::installLocalClock(&clock);

    engine::Director& director = engine::Director::getInstance();
    // The view exists before the game launches, so the game sets up this one.
    director.setView(engine::View::create("pondervale", window->outputPixels()));
    director.setRenderer(&renderer);
    {
        GameApp app;
        app.initGLContextAttrs();
        app.applicationDidFinishLaunching();
        sdl::SdlFrameLoop loop(*window, renderer, app);
        loop.setAudio(&audio);
        loop.setPauseOnFocusLoss(settings.pauseOnFocusLoss);
        SettingsOverlay settingsPanel(settings, [&] {
            applyVolumes();
            if (window->isFullscreen() != settings.fullscreen) window->setFullscreen(settings.fullscreen);
            loop.setPauseOnFocusLoss(settings.pauseOnFocusLoss);
            saveSettings(options.settingsFile, settings);
        });
        SaveNotice notice;
        loop.addOverlay(&notice);
        loop.addOverlay(&overlay);
        loop.addOverlay(&settingsPanel);
        loop.onFullscreenChanged([&](bool fullscreen) {
            settings.fullscreen = fullscreen;
            settingsPanel.refresh();
            saveSettings(options.settingsFile, settings);
        });
        loop.onWindowResized([&](int width, int height) {
            settings.windowWidth = width;
            settings.windowHeight = height;
            saveSettings(options.settingsFile, settings);
        });
        if (options.benchSeconds > 0) loop.setTimeLimit(options.benchSeconds);
        if (scenario) {
            loop.setBeforeGameFrame([&] {
                scenario->beforeGameFrame(director.getAnimationInterval());
                if (scenario->finished()) director.end();
            });
        }
        loop.run();
        if (options.benchSeconds > 0) printBenchFigures(options, loop.frameTimes(), renderer);
        if (scenario) {
            for (const std::string& dump : scenario->dumps()) std::printf("%s\n", dump.c_str());
        }
        director.reset();
    }
    engine::Platform::installAudioPlayer(nullptr);
    engine::Platform::installHostMethods(nullptr);
    engine::Platform::installLocalClock(nullptr);
    return 0;
}

}  // namespace desktop
