#include "apps/pondervale/DesktopPlayer.h"

#include "apps/pondervale/DesktopHost.h"
#include "apps/pondervale/DesktopLook.h"
#include "apps/pondervale/DesktopOverlay.h"
#include "apps/pondervale/DesktopPad.h"
#include "apps/pondervale/HelpCard.h"
#include "apps/pondervale/PauseCard.h"
#include "apps/pondervale/SaveNotice.h"
#include "apps/pondervale/ScreenshotKey.h"
#include "apps/pondervale/Settings.h"
#include "apps/pondervale/SettingsOverlay.h"
#include "apps/pondervale-headless/FrameScenario.h"
#include "backends/sdl/SdlAudioPlayer.h"
#include "backends/sdl/PicturePrefetch.h"
#include "backends/sdl/SdlFrameLoop.h"
#include "backends/sdl/SdlRenderer.h"
#include "backends/sdl/SdlWindow.h"
#include "engine/director/Director.h"
#include "engine/director/Transition.h"
#include "engine/menu/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "engine/platform/Platform.h"
#include "engine/resources/AssetFiles.h"
#include "engine/resources/PictureInfo.h"
#include "game/app/GameApp.h"
#include "game/display/DesignCanvas.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <malloc.h>
#include <sys/resource.h>

namespace desktop {

namespace {
// The asset folders in the order a new player meets them: the splash, the menu and its intro,
// the stage list and its gifts, a stage and its popups, the desktop's own screens.
const std::vector<std::string> kPicturesInOrderMet = {
    "start", "fonts", "menu", "pop_intro", "stage", "pop_todayball", "pop_mission", "game", "pop_game_option",
    "pop_game_fail", "pop_game_success", "pop_add_ball", "pop_add_ball_normal", "pop_add_ball_check", "pop_board",
    "desktop"};

// The fonts stay textures whatever scene runs. The desktop's own screens (help, settings, the
// pause card...) open seldom and show few pictures: theirs are made when first drawn.
bool alwaysHeld(const std::string& folder) { return folder == "fonts"; }

std::string folderOf(const std::string& path) { return path.substr(0, path.find('/')); }

// A picture of more file pixels than this share of the design canvas is held for a scene only
// when one of its nodes shows it: the rest of a folder's large pictures (the other worlds'
// backgrounds) are made when first drawn.
constexpr double kLargeShare = 0.25;

// What a scene may show without a scene change: the pictures of its nodes (hidden ones too), the
// other pictures of their folders but the large ones, and the popup folders that follow those
// folders in kPicturesInOrderMet.
struct ScenePictures {
    std::set<std::string> shown;
    std::set<std::string> folders;
    std::set<std::string> popupFolders;

    explicit ScenePictures(const engine::Scene& scene) {
        const auto visit = [&](const auto& self, const engine::Node& node) -> void {
            if (const auto* sprite = dynamic_cast<const engine::Sprite*>(&node); sprite && !sprite->getPicturePath().empty()) {
                shown.insert(sprite->getPicturePath());
            } else if (const auto* item = dynamic_cast<const engine::MenuItemImage*>(&node);
                       item && !item->getCurrentPicture().empty()) {
                shown.insert(item->getCurrentPicture());
            }
            for (const engine::Node* child : node.getChildren()) self(self, *child);
        };
        visit(visit, scene);
        for (const std::string& path : shown) folders.insert(folderOf(path));
        std::string owner;
        for (const std::string& folder : kPicturesInOrderMet) {
            if (!folder.starts_with("pop_")) {
                owner = folder;
            } else if (folders.count(owner)) {
                popupFolders.insert(folder);
            }
        }
    }

