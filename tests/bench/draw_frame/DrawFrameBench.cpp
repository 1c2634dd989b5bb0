// What the SDL renderer costs: one frame of the busiest stage drawn at 1080 × 1920 with the
// software renderer, beside a bare loop of SDL copies of the same textures to the same places
// (the floor any drawing of this frame has to pay); and the peak memory after playing through
// every kind of scene with every frame drawn at that size.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <cmath>
#include <map>

#include "backends/headless/RecordingAudioPlayer.h"
#include "apps/pondervale-headless/ScenarioRunner.h"
#include "backends/sdl/SdlRenderer.h"
#include "backends/sdl/SurfacePng.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/Platform.h"
#include "engine/resources/AssetFiles.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/services/KeyValueStore.h"
#include "game/audio/AudioManager.h"
#include "game/app/GameApp.h"
#include "game/play/StageScenes.h"
#include "game/progress/ProgressKeys.h"
#include "tests/support/TempDir.h"

namespace {

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;
constexpr int kBusiestStage = 48;  // the most blocks of any stage
constexpr float kFrame = 1.0f / 60.0f;

struct Copy {
    std::string path;  // empty: a filled rectangle
    engine::Rect source;
    engine::AffineTransform transform;
    engine::Color4B color;
};

// Notes what a frame draws, to replay it as bare SDL copies.
class CopyRecorder : public engine::Renderer {
public:
    std::vector<Copy> copies;
    void beginFrame() override { copies.clear(); }
    void drawPicture(const std::string& path, const engine::Rect& source, const engine::AffineTransform& t,
                     engine::Color3B tint, float opacity) override {
        copies.push_back({path, source, t, {tint.r, tint.g, tint.b, static_cast<std::uint8_t>(opacity * 255)}});
    }
    void fillRect(const engine::Rect& r, const engine::AffineTransform& t, engine::Color4B color, float) override {
        copies.push_back({"", r, t, color});
    }
    void endFrame() override {}
};

void setUpOnce() {
    static testsupport::TempDir dir;
    static headless::RecordingAudioPlayer audio;
    static const bool done = [] {
        engine::setLogToStderr(false);
        engine::setAssetRoot(PV_ASSETS_DIR);
        engine::KeyValueStore::getInstance().setFilePath(dir.file("store.bin"));
        engine::Platform::installAudioPlayer(&audio);
        AudioManager::getAudioInstance()->setisSoundOn(false);
        return true;
    }();
    (void)done;
}

// The busiest stage, run past its intro, as the running scene.
engine::Scene* runBusiestStage() {
    engine::Director& director = engine::Director::getInstance();
    director.reset();
    engine::View* view = engine::View::create("bench", engine::Size(kWidth, kHeight));
    view->setDesignResolutionSize(288, 512, engine::ResolutionPolicy::ExactFit);
    director.setView(view);
    engine::KeyValueStore::getInstance().setInteger(ProgressKey::current_stage, kBusiestStage);
    director.runWithScene(createStageGroupScene(kBusiestStage));
    for (int i = 0; i < 300; ++i) director.mainLoop(kFrame);
    return director.getRunningScene();
}

void BM_DrawStageFrame(benchmark::State& state) {
    setUpOnce();
    engine::Scene* scene = runBusiestStage();
    sdl::OffscreenTarget target(kWidth, kHeight);
    sdl::SdlRenderer renderer(target.renderer, engine::Size(288, 512));
    auto draw = [&] {
        renderer.beginFrame();
        scene->visit(renderer, engine::AffineTransform::identity(), 1.0f);
        renderer.endFrame();
    };
    draw();  // uploads the textures once
    for (auto _ : state) draw();
    CopyRecorder recorder;
    scene->visit(recorder, engine::AffineTransform::identity(), 1.0f);
    state.counters["quads"] = static_cast<double>(recorder.copies.size());
    state.counters["batches"] = static_cast<double>(renderer.drawCallsLastFrame());
    engine::Director::getInstance().reset();
}

void BM_BareCopies(benchmark::State& state) {
    setUpOnce();
    engine::Scene* scene = runBusiestStage();
    CopyRecorder recorder;
    recorder.beginFrame();
    scene->visit(recorder, engine::AffineTransform::identity(), 1.0f);
    sdl::OffscreenTarget target(kWidth, kHeight);
    // The same downscaled textures the renderer uploads.
    std::map<std::string, std::pair<SDL_Texture*, const engine::Picture*>> textures;
    for (const Copy& c : recorder.copies) {
        if (c.path.empty() || textures.count(c.path)) continue;
        const engine::Picture* p = engine::TextureCache::getInstance().loadScaled(c.path, kWidth, kHeight);
        SDL_Texture* t = SDL_CreateTexture(target.renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, p->width, p->height);
        SDL_UpdateTexture(t, nullptr, p->rgba.data(), p->width * 4);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);  // as the renderer's
        textures[c.path] = {t, p};
    }
    const float px = static_cast<float>(kWidth) / 288, py = static_cast<float>(kHeight) / 512;
    for (auto _ : state) {
        SDL_SetRenderDrawColor(target.renderer, 0, 0, 0, 255);
        SDL_RenderClear(target.renderer);
        for (const Copy& c : recorder.copies) {
            // The quad's centre, size and turn in output pixels, from its transform.
            const float w = c.source.size.width;
            const float h = c.source.size.height;
            const engine::Vec2 centre = c.transform.apply({w / 2, h / 2});
            const float sx = std::hypot(c.transform.a, c.transform.b) * w * px;
            const float sy = std::hypot(c.transform.c, c.transform.d) * h * py;
            const double angle = -std::atan2(c.transform.b, c.transform.a) * 180.0 / 3.14159265358979;
            const SDL_FRect dst{centre.x * px - sx / 2, kHeight - centre.y * py - sy / 2, sx, sy};
            if (c.path.empty()) {
                SDL_SetRenderDrawColor(target.renderer, c.color.r, c.color.g, c.color.b, c.color.a);
                SDL_RenderFillRectF(target.renderer, &dst);
                continue;
            }
            auto [texture, picture] = textures[c.path];
            const float kx = static_cast<float>(picture->width) / static_cast<float>(picture->fileWidth);
            const float ky = static_cast<float>(picture->height) / static_cast<float>(picture->fileHeight);
            const SDL_Rect src{static_cast<int>(c.source.minX() * kx), static_cast<int>(c.source.minY() * ky),
                               static_cast<int>(c.source.size.width * kx), static_cast<int>(c.source.size.height * ky)};
            SDL_SetTextureColorMod(texture, c.color.r, c.color.g, c.color.b);
            SDL_SetTextureAlphaMod(texture, c.color.a);
            SDL_RenderCopyExF(target.renderer, texture, &src, &dst, angle, nullptr, SDL_FLIP_NONE);
        }
    }
    for (auto& [path, t] : textures) SDL_DestroyTexture(t.first);
    state.counters["quads"] = static_cast<double>(recorder.copies.size());
    engine::Director::getInstance().reset();
}

