// How a running stage may be read from outside: the shot as it stands (a small snapshot) and the
// names of what the stage shows, which GameScene_Stage's const queries hand out one by one. It
// holds no Box2D type; the world itself is read through StageWorld.h (const), by the solver only.
// Required for: engine geometry.
#pragma once

#include <cstdint>

#include "engine/base/Geometry.h"

// How the current shot stands.
enum class ShotOutcome : std::uint8_t {
    Waiting,  // not launched yet (the intro, the ball dropping in, placing, aiming)
    Flying,   // launched, neither scored nor lost
    Goal,     // the ball reached the goal (launched or knocked in)
    Lost,     // the ball left the field, or flew out its time (FlightBound.h)
};

struct StageProbe {
    // The shot state; a new shot clears the five flags.
    bool ball_ready = false;
    bool touch_started = false;
    bool position_chosen = false;
    bool shot_fired = false;
    bool offer_pending = false;
    ShotOutcome outcome = ShotOutcome::Waiting;
    // Game time the current (or last) shot has flown since its launch.
    double flight_seconds = 0;
    int star_count = 0;
};

// The ball's body: centre in window units, velocity in metres per second.
struct BallMotion {
    engine::Vec2 position;
    engine::Vec2 velocity;
};

// What the stage shows, by name (GameScene_Stage::shown); null while it is not there.
enum class StagePart : std::uint8_t {
    Goal,            // until it is reached
    SmallPopup,      // add-ball, confirmation or pause
    SuccessPopup,
    FailPopup,
    Intro,           // the stage-start layer
    StartMarker,     // the slide hint while the ball waits
    SelectMarker,    // the ring while a finger places the ball
    DirectionArrow,  // while aiming
    PowerGauge,
    GoSign,          // after the launch
};

// The stage's labels (GameScene_Stage::label).
enum class StageLabel : std::uint8_t { Stage, Balls, Intro };