    bool holds(const std::string& path, bool large) const {
        const std::string folder = folderOf(path);
        return alwaysHeld(folder) || shown.count(path) || popupFolders.count(folder) || (!large && folders.count(folder));
    }
};

// Holds the textures of the running scene and of the one a fade brings in, and no others: at the
// start of a fade the incoming scene's pictures are decoded ahead (those its first frame will
// draw first: the fade hands them to the renderer); from the fade's second half, when only the
// incoming scene shows, the textures it may not show are dropped (any picture drawn in that frame
// is kept, whatever its folder).
class SceneTextures {
public:
    SceneTextures(sdl::PicturePrefetch& prefetch, sdl::SdlRenderer& renderer, std::vector<std::string> pictures)
        : prefetch_(prefetch), renderer_(renderer), pictures_(std::move(pictures)) {
        const double largeFrom = kLargeShare * DesignCanvas::kWidth * DesignCanvas::kHeight;
        for (const std::string& path : pictures_) {
            const std::optional<engine::Size> size = engine::pictureSize(path);
            if (size && static_cast<double>(size->width) * size->height > largeFrom) large_.insert(path);
        }
    }

    void sceneChanged(bool completed) {
        engine::Director& director = engine::Director::getInstance();
        const engine::Scene* running = director.getRunningScene();
        if (!running) return;
        if (completed) {
            release(*running);
            releaseAtHalf_ = false;
            return;
        }
        const auto* fade = dynamic_cast<const engine::Transition*>(running);
        if (!fade || !fade->getIncomingScene()) return;
        const ScenePictures next(*fade->getIncomingScene());
        std::vector<std::string> warm(next.shown.begin(), next.shown.end());
        for (const std::string& path : pictures_) {
            if (!next.shown.count(path) && next.holds(path, large_.count(path) > 0)) warm.push_back(path);
        }
        std::erase_if(warm, [&](const std::string& path) { return renderer_.holdsTexture(path); });
        prefetch_.warm(warm);
        releaseAtHalf_ = true;
    }

    // After every frame shown: the outgoing scene's textures go once a fade shows only the
    // incoming scene.
    void frameShown() {
        if (!releaseAtHalf_) return;
        const auto* fade = dynamic_cast<const engine::Transition*>(engine::Director::getInstance().getRunningScene());
        if (!fade || !fade->getIncomingScene() || fade->getElapsed() < fade->getDuration() / 2) return;
        release(*fade->getIncomingScene());
        releaseAtHalf_ = false;
    }

private:
    void release(const engine::Scene& scene) {
        const ScenePictures held(scene);
        renderer_.releaseTextures([&](const std::string& path) { return held.holds(path, large_.count(path) > 0); });
    }

