// A read-only look at a running stage: the shot state, where the ball and the goal are, what the
// player sees. The tests, the solver and the scenario dumps read the stage only through this;
// it holds no Box2D type (the world side is StageWorld.h, for the few who need it).
// Required for: engine geometry.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "engine/base/Geometry.h"

namespace engine {
class Label;
class Node;
class Sprite;
}  // namespace engine
class StageWorld;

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

    engine::Size win_size;
    float sx = 0.0f;
    float sy = 0.0f;

    // The ball's picture while it is in the scene (the goal takes it away), and its body once the
    // start is chosen: centre in window units, velocity in metres per second.
    const engine::Sprite* ball = nullptr;
    bool has_ball_body = false;
    engine::Vec2 ball_body_position;
    engine::Vec2 ball_velocity;
    // The goal until it is reached.
    const engine::Node* goal = nullptr;
    // Something besides the ball can move: gliding blocks, bars, rolling circles.
    bool anything_moves = false;

    // What the player sees.
    const engine::Node* open_popup = nullptr;  // the small popup: add-ball, confirmation or pause
    const engine::Node* success_popup = nullptr;
    const engine::Node* fail_popup = nullptr;
    const engine::Label* stage_label = nullptr;
    const engine::Label* ball_label = nullptr;
    std::array<const engine::Sprite*, 3> star_icons{};
    const engine::Node* intro_layer = nullptr;
    const engine::Label* intro_label = nullptr;
    const engine::Node* start_marker = nullptr;
    const engine::Node* select_marker = nullptr;
    const engine::Sprite* direction_arrow = nullptr;
    const engine::Sprite* power_gauge = nullptr;
    const engine::Node* go_node = nullptr;

    // The world itself, for readers that include StageWorld.h (null before it is built).
    const StageWorld* world = nullptr;
};
