// The cost of one frame (input, timers, actions, drawing, pool) of a scene of 200 moving sprites.
#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/platform/Renderer.h"
#include "engine/resources/AssetFiles.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <benchmark/benchmark.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <filesystem>
#include <vector>

using namespace engine;

namespace {

// Times the director's main loop over a grid of sprites that move without end. The renderer only
// adds up numbers, so no pixel work enters the measurement, and its totals feed the reported
// counter. The benchmark writes its own picture to a temporary folder, builds the scene, runs one
// untimed frame, then times the rest.
class CountingRenderer : public Renderer {
public:
    void beginFrame() override {}
    void drawPicture(const std::string&, const Rect&, const AffineTransform& t, Color3B, float opacity) override {
        sum += t.tx + opacity;
        ++pictures;
    }
    void fillRect(const Rect&, const AffineTransform&, Color4B, float) override {}
    void endFrame() override {}
    float sum = 0;
    long pictures = 0;
};

void BM_EngineFrame(benchmark::State& state) {
    namespace fs = std::filesystem;
    fs::path root = fs::temp_directory_path() / "pv_bench_engine_frame";
    fs::create_directories(root);
    std::vector<unsigned char> pixels(16 * 16 * 4, 255);
    stbi_write_png((root / "ball.png").c_str(), 16, 16, 4, pixels.data(), 16 * 4);
    setAssetRoot(root.string());

    Director& director = Director::getInstance();
    // The director is a shared instance and the library may call this function several times while
    // choosing an iteration count, so each call starts from a reset.
    director.reset();
    director.setView(View::create("bench", Size(288, 512)));
    CountingRenderer renderer;
    director.setRenderer(&renderer);
    Scene* scene = Scene::create();
    director.runWithScene(scene);
    const int sprites = static_cast<int>(state.range(0));
    for (int i = 0; i < sprites; ++i) {
        Sprite* sprite = Sprite::create("ball.png");
        // Twenty sprites to a row: sprite 47 gets column 7, row 2, so (98, 100). With 200 sprites
        // the last stands at (266, 450), inside the 288 × 512 view.
        sprite->setPosition(static_cast<float>(i % 20) * 14, static_cast<float>(i / 20) * 50);
        sprite->setRotation(static_cast<float>(i));
        scene->addChild(sprite, i % 7);
        // The two moves cancel out, so sprites don't drift away however long the run.
        sprite->runAction(RepeatForever::create(Sequence::create({
            EaseElasticOut::create(MoveBy::create(1.0f, {5, 10})),
            MoveBy::create(1.0f, {-5, -10}),
        })));
    }
    director.mainLoop(1.0f / 60);

    for (auto _ : state) {
        director.mainLoop(1.0f / 60);
    }
    benchmark::DoNotOptimize(renderer.sum);
    // The extra one is the untimed frame, whose pictures were counted too.
    state.counters["sprites_drawn_per_frame"] =
        static_cast<double>(renderer.pictures) / static_cast<double>(state.iterations() + 1);
    director.reset();
    setAssetRoot("");
    fs::remove_all(root);
}
BENCHMARK(BM_EngineFrame)->Arg(200);

}  // namespace

BENCHMARK_MAIN();
