// One shot as the player makes it: touches in, the ball's start and the launch impulse out. It
// keeps the shot's flags and shows what the touches show (the slide hint, the ring under the
// ball, the arrow and the gauge, the go sign) in the stage's layer; it knows neither the world
// nor the scene, which act on what a release hands back.
// Required for: engine (nodes, sprites, timelines, geometry), ShotMath.
#pragma once

#include <optional>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/layout/Timeline.h"
#include "engine/scene/Sprite.h"

class ShotController {
public:
    struct Setup {
        engine::Node* layer = nullptr;  // where the markers go
        engine::Size window;
        float sx = 0.0f, sy = 0.0f;     // the window over the design canvas
    };
    void setUp(const Setup& setup) { setup_ = setup; }

    // A new shot: the flags cleared, its markers, arrow, gauge and go sign made ahead (or kept
    // from the last shot) so that a touch only shows them.
    void reset();

    // The ball is dropping in: the slide hint shows where to touch.
    void showStartHint();
    // It has landed: touches count from now.
    void setReady() { ball_ready_ = true; }

    // The first touch of a slide or of an aim (the scene has checked that the ball may be
    // touched).
    void began(const engine::Sprite& ball);
    // A slide moves `ball` along the bottom; an aim turns and grows the arrow and the gauge.
    void moved(engine::Sprite& ball, engine::Vec2 at);

    // What a release did.
    struct Release {
        enum class Kind : std::uint8_t { Nothing, Placed, Aimed, Launched };
        Kind kind = Kind::Nothing;
        float start_x = 0.0f;     // Placed: the ball's x, held inside the window
        engine::Vec2 body_at;     // Placed: where its body goes
        engine::Vec2 impulse;     // Launched
    };
    // Aimed is a release on the ball itself: no direction, the aim goes on.
    Release ended(const engine::Sprite& ball, engine::Vec2 at);
    // Something paused the game under the finger: an aim is dropped, a slide stays unfixed.
    void cancelled();
    // The ball is on its way: the go sign shows.
    void launched();
    void removeGoSign();
    // Stops the hint's and the go sign's animations.
    void stopDecorations();

    bool ball_ready() const { return ball_ready_; }
    bool touch_started() const { return touch_started_; }
    bool position_chosen() const { return position_chosen_; }
    bool shot_fired() const { return shot_fired_; }
    const engine::Node* start_marker() const { return start_marker_; }
    const engine::Node* select_marker() const { return select_marker_; }
    const engine::Sprite* direction_arrow() const { return direction_arrow_; }
    const engine::Sprite* power_gauge() const { return power_gauge_; }
    const engine::Node* go_node() const { return go_node_; }

private:
    void prepareNodes();
    void removeAim();

    Setup setup_;
    bool ball_ready_ = false;
    bool touch_started_ = false;
    bool position_chosen_ = false;
    bool shot_fired_ = false;
    engine::Node* start_marker_ = nullptr;
    engine::RefPtr<engine::Timeline> start_timeline_;  // the hint's, while it shows
    engine::Sprite* select_marker_ = nullptr;
    engine::Sprite* direction_arrow_ = nullptr;
    engine::Sprite* power_gauge_ = nullptr;
    engine::Node* go_node_ = nullptr;
    // The markers, arrow, gauge and go sign the next touches show: made ahead, or kept from the
    // last time they showed.
    engine::RefPtr<engine::Sprite> next_select_marker_, next_direction_arrow_, next_power_gauge_;
    engine::RefPtr<engine::Node> next_go_node_, next_start_marker_;
    engine::RefPtr<engine::Timeline> next_go_timeline_, next_start_timeline_;
};
