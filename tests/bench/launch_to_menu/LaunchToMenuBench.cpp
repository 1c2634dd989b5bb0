// The wait a player has from launch to the title screen: GameApp's launch, the splash, the
// warm-up of every scene and popup, the main menu and its first frame, on the headless backend
// with the real assets. Measured for a fresh install (first-run set-up) and a returning player.
#include "backends/headless/HeadlessBackend.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/resources/AssetFiles.h"
#include "engine/scene/Scene.h"
#include "engine/services/KeyValueStore.h"
#include "game/app/GameApp.h"
#include "game/scenes/MenuScene.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

namespace {

bool menuIsRunning() {
    engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    return scene && !scene->getChildren().empty() && dynamic_cast<MenuScene*>(scene->getChildren().at(0));
}

void BM_LaunchToMenu(benchmark::State& state) {
    const bool freshInstall = state.range(0) == 1;
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / "pv_bench_launch_to_menu";
    fs::create_directories(folder);
    const std::string storePath = (folder / "store.bin").string();

    engine::setLogToStderr(false);
    engine::setAssetRoot(PV_ASSETS_DIR);
    static headless::HeadlessBackend backend;  // the audio manager keeps the player it first sees
    engine::Director& director = engine::Director::getInstance();
    auto& store = engine::KeyValueStore::getInstance();

    long frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        director.reset();
        backend.audio().reset();
        if (freshInstall) {
            fs::remove(storePath);
            fs::remove(storePath + ".bak");
        }
        store.setFilePath(storePath);
        state.ResumeTiming();

        GameApp app;
        app.applicationDidFinishLaunching();
        while (!menuIsRunning()) {
            backend.runFrames(1);
            ++frames;
        }
        backend.runFrames(1);  // the menu's first frame
        ++frames;
    }
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    director.reset();
    fs::remove_all(folder);
}

}  // namespace

BENCHMARK(BM_LaunchToMenu)->Arg(1)->Arg(0)->ArgName("fresh_install")->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
