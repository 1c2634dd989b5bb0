// The stage world's list of touching fixture pairs, kept in the order the contacts began; the
// frame step reads it to play the bounce sound for as long as the ball touches a block.
// Required for: GameScene_Stage (owner), Box2D (caller, inside Step and DestroyBody).
#pragma once

#include <vector>

#include <box2d/box2d.h>

struct MyContact {
    b2Fixture* fixture_a = nullptr;
    b2Fixture* fixture_b = nullptr;
    bool operator==(const MyContact& other) const {
        return fixture_a == other.fixture_a && fixture_b == other.fixture_b;
    }
};

class MyContactListener : public b2ContactListener {
public:
    void BeginContact(b2Contact* contact) override;
    // Box2D also reports the end of every touching contact of a body it destroys, so no record
    // outlives its fixtures.
    void EndContact(b2Contact* contact) override;
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;
    void PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) override;

    std::vector<MyContact> contacts;
};
