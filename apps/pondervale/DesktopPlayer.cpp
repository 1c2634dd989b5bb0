#include "apps/pondervale/DesktopPlayer.h"

#include "apps/pondervale/DesktopHost.h"
#include "apps/pondervale/DesktopLook.h"
#include "apps/pondervale/DesktopOverlay.h"
#include "apps/pondervale/SaveNotice.h"
#include "apps/pondervale/Settings.h"
#include "apps/pondervale/SettingsOverlay.h"
#include "backends/sdl/SdlAudioPlayer.h"
#include "backends/sdl/SdlFrameLoop.h"
#include "backends/sdl/SdlRenderer.h"
#include "backends/sdl/SdlWindow.h"
#include "engine/director/Director.h"
#include "engine/platform/Platform.h"
#include "game/app/GameApp.h"

#include <cstdio>

namespace desktop {

namespace {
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
}  // namespace

int runWindowed(const PlayerOptions& options) {
    Settings settings = loadSettings(options.settingsFile);
    std::string error;
    std::unique_ptr<sdl::SdlWindow> window = sdl::SdlWindow::open(windowOptions(options, settings), &error);
    if (!window) {
        std::fprintf(stderr, "pondervale: %s; render offscreen with --screenshot FILE --after SECONDS\n", error.c_str());
        return 1;
    }

    sdl::SdlRenderer renderer(window->renderer(), GameApp::kDesignResolution);
    renderer.setBarColor(kBarColor);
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
        loop.run();
        director.reset();
    }
    engine::Platform::installAudioPlayer(nullptr);
    engine::Platform::installHostMethods(nullptr);
    engine::Platform::installLocalClock(nullptr);
    return 0;
}

}  // namespace desktop