    sdl::PicturePrefetch& prefetch_;
    sdl::SdlRenderer& renderer_;
    const std::vector<std::string> pictures_;  // every picture, in the order a player meets them
    std::set<std::string> large_;
    bool releaseAtHalf_ = false;
};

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
    w.iconFile = options.iconFile;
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
    w.maximised = options.windowWidth <= 0 && options.scale <= 0 && settings.maximised;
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
    // Pictures a frame had to make textures itself (and of those, decode too) before drawing them.
    std::printf("late_pictures %zu decoded %zu\n", renderer.lateCounts().madeWhenDrawn,
                renderer.lateCounts().decodedWhenDrawn);
    // 1: made for the first frame; 0: made later; then 2: the textures the last frame drew, as
    // last made (the bare program's memory floor is one stage frame's textures).
    const auto print = [](int when, const sdl::SdlRenderer::Upload& u) {
        std::printf("upload %d %d %d %d %d %d %d %s\n", when, u.scaledWidth, u.scaledHeight, u.part.x, u.part.y,
                    u.part.w, u.part.h, u.path.c_str());
    };
    const std::vector<sdl::SdlRenderer::Upload>& uploads = renderer.uploads();
    for (std::size_t n = 0; n < uploads.size(); ++n) print(n < times.firstFrameUploads ? 1 : 0, uploads[n]);
    for (const std::string& path : renderer.drawnLastFrame()) {
        const auto last = std::find_if(uploads.rbegin(), uploads.rend(), [&](const auto& u) { return u.path == path; });
        if (last != uploads.rend()) print(2, *last);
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
    // Decoded pictures are big and short-lived (a copy lives until its texture is made, a texture
    // until its scenes are gone): blocks that size come from the system and go back to it when
    // freed, instead of staying in the allocator's heaps as the picture sizes move them about.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    std::optional<headless::FrameScenario> scenario;
    if (!options.playScript.empty() && !(scenario = scenarioToPlay(options.playScript))) return 2;
    Settings settings = loadSettings(options.settingsFile);
    const sdl::WindowOptions wanted = windowOptions(options, settings);
    std::string error;
    std::unique_ptr<sdl::SdlWindow> window = sdl::SdlWindow::open(wanted, &error);
    if (!window) {
        std::fprintf(stderr, "pondervale: %s; render offscreen with --screenshot FILE --after SECONDS\n", error.c_str());
        return 1;
    }
    sdl::SdlAudioPlayer audio;
    // The first scenes' pictures are decoded ahead of need, in the order a player meets them, and
    // each later scene's as the fade to it begins (SceneTextures), so no scene's first frame
    // waits for its pictures. The workers start only once SDL's video and audio are
    // up: those fork helper processes, and a fork while another thread holds an allocator lock
    // (the sanitizers' own) leaves the child waiting on it for ever.
    const sdl::Viewport viewport = sdl::Viewport::fit(GameApp::kDesignResolution, window->outputPixels().width,
                                                      window->outputPixels().height);
    const std::vector<std::string> pictures = sdl::PicturePrefetch::picturesIn(engine::assetRoot(), kPicturesInOrderMet);
    std::vector<std::string> firstPictures;
    for (const std::string& path : pictures) {
        const std::string folder = folderOf(path);
        if (alwaysHeld(folder) || folder == "start" || folder == "menu" || folder == "pop_intro") firstPictures.push_back(path);
    }
    sdl::PicturePrefetch prefetch(firstPictures, static_cast<int>(viewport.pixels.w), static_cast<int>(viewport.pixels.h),
                                  sdl::PicturePrefetch::workersForThisMachine());

    sdl::SdlRenderer renderer(window->renderer(), GameApp::kDesignResolution);
    renderer.setBarColor(kBarColor);
    renderer.setPrefetch(&prefetch);
    prepareFirstScenes(prefetch, renderer);
    SceneTextures sceneTextures(prefetch, renderer, pictures);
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
        const PauseCard pauseCard;
        loop.setPauseCard([&](engine::Renderer& r, engine::Size size) { pauseCard.draw(r, size); });
        SettingsOverlay settingsPanel(settings, [&] {
            applyVolumes();
            if (window->isFullscreen() != settings.fullscreen) window->setFullscreen(settings.fullscreen);
            loop.setPauseOnFocusLoss(settings.pauseOnFocusLoss);
            saveSettings(options.settingsFile, settings);
        });
        SaveNotice notice;
        DesktopPad pad;
        loop.setInputHook([&](const SDL_Event& event) { pad.handle(event); });
        ScreenshotKey screenshots(window->renderer());
        loop.addOverlay(&screenshots);  // the bottom-most: it takes the game's picture alone
        loop.addOverlay(&pad);
        loop.addOverlay(&notice);
        loop.addOverlay(&overlay);
        loop.addOverlay(&settingsPanel);
        HelpCard help;
        loop.addOverlay(&help);
        loop.onFullscreenChanged([&](bool fullscreen) {
            settings.fullscreen = fullscreen;
            settingsPanel.refresh();
            saveSettings(options.settingsFile, settings);
        });
        loop.onWindowResized([&](int width, int height, bool maximised) {
            // A maximised window reopens maximised over the size it had before.
            if (!maximised) {
                settings.windowWidth = width;
                settings.windowHeight = height;
            }
            settings.maximised = maximised;
            saveSettings(options.settingsFile, settings);
        });
        loop.onSceneChange([&](bool completed) { sceneTextures.sceneChanged(completed); });
        loop.onFrameShown([&] { sceneTextures.frameShown(); });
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
