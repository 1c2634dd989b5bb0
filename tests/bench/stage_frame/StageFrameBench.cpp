// What a stage frame costs beyond its physics: the director's frame on a running stage scene
// against b2World::Step alone on a twin of the same world, stepped in lockstep so both hold the
// same bodies in the same places. Reports the frame time, the step time and their ratio; and the
// same for the six frames of a shot's touches (slide the ball to its start, aim, release), where
// the stage makes and drops its markers, arrow, gauge and go sign, and makes and launches the
// ball, which the twin is given too.
#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include <chrono>
#include <utility>

#include "backends/headless/RecordingAudioPlayer.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "engine/director/View.h"
#include "engine/input/Touch.h"
#include "engine/platform/Platform.h"
#include "engine/resources/AssetFiles.h"
#include "engine/scene/Scene.h"
#include "engine/services/KeyValueStore.h"
#include "game/audio/AudioManager.h"
#include "game/play/GameScene_Stage.h"
#include "game/play/StageScenes.h"
#include "game/play/StageWorld.h"
#include "game/progress/ProgressKeys.h"
#include "tests/game/play/StagePictures.h"
#include "tests/support/StageTestAccess.h"
#include "tests/support/TempDir.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

void setUpOnce() {
    static testsupport::TempDir dir;
    static headless::RecordingAudioPlayer audio;
    static const bool done = [] {
        engine::setLogToStderr(false);
        stagetest::writeStagePictures(dir.path());
        engine::setAssetRoot(dir.path().string());
        engine::KeyValueStore::getInstance().setFilePath(dir.file("store.bin"));
        engine::Platform::installAudioPlayer(&audio);
        AudioManager::getAudioInstance()->setisSoundOn(false);
        return true;
    }();
    (void)done;
}

GameScene_Stage* layerOf(engine::Scene* scene) {
    return dynamic_cast<GameScene_Stage*>(scene->getChildren().front());
}

// Scene and twin built and run until the ball waits on the ground; one of them per iteration.
struct ReadyStage {
    engine::RefPtr<engine::Scene> twinScene;
    b2World* twin = nullptr;
    StageWorld* twinWorld = nullptr;
};

ReadyStage readyStage(int stage) {
    engine::Director& director = engine::Director::getInstance();
    director.reset();
    engine::View* view = engine::View::create("bench", engine::Size(288, 512));
    view->setDesignResolutionSize(288, 512, engine::ResolutionPolicy::ExactFit);
    director.setView(view);
    engine::KeyValueStore::getInstance().setInteger(ProgressKey::current_stage, stage);
    director.runWithScene(createStageGroupScene(stage));
    ReadyStage ready;
    ready.twinScene = createStageGroupScene(stage);
    ready.twinWorld = &StageTestAccess::world(*layerOf(ready.twinScene.get()));
    ready.twin = &ready.twinWorld->physics();
    for (int i = 0; i < 250; ++i) {  // past the intro: the ball waits on the ground
        director.mainLoop(kFrame);
        ready.twin->Step(kFrame, 8, 3);
    }
    return ready;
}

void BM_StageFrame(benchmark::State& state) {
    setUpOnce();
    const int stage = static_cast<int>(state.range(0));
    engine::Director& director = engine::Director::getInstance();
    // The twin is built the same way but never runs: only its world is stepped, by hand.
    const ReadyStage ready = readyStage(stage);
    b2World* twin = ready.twin;

    using Clock = std::chrono::steady_clock;
    double frameSeconds = 0;
    double stepSeconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        director.mainLoop(kFrame);
        const auto t1 = Clock::now();
        twin->Step(kFrame, 8, 3);
        const auto t2 = Clock::now();
        const double frame = std::chrono::duration<double>(t1 - t0).count();
        frameSeconds += frame;
        stepSeconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(frame);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["bodies"] = twin->GetBodyCount();
    state.counters["frame_us"] = frameSeconds / n * 1e6;
    state.counters["step_us"] = stepSeconds / n * 1e6;
    state.counters["frame/step"] = frameSeconds / stepSeconds;
    director.reset();
}

