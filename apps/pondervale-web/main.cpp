// pondervale in a web page: the game on the web backend, with the desktop's stand-in for the
// phone activity (local leaderboards, the sponsor break and the app offer) answering the host
// methods. The page (web/) loads this program with the assets and starts main().
#include "apps/pondervale/DesktopHost.h"
#include "apps/pondervale/DesktopOverlay.h"
#include "apps/pondervale/PadPlay.h"
#include "apps/pondervale/SaveNotice.h"
#include "apps/pondervale-headless/FrameScenario.h"
#include "apps/pondervale-headless/StateDump.h"
#include "backends/headless/SimulatedDisplay.h"
#include "backends/web/WebAudioPlayer.h"
#include "backends/web/WebHaptics.h"
#include "backends/web/WebPage.h"
#include "backends/web/WebRenderer.h"
#include "backends/web/WebStorage.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/FrameDriver.h"
#include "engine/platform/Platform.h"
#include "engine/resources/AssetFiles.h"
#include "engine/resources/PictureInfo.h"
#include "engine/scene/Scene.h"
#include "engine/services/KeyValueStore.h"
#include "game/play/GameScene_Stage.h"
#include "game/play/StageScenes.h"
#include "game/replay/ReplayShelf.h"
#include "game/replay/ReplayShot.h"
#include "game/replay/ShotSharing.h"
#include "game/scenes/OpeningReplay.h"
#include "game/app/GameApp.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// What the page's address and its script hand the program, read without turning text into code
// (the page's policy forbids eval).
enum PageText { kAddressQuery = 0, kAddressHash = 1, kPageScenario = 2, kPageShot = 3 };
EM_JS(int, pv_page_text_length, (int which), {
    return lengthBytesUTF8([location.search, location.hash, JSON.stringify(window.pvScenario || null), String(window.pvShot || "")][which]);
});
EM_JS(void, pv_page_text, (int which, char* out, int size), {
    stringToUTF8([location.search, location.hash, JSON.stringify(window.pvScenario || null), String(window.pvShot || "")][which], out, size);
});
// "share": the shot in the page's address, and the share sheet where there is one.
EM_JS(void, pv_share_shot, (const char* codePointer), {
    var url = location.href.split("#")[0] + "#shot=" + UTF8ToString(codePointer);
    history.replaceState(null, "", url);
    if (navigator.share) navigator.share({title: "pondervale", url: url}).catch(function () {});
});
// The page's settings card (web/settings.js) hands the game the player's kept choices.
EM_JS(void, pv_settings_attach, (), {
    if (window.pvSettings) window.pvSettings.attach();
});

namespace {

std::string pageText(PageText which) {
    std::vector<char> text(static_cast<std::size_t>(pv_page_text_length(which)) + 1);
    pv_page_text(which, text.data(), static_cast<int>(text.size()));
    return text.data();
}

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
    web::WebHaptics haptics;
    engine::SystemLocalClock clock;
    desktop::DesktopOverlay overlay{desktop::DesktopHost::offerAnswers()};
    desktop::PadPlay pad;
    desktop::SaveNotice saveNotice;  // as on the desktop: a save the browser refused is shown
    WebHost host{web::kStorageFolder, overlay};
    GameApp app;
    bool inBackground = false;
    bool settingsPausedTheGame = false;  // the game waits while the page's settings card is up
    // The one touch, and whether the overlay took it (it keeps a touch that began while it was up).
    bool touchActive = false;
    bool touchToOverlay = false;
    double lastFrame = 0;
    double gameSeconds = 0;  // the game frames' time the game has run
    engine::FrameDriver driver{engine::Director::getInstance().getAnimationInterval()};
    // The page's checks may swap the browser's frame times for a made-up display's
    // (?display-hz=120&display-jitter=0.4&stall-ms=100) and play a scenario (window.pvScenario).
    std::optional<headless::SimulatedDisplay> simulated;
    std::optional<headless::FrameScenario> scenario;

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
            if (settingsPausedTheGame) engine::Director::getInstance().pause();
            lastFrame = emscripten_get_now();  // the time away is no frame time
        }
    }

    void frame() {
        engine::Director& director = engine::Director::getInstance();
        if (!renderer.ready()) {
            emscripten_cancel_main_loop();
            return;
        }
        const double now = emscripten_get_now();
        // A scenario on a made-up display is played as fast as the page can: its display's frame
        // times are its own, so several of its frames go to one browser frame, and the last of
        // them is drawn. The game frames are those of one display frame after another all the same.
        const bool batched = simulated && scenario && !scenario->finished();
        for (bool drawn = false; !drawn;) {
            drawn = !batched || scenario->finished() || emscripten_get_now() - now >= kBatchMs;
            const double elapsed = simulated ? simulated->nextElapsed() : (now - lastFrame) / 1000.0;
            lastFrame = now;
            if (director.isEndRequested()) {
                emscripten_cancel_main_loop();
                web::showGameEnded();
                return;
            }
            if (!director.isAnimating()) return;
            if (!drawn) director.setRenderer(nullptr);
            displayFrame(elapsed, drawn);
            if (!drawn) director.setRenderer(&renderer);
        }
    }

    // One display frame of `elapsed` seconds, drawn or not (the game's own drawing goes to the
    // director's renderer).
    void displayFrame(double elapsed, bool draw) {
        engine::Director& director = engine::Director::getInstance();
        director.getView()->setFrameSize(web::drawingBufferSize());
        // Game frames of exactly the interval at any refresh rate; the driver drops what a long
        // stall (a tab in the background, a slow phone) would have to catch up.
        std::function<void()> beforeGameFrame;
        if (scenario) beforeGameFrame = [this] { scenario->beforeGameFrame(driver.step()); };
        // The notice and the overlay are no part of the game: they follow the clock (a long stall
        // counted short).
        const auto clockSeconds = static_cast<float>(std::clamp(elapsed, 0.0, 0.1));
        pad.update(clockSeconds);
        saveNotice.update(clockSeconds);
        gameSeconds += driver.runDisplayFrame(elapsed, beforeGameFrame) * driver.step();
        overlay.update(clockSeconds);
        if (!draw) return;
        pad.draw(renderer, director.getWinSize());
        saveNotice.draw(renderer, director.getWinSize());
        overlay.draw(renderer, director.getWinSize());
        renderer.endFrame();
    }
    // The browser time a batch of a scenario's display frames may take.
    static constexpr double kBatchMs = 12;
};

