#include "apps/pondervale/DesktopPlayer.h"

#include "apps/pondervale/DesktopHost.h"
#include "apps/pondervale/DesktopOverlay.h"
#include "backends/sdl/SdlAudioPlayer.h"
#include "backends/sdl/SdlFrameLoop.h"
#include "backends/sdl/SdlRenderer.h"
#include "backends/sdl/SdlWindow.h"
#include "engine/director/Director.h"
#include "engine/platform/Platform.h"
#include "game/app/GameApp.h"

#include <cstdio>

namespace desktop {

int runWindowed(const PlayerOptions& options) {
    sdl::WindowOptions windowOptions;
    windowOptions.title = "pondervale";
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
        sdl::SdlWindow::fitToScreen(GameApp::kDesignResolution, options.scale, &windowOptions.width,
                                    &windowOptions.height);
    }
    std::string error;
    std::unique_ptr<sdl::SdlWindow> window = sdl::SdlWindow::open(windowOptions, &error);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);  // the window holds its own reference
    if (!window) {
        std::fprintf(stderr, "pondervale: %s; render offscreen with --screenshot FILE --after SECONDS\n", error.c_str());
        return 1;
    }

    sdl::SdlRenderer renderer(window->renderer(), GameApp::kDesignResolution);
    sdl::SdlAudioPlayer audio;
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
        loop.addOverlay(&overlay);
        loop.run();
        director.reset();
    }
    engine::Platform::installAudioPlayer(nullptr);
    engine::Platform::installHostMethods(nullptr);
    engine::Platform::installLocalClock(nullptr);
    return 0;
}

}  // namespace desktop
