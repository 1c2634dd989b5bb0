// Plays one stage of the real game on the headless engine: builds the stage-group scene for a
// stage number, runs it until the ball waits on the ground, and plays shots with the touches a
// player makes, frame by frame, reading the stage only through its const queries (and its world, read
// only, for the early loss test). Everything lives in this process, so a caller may fork at any
// frame (the ball ready, a touch pressed) and play on in each child from the same state.
// Required for: the solver (its search and its workers), the atlas (paths to draw).
// Depends on: the game's stage scene and probe, the headless backend, the engine's director.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/scene/Scene.h"
#include "game/play/StageProbe.h"
#include "tools/solver/Shot.h"

class GameScene_Stage;

namespace engine {
class Renderer;
}

namespace headless {
class HeadlessBackend;
}

namespace solver {

enum class Outcome : std::uint8_t { Flying, Goal, Lost, NotLaunched };

// What a trial does with its shot: the whole shot, or only the placing of the ball and a wait.
enum class Trial : std::uint8_t { Shot, Waiting };

struct ShotResult {
    Outcome outcome = Outcome::Flying;
    std::int32_t flightFrames = 0;  // frames from the launch to the goal or the loss (or the limit)
    bool outlasted = false;         // lost because it flew out its time (game/play/FlightBound.h)
    float closest = 1e9f;           // nearest the ball's centre came to the goal point, window units
    engine::Vec2 ball;              // the ball's centre when it was launched
    engine::Vec2 velocity;          // its velocity just after the launch, metres per second
    std::int32_t frames = 0;        // frames this shot ran (touches included), for the frame cost
    float seconds = 0.0f;           // time it took, filled in by whoever timed it
};

// Called after every frame of a flight with the ball's centre (window units).
using FlightObserver = std::function<void(engine::Vec2 ball)>;

// Everything the game allocates while the player works lives in the play arena (PlayMemory.h), so
// a copy of that arena and of this object is a copy of the prepared scene.
class StagePlayer {
public:
    // The engine for this process: headless backend, 288 x 512 window, a store in `storeDir`,
    // pictures from `assetRoot`, sound off, no log on stderr.
    StagePlayer(const std::string& assetRoot, const std::string& storeDir);
    // Keeps the decorations animated (off by default: headless nobody sees them).
    void setAnimated(bool animated) { animated_ = animated; }
    // Ends a flight as lost as soon as nothing can turn the ball back (on by default); off, the
    // game's own loss test alone decides.
    void setEarlyLoss(bool early) { earlyLoss_ = early; }
    ~StagePlayer();
    StagePlayer(const StagePlayer&) = delete;
    StagePlayer& operator=(const StagePlayer&) = delete;

    // Builds stage N's scene (dropping any earlier one) and runs it until the ball is ready.
    // False when the stage has no stage-group scene or the ball never gets ready.
    bool start(int stage);
    int stageNumber() const { return stageNumber_; }
    // Frames the scene ran before the ball was ready (from its first frame).
    int framesToReady() const { return framesToReady_; }
    int framesSinceReady() const { return framesSinceReady_; }
    void advance(int frames);
    // Runs one more frame with `renderer` drawing it (it counts like any other frame).
    void drawnFrame(engine::Renderer& renderer);

    // A touch as a player makes it, then one frame (counted like advance).
    void touch(engine::TouchPhase phase, engine::Vec2 at);

    // Plays a shot from now on (its delay is counted from the ball being ready, so it must not
    // lie in the past) for at most `limitFrames` frames of flight. The scene is spent after it.
    ShotResult play(const Shot& shot, int limitFrames, const FlightObserver& observer = {});
    // The flight after a release: what play does once its touches are made. NotLaunched when the
    // last release launched nothing.
    ShotResult fly(int limitFrames, const FlightObserver& observer = {});
    // Places the ball at the shot's start x at its moment and then touches nothing for
    // `frames` frames: Lost when a moving part knocks the ball off the field, Goal when one knocks
    // it into the goal, Flying when it is still there. The scene is spent after it.
    ShotResult waitPlaced(const Shot& shot, int frames);

    // Loads whatever a shot loads on first use (the markers, the arrow, the go sign, the goal's
    // effect, the popups) into the engine's caches, then starts the stage again: a copy of the
    // process made afterwards finds them there. A copy written back after each shot forgets what
    // the shot loaded, so without this every scoring shot would read and parse the goal's layout.
    void warmUp(int limitFrames);

    // The stage as it stands, through its const queries (valid after a successful start).
    const GameScene_Stage& stage() const;
    // The stage's layer, to draw more on it (the atlas's labels).
    engine::Node* stageLayer() const;
    engine::Vec2 landed() const { return landed_; }
    engine::Vec2 goalPoint() const { return goalPoint_; }
    // Any body besides the ball that moves (gliding blocks, bars, rolling circles).
    bool hasMovingBodies() const;

private:
    void frame();
    // The ball can only fly on out of the field: nothing moves, nothing lies ahead of it, and its
    // line passes nowhere near the goal. Asked of the real world (read-only), through ray casts.
    bool surelyLost() const;

    std::unique_ptr<headless::HeadlessBackend> backend_;
    engine::RefPtr<engine::Scene> scene_;
    GameScene_Stage* stage_ = nullptr;
    int stageNumber_ = 0;
    int framesToReady_ = 0;
    int framesSinceReady_ = 0;
    engine::Vec2 landed_;
    engine::Vec2 goalPoint_;
    bool animated_ = false;
    bool earlyLoss_ = true;
};

}  // namespace solver
