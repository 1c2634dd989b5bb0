/*
 * Plays a scenario script, or a bare launch, on the headless backend, with a callback that runs
 * the extra game time, draws one last frame offscreen and writes it out. The renderer, overlay and
 * host are locals that the setup and its callback refer to, so runScenario has to finish inside
 * their block. The exit status comes from the script first, and from the picture only if the
 * script went well.
 */
#include "apps/pondervale/Screenshot.h"

#include "apps/pondervale/DesktopHost.h"
#include "apps/pondervale/DesktopLook.h"
#include "apps/pondervale/DesktopOverlay.h"
#include "apps/pondervale/SaveNotice.h"

#include "apps/pondervale-headless/ScenarioRunner.h"
#include "apps/pondervale-headless/ScenarioScript.h"
#include "backends/sdl/SdlRenderer.h"
#include "backends/sdl/SurfacePng.h"
#include "engine/director/Director.h"
#include "engine/platform/Platform.h"
#include "engine/services/KeyValueStore.h"
#include "game/app/GameApp.h"

#include <cmath>
#include <fstream>
#include <iostream>
#include <sstream>

namespace desktop {

namespace {
// A script of exactly 1 << 20 = 1048576 bytes still passes; one byte more is reported as a script
// that cannot be read.
constexpr std::size_t kMaxScriptBytes = 1u << 20;

bool readScript(const std::string& path, std::string* text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    *text = buffer.str();
    return text->size() <= kMaxScriptBytes;
}
}  // namespace

int renderScreenshot(const ScreenshotOptions& options) {
    std::string text = "launch\n";
    if (!options.scriptFile.empty() && !readScript(options.scriptFile, &text)) {
        std::cerr << "pondervale: cannot read the script '" << options.scriptFile << "'\n";
        return headless::kScriptError;
    }
    const headless::ScenarioScript script = headless::parseScenario(text, GameApp::kDesignResolution);

    const engine::Size design = GameApp::kDesignResolution;
    // One of the two sizes set alone is ignored and the scale decides. The products are rounded,
    // not cut, so 432.6 gives 433 pixels.
    const bool sized = options.width > 0 && options.height > 0;
    const int width = sized ? options.width : static_cast<int>(std::lround(design.width * options.scale));
    const int height = sized ? options.height : static_cast<int>(std::lround(design.height * options.scale));
    sdl::OffscreenTarget target(width, height);
    if (!target) {
        std::cerr << "pondervale: cannot make an offscreen picture: " << SDL_GetError() << "\n";
        return 1;
    }

    int status = 0;
    {
        sdl::SdlRenderer renderer(target.renderer, design);
        renderer.setBarColor(kBarColor);
        bool written = false;
        DesktopOverlay overlay(DesktopHost::offerAnswers());
        DesktopHost host(options.storeFolder, overlay);
        headless::ScenarioSetup setup;
        setup.host = &host;
        setup.scriptName = options.scriptFile.empty() ? "(launch)" : options.scriptFile;
        setup.storeFile = engine::KeyValueStore::getInstance().getFilePath();
        setup.date = engine::SystemLocalClock().today();
        setup.makeApplication = [] { return std::make_unique<GameApp>(); };
        setup.afterScript = [&](headless::HeadlessBackend& backend) {
            // At 60 frames a second, 2 seconds are 120 frames: 119 run undrawn in the loop and the
            // last one is drawn below. With 0 seconds the loop is skipped, but one frame still
            // runs, since there would be no picture without it.
            const long frames = std::lround(options.afterSeconds * 60.0f);
            // The desktop's screens run on the same clock as the game (a sponsor break counts down).
            for (long frame = 1; frame < frames; ++frame) {
                backend.runFrames(1);
                overlay.update(1.0f / 60.0f);
            }
            // Only the last frame is drawn: software drawing of every frame would cost seconds.
            engine::Director& director = engine::Director::getInstance();
            director.setRenderer(&renderer);
            backend.runFrames(1);
            // The renderer ends with this block, so the director must not keep a pointer to it.
            director.setRenderer(nullptr);
            // A fresh notice remembers no failure, so this single update puts up the card if the
            // store's latest commit failed.
            SaveNotice notice;
            notice.update(0);
            notice.draw(renderer, director.getWinSize());
            overlay.draw(renderer, director.getWinSize());
            renderer.endFrame();
            written = sdl::writePng(target.surface, options.outputFile);
        };
        // The script's dumps go to stdout, as the headless runner prints them.
        status = headless::runScenario(script, setup, std::cout, std::cerr);
        if (status == 0 && !written) {
            std::cerr << "pondervale: cannot write '" << options.outputFile << "'\n";
            status = 1;
        }
    }
    return status;
}

}  // namespace desktop