Player* player = nullptr;

// The made-up display the page's address asks for, if any: display-hz, display-jitter, stall-ms.
std::optional<headless::DisplayTiming> displayFromAddress() {
    const std::string query = pageText(kAddressQuery);
    headless::DisplayTiming timing;
    bool asked = false;
    for (auto [key, field] : {std::pair{"display-hz=", &timing.hz}, std::pair{"display-jitter=", &timing.jitter},
                              std::pair{"stall-ms=", &timing.stallMs}}) {
        const std::size_t at = query.find(key);
        if (at == std::string::npos || (at > 0 && query[at - 1] != '?' && query[at - 1] != '&')) continue;
        *field = std::strtod(query.c_str() + at + std::strlen(key), nullptr);
        asked = true;
    }
    if (!asked) return std::nullopt;
    if (auto problem = timing.problem()) {
        std::printf("WEB: %s; the browser's own frame times are used\n", problem->c_str());
        return std::nullopt;
    }
    return timing;
}

// The pictures of an asset folder smaller than a quarter of its largest one (a full-screen
// background), by name. (The large ones, each world's backgrounds and blocks, are in a stage's
// scene from its start.)
std::vector<std::string> smallPicturesIn(const std::string& folder) {
    std::vector<std::pair<std::string, float>> found;
    float largest = 0;
    std::error_code error;
    for (const auto& file : std::filesystem::directory_iterator(engine::resolveAsset(folder), error)) {
        std::string name = file.path().filename().string();
        // The page ships x.webp for x.png; the game asks for x.png.
        if (name.ends_with(".webp")) name.replace(name.size() - 5, 5, ".png");
        if (!name.ends_with(".png")) continue;
        const std::string picture = folder + "/" + name;
        if (const std::optional<engine::Size> size = engine::pictureSize(picture)) {
            found.emplace_back(picture, size->width * size->height);
            largest = std::max(largest, size->width * size->height);
        }
    }
    std::vector<std::string> pictures;
    for (const auto& [picture, area] : found) {
        if (area < largest / 4) pictures.push_back(picture);
    }
    std::sort(pictures.begin(), pictures.end());
    return pictures;
}

}  // namespace

// The page's settings card: the player's volumes (0 to 1, under the game's) and haptics switch, at
// start and on every change; and the card shown or gone: the game waits under it, as it does
// under the desktop's settings.
extern "C" EMSCRIPTEN_KEEPALIVE void pv_set_volumes(float music, float effects) {
    if (player) player->audio.setVolumes(music, effects);
}
extern "C" EMSCRIPTEN_KEEPALIVE void pv_set_haptics(int on) {
    if (player) player->haptics.setOn(on != 0);
}
extern "C" EMSCRIPTEN_KEEPALIVE void pv_settings_shown(int shown) {
    engine::Director& director = engine::Director::getInstance();
    if (!player || (shown != 0) == player->settingsPausedTheGame) return;
    if (shown) {
        director.getEventDispatcher().cancelTouches();  // a finger down lets go without effect
        if (director.isPaused()) return;
        director.pause();
    } else {
        director.resume();
    }
    player->settingsPausedTheGame = shown != 0;
}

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