// Draws one frame in ten: every scene is still drawn many times (so all its pictures are
// uploaded), and the run takes seconds instead of minutes of software drawing.
class EveryTenthFrame : public engine::Renderer {
public:
    explicit EveryTenthFrame(engine::Renderer& inner) : inner_(inner) {}
    void beginFrame() override {
        drawing_ = frame_++ % 10 == 0;
        if (drawing_) inner_.beginFrame();
    }
    void drawPicture(const std::string& path, const engine::Rect& source, const engine::AffineTransform& t,
                     engine::Color3B tint, float opacity) override {
        if (drawing_) inner_.drawPicture(path, source, t, tint, opacity);
    }
    void fillRect(const engine::Rect& r, const engine::AffineTransform& t, engine::Color4B color, float opacity) override {
        if (drawing_) inner_.fillRect(r, t, color, opacity);
    }
    void endFrame() override {
        if (drawing_) inner_.endFrame();
    }

private:
    engine::Renderer& inner_;
    long frame_ = 0;
    bool drawing_ = false;
};

// Plays through the start scene, the menu with its intro and leaderboard popups, the stage list
// with its daily gift and offer popups, a stage with its pause popup, a lost ball's fail popup,
// the continue, and back out to the menu, drawn at 1080 × 1920.
const char* kEveryScene = R"(launch
wait 2.5
tap 228 422
wait 0.5
tap 96 157
wait 1
back
wait 0.5
tap 96 194
wait 3
tap 144 211
wait 1
tap 244 486
wait 1
back
wait 0.5
tap 37 281
wait 5
tap 270 490
wait 1
back
wait 0.5
tap 144 100
wait 0.5
down 144 19
up 144 19
wait 0.5
down 144 19
move 144 300
up 144 300
wait 4
dump
)";

void BM_PeakMemoryEveryScene(benchmark::State& state) {
    setUpOnce();
    for (auto _ : state) {
        testsupport::TempDir dir;
        sdl::OffscreenTarget target(kWidth, kHeight);
        sdl::SdlRenderer drawing(target.renderer, engine::Size(288, 512));
        EveryTenthFrame renderer(drawing);
        headless::ScenarioSetup setup;
        setup.scriptName = "every-scene";
        setup.storeFile = dir.file("progress.store");
        setup.date = {2026, 12, 23};
        setup.makeApplication = [&renderer] {
            engine::Director::getInstance().setRenderer(&renderer);
            return std::make_unique<GameApp>();
        };
        std::ostringstream dumps, errors;
        const int status = headless::runScenario(headless::parseScenario(kEveryScene, GameApp::kDesignResolution), setup, dumps, errors);
        if (status != 0) state.SkipWithError(errors.str().c_str());
        state.counters["textures"] = static_cast<double>(drawing.uploadedTextureCount());
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

BENCHMARK(BM_DrawStageFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareCopies)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeakMemoryEveryScene)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
