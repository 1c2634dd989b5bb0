// The stage's physics side: its Box2D world, the contact list the bounce sound reads, and the
// ball's body once its start is chosen. Only the stage's own files, the tests and the tools that
// read the world (the solver) include this header; scenes and popups see the stage through
// GameScene_Stage.h and StageProbe.h, which keep Box2D out. The stage hands it out const only:
// outside game/play the world is read, never changed (the tests' seam is StageTestAccess).
// Required for: Box2D, MyContactListener, engine geometry and nodes.
#pragma once

#include <box2d/box2d.h>

#include <optional>

#include "engine/base/Geometry.h"
#include "game/play/MyContactListener.h"
#include "game/play/StageProbe.h"

namespace engine {
class Node;
}

class StageWorld {
public:
    // Window units per Box2D metre.
    static constexpr float kPixelsPerMetre = 32.0f;

    // No gravity; bodies may sleep; continuous collision on.
    StageWorld();
    StageWorld(const StageWorld&) = delete;
    StageWorld& operator=(const StageWorld&) = delete;

    b2World& physics() { return world; }
    const b2World& physics() const { return world; }
    const MyContactListener& contacts() const { return contact_listener; }

    // The node a body draws, or null (pivots, a scored ball).
    static engine::Node* nodeOf(b2Body* body);

    // The ball's body and its one fixture (null until the start is chosen).
    b2Body* ballBody() const { return ball_body; }
    const b2Fixture* ballFixture() const { return ball_fixture; }
    std::optional<BallMotion> ballMotion() const;
    // Gives the ball its round body at a window point, drawn by `picture`.
    void createBall(engine::Vec2 at, engine::Node* picture);
    void launchBall(engine::Vec2 impulse);
    // The body stays in the unstepped world after a goal; it must not point at the removed picture.
    void forgetBallPicture();
    void destroyBall();

    // Any body besides the ball that is not fixed: gliding blocks, bars, rolling circles.
    bool hasMovingBodies() const;

    void step(float dt);

private:
    // Declared first so the world, which reports to it while it is destroyed, goes before it.
    MyContactListener contact_listener;
    b2World world;
    b2Body* ball_body = nullptr;
    b2Fixture* ball_fixture = nullptr;
};