// The page's replay checks: plays the shot whose code the page put in window.pvShot from the next
// frame on (the running scene is replaced at once), and returns "" or why it does not play.
extern "C" EMSCRIPTEN_KEEPALIVE const char* pv_play_shot() {
    static std::string refusal;
    ReplayShot shot;
    refusal = readShot(pageText(kPageShot), shot);
    if (refusal.empty()) engine::Director::getInstance().replaceScene(createReplayScene(shot));
    return refusal.c_str();
}

// How the running stage's shot stands: "waiting", "flying", "goal", "lost", or "" outside a stage.
extern "C" EMSCRIPTEN_KEEPALIVE const char* pv_shot_outcome() {
    engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    const auto* stage = scene && !scene->getChildren().empty()
                            ? dynamic_cast<const GameScene_Stage*>(scene->getChildren().front())
                            : nullptr;
    if (!stage) return "";
    switch (stage->probe().outcome) {
        case ShotOutcome::Waiting: return "waiting";
        case ShotOutcome::Flying: return "flying";
        case ShotOutcome::Goal: return "goal";
        case ShotOutcome::Lost: return "lost";
    }
    return "";
}

// The dumps the page's scenario has taken so far, as a JSON array.
extern "C" EMSCRIPTEN_KEEPALIVE const char* pv_scenario_dumps() {
    static std::string text;
    text = "[";
    if (player && player->scenario) {
        for (const std::string& dump : player->scenario->dumps()) text += (text.size() > 1 ? "," : "") + dump;
    }
    text += "]";
    return text.c_str();
}

// Runs `frames` display frames of one game frame each at once, drawn or not, and returns the milliseconds they took: the
// page's measurement of a frame's own cost, free of the browser's pacing and of the timer's
// coarse steps between two frames.
extern "C" EMSCRIPTEN_KEEPALIVE double pv_measure_frames(int frames, int draw) {
    engine::Director& director = engine::Director::getInstance();
    if (!player || !director.isAnimating()) return 0;
    director.setRenderer(draw ? &player->renderer : nullptr);
    const double start = emscripten_get_now();
    for (int i = 0; i < frames; ++i) {
        player->gameSeconds += player->driver.runDisplayFrame(player->driver.step()) * player->driver.step();
        if (draw) player->renderer.endFrame();
    }
    const double spent = emscripten_get_now() - start;
    director.setRenderer(&player->renderer);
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

    player = new Player;  // lives as long as the page (its shader compiles until the first frame)
    if (const std::string text = pageText(kPageScenario);
        text != "null") {
        player->scenario = headless::FrameScenario::fromJson(text);
    }
    // What a new player meets next, in order (the page has the splash's and the menu's decoded
    // already): the intro, the stage list and its gift, then the small pictures a stage shows
    // once it runs (its label, markers and sparkles). The rest is decoded when first drawn, or
    // while the fade into its scene darkens the one before.
    std::vector<std::string> ahead{"pop_intro", "stage", "pop_todayball"};
    const std::vector<std::string> stagePictures = smallPicturesIn("game");
    ahead.insert(ahead.end(), stagePictures.begin(), stagePictures.end());
    player->renderer.prefetch(ahead);
    engine::Platform::installAudioPlayer(&player->audio);
    engine::Platform::installHostMethods(&player->host);
    engine::Platform::installLocalClock(&player->clock);
    engine::Platform::installHaptics(&player->haptics);
    pv_settings_attach();

    engine::Director& director = engine::Director::getInstance();
    director.setView(engine::View::create("pondervale", web::drawingBufferSize()));
    director.setRenderer(&player->renderer);
    // A link's "#shot=CODE" plays first; "share" puts the shot in the address (and the share sheet).
    if (const std::string hash = pageText(kAddressHash); hash.rfind("#shot=", 0) == 0) {
        setOpeningReplay(hash.substr(6));
    }
    replay::setShotSharing([](const std::string& code) { pv_share_shot(code.c_str()); });
    player->app.initGLContextAttrs();
    player->app.applicationDidFinishLaunching();
    replay::ReplayShelf::instance().setDurableCopy([](const std::string& path) { web::keepFiles({path}); });

    if (auto timing = displayFromAddress()) player->simulated.emplace(*timing);
    web::listenToPage(player, kWindowUnits);
    player->lastFrame = emscripten_get_now();
    emscripten_set_main_loop([] { player->frame(); }, 0, false);
    return 0;
}
