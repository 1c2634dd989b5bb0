// pondervale in a web page: the game on the web backend, with the desktop's stand-in for the
// phone activity (local leaderboards, the sponsor break and the app offer) answering the host
// methods. The page (web/) loads this program with the assets and starts main().
#include "apps/pondervale/DesktopHost.h"
#include "apps/pondervale/DesktopOverlay.h"
#include "apps/pondervale/PadPlay.h"
#include "apps/pondervale/SaveNotice.h"
#include "apps/pondervale-headless/StateDump.h"
#include "backends/web/WebAudioPlayer.h"
#include "backends/web/WebPage.h"
#include "backends/web/WebRenderer.h"
#include "backends/web/WebStorage.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/Platform.h"
#include "engine/resources/AssetFiles.h"
#include "engine/services/KeyValueStore.h"
#include "game/app/GameApp.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace {

constexpr engine::Size kWindowUnits = GameApp::kDesignResolution;

// The host stand-in, whose leaderboards are saved with the game.
class WebHost : public desktop::DesktopHost {
public:
    using DesktopHost::DesktopHost;
    std::optional<bool> callStaticMethod(const engine::HostMethod& method,
                                         const std::vector<engine::HostValue>& arguments) override {
        std::optional<bool> result = DesktopHost::callStaticMethod(method, arguments);
        if (method.methodName.starts_with("submit")) web::keepFiles({leaderboards().filePath()});
        return result;
    }
};

struct Player : web::PageListener {
    web::WebRenderer renderer{kWindowUnits};
    web::WebAudioPlayer audio;
    engine::SystemLocalClock clock;
    desktop::DesktopOverlay overlay{desktop::DesktopHost::offerAnswers()};
    desktop::PadPlay pad;
    desktop::SaveNotice saveNotice;  // as on the desktop: a save the browser refused is shown
    WebHost host{web::kStorageFolder, overlay};
    GameApp app;
    bool inBackground = false;
    // The one touch, and whether the overlay took it (it keeps a touch that began while it was up).
    bool touchActive = false;
    bool touchToOverlay = false;
    double lastFrame = 0;
    double gameSeconds = 0;  // the frame times the game has run

    void touch(engine::TouchPhase phase, engine::Vec2 p) override {
        if (phase == engine::TouchPhase::Began) {
            pad.pointerUsed();
            if (touchActive) return;
            touchActive = true;
            touchToOverlay = overlay.isUp();
        } else if (!touchActive) {
            return;
        }
        if (touchToOverlay) {
            overlay.touch(phase, p);
        } else {
            engine::Director::getInstance().queueTouch(phase, p);
        }
        if (phase == engine::TouchPhase::Ended || phase == engine::TouchPhase::Cancelled) touchActive = false;
    }
    void backPressed() override {
        if (!overlay.backPressed()) engine::Director::getInstance().queueKeyReleased(engine::KeyCode::Back);
    }
    void padButton(PadButton button, bool down) override {
        static_assert(static_cast<int>(PadButton::Action) == static_cast<int>(desktop::PadPlay::Button::Action),
                      "the page's buttons are PadPlay's, in its order");
        if (overlay.isUp()) return;  // its close button is the back key's
        const auto b = static_cast<desktop::PadPlay::Button>(button);
        down ? pad.press(b) : pad.release(b);
    }
    void padStick(float x, float y) override { pad.setStick(x, y); }
    void visibilityChanged(bool hidden) override {
        if (hidden == inBackground) return;
        inBackground = hidden;
        if (hidden) {
            pad.touchesCancelled();
            app.applicationDidEnterBackground();
        } else {
            app.applicationWillEnterForeground();
            lastFrame = emscripten_get_now();  // the time away is no frame time
        }
    }

    void frame() {
        engine::Director& director = engine::Director::getInstance();
        const double now = emscripten_get_now();
        // A long stall (a tab in the background, a slow phone) must not fling the physics.
        const auto dt = static_cast<float>(std::clamp((now - lastFrame) / 1000.0, 0.0, 0.1));
        lastFrame = now;
        if (director.isEndRequested()) {
            emscripten_cancel_main_loop();
            web::showGameEnded();
            return;
        }
        if (!director.isAnimating()) return;
        director.getView()->setFrameSize(web::drawingBufferSize());
        gameSeconds += dt;
        overlay.update(dt);
        pad.update(dt);
        saveNotice.update(dt);
        director.mainLoop(dt);
        pad.draw(renderer, director.getWinSize());
        saveNotice.draw(renderer, director.getWinSize());
        overlay.draw(renderer, director.getWinSize());
        renderer.endFrame();
    }
};

Player* player = nullptr;

}  // namespace

// The page's checks: the state as the headless runner dumps it.
extern "C" EMSCRIPTEN_KEEPALIVE const char* pv_state_json() {
    static std::string text;
    headless::RunState run;
    run.time = player ? player->gameSeconds : 0.0;
    headless::Json state = headless::dumpState(run);
    if (player && player->saveNotice.isShown()) state["save_notice"] = player->saveNotice.text();
    text = state.dump();
    return text.c_str();
}

// Runs `frames` frames of 1/60 s at once, drawn or not, and returns the milliseconds they took: the
// page's measurement of a frame's own cost, free of the browser's pacing and of the timer's
// coarse steps between two frames.
extern "C" EMSCRIPTEN_KEEPALIVE double pv_measure_frames(int frames, int draw) {
    engine::Director& director = engine::Director::getInstance();
    if (!player || !director.isAnimating()) return 0;
    director.setRenderer(draw ? &player->renderer : nullptr);
    const double start = emscripten_get_now();
    for (int i = 0; i < frames; ++i) {
        director.mainLoop(1.0f / 60.0f);
        if (draw) player->renderer.endFrame();
    }
    const double spent = emscripten_get_now() - start;
    director.setRenderer(&player->renderer);
    player->gameSeconds += frames / 60.0;
    return spent;
}

int main() {
    // Every line reaches the console as a warning: only the warnings themselves, unless asked.
    engine::setStderrLevel(web::pageAsksForDebugLog() ? engine::LogLevel::Debug : engine::LogLevel::Warning);
    if (!web::makeWebGLContext("#canvas")) return 1;
    engine::setAssetRoot("/assets");
    std::error_code error;
    std::filesystem::create_directories(web::kStorageFolder, error);
    web::keepStoreCommits(std::string(web::kStorageFolder) + "/" + engine::kStoreFileName);

    player = new Player;  // lives as long as the page
    if (!player->renderer.ready()) return 1;
    engine::Platform::installAudioPlayer(&player->audio);
    engine::Platform::installHostMethods(&player->host);
    engine::Platform::installLocalClock(&player->clock);

    engine::Director& director = engine::Director::getInstance();
    director.setView(engine::View::create("pondervale", web::drawingBufferSize()));
    director.setRenderer(&player->renderer);
    player->app.initGLContextAttrs();
    player->app.applicationDidFinishLaunching();

    web::listenToPage(player, kWindowUnits);
    player->lastFrame = emscripten_get_now();
    emscripten_set_main_loop([] { player->frame(); }, 0, false);
    return 0;
}
