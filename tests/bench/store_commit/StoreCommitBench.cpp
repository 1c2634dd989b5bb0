// A whole game's progress: 60 star keys, the six missions and the five other keys.
#include "engine/services/KeyValueStore.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

struct BenchFolder {
    BenchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "pv-bench-XXXXXX").string();
        // mkdtemp overwrites the six X's in place, so the pattern has to be a mutable string; if
        // it fails, the path stays empty.
        if (mkdtemp(pattern.data()) != nullptr) path = pattern;
    }
    ~BenchFolder() {
        std::error_code ignored;
        // The error_code overload keeps a failed cleanup from throwing out of the destructor.
        std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path;
};

void fillLikeAFullGame(engine::KeyValueStore& store) {
    for (int stage = 10; stage <= 69; ++stage) store.setInteger("star" + std::to_string(stage), 3);
    for (const char* mission : {"30", "60", "90", "120", "150", "180"}) store.setBool(mission, true);
    store.setInteger("challenge_stage", 70);
    store.setInteger("current_stage", 69);
    store.setInteger("ball", 1234);
    store.setBool("sound", true);
    store.setInteger("time", 20250101);
}

// fsync of the file and of the folder included: what one tap on a stage button costs.
void BM_Commit(benchmark::State& state) {
    // Declared before the store so that it is destroyed after it: the directory outlasts the store
    // that uses it.
    BenchFolder folder;
    engine::KeyValueStore store;
    store.setFilePath((folder.path / engine::kStoreFileName).string());
    fillLikeAFullGame(store);
    int ball = 0;
    for (auto _ : state) {
        // A new number each round gives every flush a changed value to write.
        store.setInteger("ball", ++ball);
        if (!store.flush()) state.SkipWithError("commit failed");
    }
}
BENCHMARK(BM_Commit)->Unit(benchmark::kMicrosecond);

void BM_Load(benchmark::State& state) {
    BenchFolder folder;
    const std::string path = (folder.path / engine::kStoreFileName).string();
    {
        // The writing store has its own scope, so it has flushed and is gone before the first
        // timed load.
        engine::KeyValueStore store;
        store.setFilePath(path);
        fillLikeAFullGame(store);
        store.flush();
    }
    for (auto _ : state) {
        // A fresh store each round carries nothing over from the last load; DoNotOptimize keeps
        // the read of its entries from being dropped as unused.
        engine::KeyValueStore store;
        store.setFilePath(path);
        benchmark::DoNotOptimize(store.entries().size());
    }
}
BENCHMARK(BM_Load)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