// The twin gets the game's ball as the game's frame left it: made when the slide ends, moving
// from the release on, so the twin's step carries what the game's step carried (a step later).
void mirrorBall(StageWorld& game, StageWorld& twin, bool released) {
    const b2Body* ball = game.ballBody();
    if (!ball) return;
    if (!twin.ballBody()) {
        const b2Vec2 at = ball->GetPosition();
        twin.createBall({at.x * StageWorld::kPixelsPerMetre, at.y * StageWorld::kPixelsPerMetre}, nullptr);
        twin.ballBody()->SetTransform(at, ball->GetAngle());
    }
    if (released) {
        twin.ballBody()->SetLinearVelocity(ball->GetLinearVelocity());
        twin.ballBody()->SetAngularVelocity(ball->GetAngularVelocity());
    }
}

// Its own function so a profiler can keep to the timed frames (callgrind --toggle-collect).
[[gnu::noinline]] void runTouchFrame(engine::Director& director) { director.mainLoop(kFrame); }

void BM_TouchFrames(benchmark::State& state) {
    setUpOnce();
    const int stage = static_cast<int>(state.range(0));
    engine::Director& director = engine::Director::getInstance();
    using Phase = engine::TouchPhase;
    // Slide from the middle to x 156, then aim straight up and let go.
    const std::pair<Phase, engine::Vec2> touches[] = {
        {Phase::Began, {144, 40}},   {Phase::Moved, {156, 40}},    {Phase::Ended, {156, 40}},
        {Phase::Began, {156, 40}}, {Phase::Moved, {156, 445.6f}}, {Phase::Ended, {156, 445.6f}}};
    using Clock = std::chrono::steady_clock;
    double frameSeconds = 0;
    double stepSeconds = 0;
    double ballSeconds = 0;  // the twin's making (and launching) of the ball
    for (auto _ : state) {
        ReadyStage ready = readyStage(stage);
        StageWorld& game = StageTestAccess::world(*layerOf(director.getRunningScene()));
        double frames = 0;
        for (std::size_t i = 0; i < std::size(touches); ++i) {
            const auto& [phase, at] = touches[i];
            director.queueTouch(phase, at);
            const auto t0 = Clock::now();
            runTouchFrame(director);
            const auto t1 = Clock::now();
            mirrorBall(game, *ready.twinWorld, i + 1 == std::size(touches));
            const auto t2 = Clock::now();
            ready.twin->Step(kFrame, 8, 3);
            const auto t3 = Clock::now();
            frames += std::chrono::duration<double>(t1 - t0).count();
            ballSeconds += std::chrono::duration<double>(t2 - t1).count();
            stepSeconds += std::chrono::duration<double>(t3 - t2).count();
        }
        frameSeconds += frames;
        state.SetIterationTime(frames);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["touch_frames_us"] = frameSeconds / n * 1e6;
    state.counters["steps_us"] = stepSeconds / n * 1e6;
    state.counters["frame/step"] = frameSeconds / stepSeconds;
    // Against Box2D's whole share: the steps and the ball's body made (and set moving) in the
    // twin, which the game's frames make too; the figure above leaves that body to the game.
    state.counters["frame/box2d"] = frameSeconds / (stepSeconds + ballSeconds);
    director.reset();
}

BENCHMARK(BM_StageFrame)
    ->ArgName("stage")
    ->Arg(10)->Arg(11)->Arg(22)->Arg(32)->Arg(44)->Arg(48)->Arg(59)->Arg(65)
    ->UseManualTime()
    ->Repetitions(5)
    ->DisplayAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TouchFrames)
    ->ArgName("stage")
    ->Arg(10)
    ->Arg(11)
    ->UseManualTime()
    ->Iterations(500)
    ->Repetitions(5)
    ->DisplayAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
