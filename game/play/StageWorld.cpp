/*
 * Owns the physics world and the ball's body, converting between window units and metres at its
 * edges. createBall() comes before launchBall(), which uses the body unchecked for null, and
 * step() moves everything on.
 */
#include "game/play/StageWorld.h"

StageWorld::StageWorld() : world(b2Vec2(0.0f, 0.0f)) {
    world.SetAllowSleeping(true);
    world.SetContinuousPhysics(true);
    // Box2D keeps only this pointer, so the listener must live as long as the world is stepped.
    world.SetContactListener(&contact_listener);
}

engine::Node* StageWorld::nodeOf(b2Body* body) {
    return reinterpret_cast<engine::Node*>(body->GetUserData().pointer);
}

std::optional<BallMotion> StageWorld::ballMotion() const {
    if (!ball_body) return std::nullopt;
    const b2Vec2 p = ball_body->GetPosition();
    const b2Vec2 v = ball_body->GetLinearVelocity();
    return BallMotion{{p.x * kPixelsPerMetre, p.y * kPixelsPerMetre}, {v.x, v.y}};
}

void StageWorld::createBall(engine::Vec2 at, engine::Node* picture) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(at.x / kPixelsPerMetre, at.y / kPixelsPerMetre);
    def.userData.pointer = reinterpret_cast<uintptr_t>(picture);
    ball_body = world.CreateBody(&def);
    b2CircleShape shape;
    shape.m_radius = 0.3f;
    b2FixtureDef fixture;
    fixture.shape = &shape;
    fixture.density = 1.0f;
    // No friction and full restitution let the ball bounce without losing speed to the material.
    fixture.friction = 0.0f;
    fixture.restitution = 1.0f;
    ball_fixture = ball_body->CreateFixture(&fixture);
}

void StageWorld::launchBall(engine::Vec2 impulse) {
    ball_body->ApplyLinearImpulse(b2Vec2(impulse.x, impulse.y), ball_body->GetWorldCenter(), true);
}

void StageWorld::forgetBallPicture() {
    if (ball_body) ball_body->GetUserData().pointer = 0;
}

void StageWorld::destroyBall() {
    // Destroying the body frees its fixture too, so both pointers are cleared. Box2D forbids this
    // during a step, contact callbacks included.
    if (ball_body) world.DestroyBody(ball_body);
    ball_body = nullptr;
    ball_fixture = nullptr;
}

bool StageWorld::hasMovingBodies() const {
    for (const b2Body* body = world.GetBodyList(); body; body = body->GetNext()) {
        // Goes by body type, not speed: a resting dynamic or kinematic body still counts, and the
        // ball never does.
        if (body != ball_body && body->GetType() != b2_staticBody) return true;
    }
    return false;
}

void StageWorld::step(float dt) { world.Step(dt, 8, 3); }
