/*
 * Turns a stage's layout rows into Box2D bodies with tinted sprites. BlockBuilder::lay() looks the
 * row's kind up in kKinds and calls the function stored there, which works out the scale once and
 * hands each slot's point to a one-block factory. A factory makes the sprite before the body that
 * carries its address. Positions stay in window pixels until a body is defined, where
 * kPixelsPerMetre turns them into metres. Box2D creates no bodies or joints during a world step,
 * so none of this may run from a contact callback.
 */
#include "game/play/BlockKinds.h"

#include <cassert>
#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "game/play/ShotMath.h"
#include "game/play/StageWorld.h"

namespace {

// Box2D takes mass as density times area, so a dynamic box of 1 m by 1 m weighs a million
// kilograms. Impulses and the bar's motor torque have to be of a matching size.
constexpr float kHeavyDensity = 1000000.0f;
constexpr float kPixelsPerMetre = StageWorld::kPixelsPerMetre;
// Tag of the nodes whose touches with the ball sound (GameScene_Stage::kBlockTag).
constexpr int kBlockTag = 1000;

// The definition only points at the shape, so the shape must live until CreateFixture(), which
// makes its own copy.
b2FixtureDef fixtureOf(const b2Shape* shape, float density, const Material& material) {
    b2FixtureDef fixture;
    fixture.shape = shape;
    fixture.density = density;
    fixture.friction = material.friction;
    fixture.restitution = material.restitution;
    return fixture;
}

// The body stores a bare address and does not keep the sprite alive. A rotating bar's pivot gets
// none, so code reading user data must expect 0.
uintptr_t userDataOf(engine::Node* node) { return reinterpret_cast<uintptr_t>(node); }

// A moving block whose picture is missing has a box of no size, which Box2D cannot give a mass:
// it gets no shape (the missing picture was already logged) instead of stopping the game.
bool canCarry(const b2Body* body, float halfWidth, float halfHeight) {
    return body->GetType() == b2_staticBody || (halfWidth > 0.0f && halfHeight > 0.0f);
}

// --- rows: where a row puts its blocks -----------------------------------------------------------

// Calls build(point) with the window point of each slot of a row.
template <class Build>
void forEachSlotPoint(const LayoutRow& row, engine::Size window, Build&& build) {
    shot::forEachSlot(row.first_slot, row.end_slot, [&](float k) {
        // Slots are counted from the start point, with the direction factor giving the sign:
        // start_x 720, step_x 144 and dir_x -1 put slot 2 at 720 - 288 = 432 on the canvas.
        const float xd = row.start_x + k * row.step_x * row.dir_x;
        const float yd = row.start_y + k * row.step_y * row.dir_y;
        build(shot::designToWindow(xd, yd, window));
    });
}

// A box row's sprite scale, and the divisors its bodies take to match the scaled sprite.
struct BoxScale {
    float x, y, inv_x, inv_y;
};

// The divisors come out as one over the row's factors. With sx 0.2 and width_factor 2 the sprite
// scale is 0.4 and inv_x is (1 / 0.4) * 0.2 = 0.5; dividing the unscaled half width by 0.5 doubles
// it, as the sprite was doubled.
BoxScale boxScale(const BlockBuilder& b, const LayoutRow& row) {
    const float x = b.sx() * row.width_factor;
    const float y = b.sy() * row.height_factor;
    return {x, y, (1.0f / x) * b.sx(), (1.0f / y) * b.sy()};
}

// A circle row's sprite scale: the picture is three metres of radius across on the canvas.
engine::Vec2 circleScale(const BlockBuilder& b, const LayoutRow& row) {
    // width_factor is the radius in metres and serves both axes; height_factor is ignored for
    // circles. With sx 0.2 a radius of 1.5 gives 0.2 / 3 * 1.5 = 0.1, half the picture's full size
    // on the canvas.
    return {b.sx() / 3 * row.width_factor, b.sy() / 3 * row.width_factor};
}

// --- factories: one block each -------------------------------------------------------------------

b2Body* boxBlock(BlockBuilder& b, const BlockKindRow& kind, double x, double y, double scale_x, double scale_y,
                 double inv_x, double inv_y, int angle) {
    return b.boxBody(kind, b.sprite(kind, x, y, scale_x, scale_y), x, y, inv_x, inv_y, angle);
}

b2Body* kineticBlock(BlockBuilder& b, const BlockKindRow& kind, double x, double y, double scale_x,
                     double scale_y, double inv_x, double inv_y, int angle, int velocity_x, int velocity_y) {
    b2Body* body = boxBlock(b, kind, x, y, scale_x, scale_y, inv_x, inv_y, angle);
    // Metres per second. Collisions and forces do not change a kinematic body's velocity, so the
    // block keeps this one until other code sets a new one.
    body->SetLinearVelocity(b2Vec2(static_cast<float>(velocity_x), static_cast<float>(velocity_y)));
    return body;
}

b2Body* pushedBlock(BlockBuilder& b, const BlockKindRow& kind, double x, double y, double scale_x, double scale_y,
                    double inv_x, double inv_y, int angle, float impulse_x, float impulse_y) {
    b2Body* body = boxBlock(b, kind, x, y, scale_x, scale_y, inv_x, inv_y, angle);
    // Applied at the body's position, which is the centre of the box, so it pushes without
    // turning. The speed gained is impulse over mass: a block of 1,000,000 kg needs an impulse of
    // 1,000,000 to reach 1 m/s.
    body->ApplyLinearImpulse(b2Vec2(impulse_x, impulse_y), body->GetPosition(), true);
    return body;
}

b2Body* circleBlock(BlockBuilder& b, const BlockKindRow& kind, double x, double y, double scale_x, double scale_y,
                    float radius) {
    return b.circleBody(kind, b.sprite(kind, x, y, scale_x, scale_y), x, y, radius);
}

b2Body* pushedCircle(BlockBuilder& b, const BlockKindRow& kind, double x, double y, double scale_x,
                     double scale_y, float radius, float impulse_x, float impulse_y) {
    b2Body* body = circleBlock(b, kind, x, y, scale_x, scale_y, radius);
    body->ApplyLinearImpulse(b2Vec2(impulse_x, impulse_y), body->GetPosition(), true);
    return body;
}

// A bar on a motor, pinned to a pivot of no size at its anchor.
b2Body* rotatingBar(BlockBuilder& b, const BlockKindRow& kind, float x, float y, float scale_x, float scale_y,
                    float inv_x, float inv_y, float speed, float anchor_x, float anchor_y) {
    // The joint needs a second body to hold the bar, so a static one is placed at the slot's
    // point. It has no sprite, and the bar is created at the same point.
    b2BodyDef pivotDef;
    pivotDef.type = b2_staticBody;
    pivotDef.position.Set(x / kPixelsPerMetre, y / kPixelsPerMetre);
    b2Body* pivot = b.world().CreateBody(&pivotDef);
    b2PolygonShape point;
    point.SetAsBox(0.0f, 0.0f);
    const b2FixtureDef pivotFixture = fixtureOf(&point, 1.0f, kind.material);
    pivot->CreateFixture(&pivotFixture);

    engine::Sprite* sprite = b.sprite(kind, x, y, scale_x, scale_y);

    // Unlike the box blocks the bar turns, and its sizes are worked out in float.
    b2BodyDef barDef;
    barDef.type = kind.body;
    barDef.position.Set(x / kPixelsPerMetre, y / kPixelsPerMetre);
    barDef.angle = 0.0f;
    barDef.userData.pointer = userDataOf(sprite);
    b2Body* bar = b.world().CreateBody(&barDef);
    const engine::Size content = sprite->getContentSize();
    // Dividing by inv_x brings the row's width factor back in, so the body matches the drawn
    // sprite, as in boxBody().
    const float hx = (content.width * b.sx() / 2 / kPixelsPerMetre) / inv_x;
    const float hy = (content.height * b.sy() / 2 / kPixelsPerMetre) / inv_y;
    if (canCarry(bar, hx, hy)) {
        b2PolygonShape box;
        box.SetAsBox(hx, hy);
        const b2FixtureDef barFixture = fixtureOf(&box, kind.density, kind.material);
        bar->CreateFixture(&barFixture);
    }

    b2RevoluteJointDef joint;
    joint.bodyA = pivot;
    joint.bodyB = bar;
    // The bar lies over its pivot, and contacts between the two would work against the hinge.
    joint.collideConnected = false;
    joint.localAnchorA.Set(0.0f, 0.0f);
    // The anchor is in metres in the bar's own frame. With (2, 0) the bar turns about a point 2 m
    // right of its centre; as both bodies start at the same point, the joint itself pulls the bar
    // into place.
    joint.localAnchorB.Set(anchor_x, anchor_y);
    joint.enableLimit = false;
    joint.enableMotor = true;
    // A speed of 90 becomes about -1.57 rad/s, a quarter turn clockwise each second; Box2D counts
    // anticlockwise as positive.
    joint.motorSpeed = -speed * 0.017453292f;  // clockwise degrees to Box2D's radians
    // The cap must suit the heavy bar. One of 1 m by 1 m has a moment of inertia near 167,000
    // about its centre, so this torque can speed it up by about 1,200 rad/s each second and soon
    // restores the speed after a hit.
    joint.maxMotorTorque = 200000000.0f;
    b.world().CreateJoint(&joint);
    return bar;
}

// --- rows of each kind: a row's numbers handed on to its factory ---------------------------------
// Angles and velocities go on truncated to whole numbers; speeds, anchors, radii and impulses
// unchanged.

void layBoxes(BlockBuilder& b, const BlockKindRow& kind, const LayoutRow& row) {
    const BoxScale s = boxScale(b, row);
    forEachSlotPoint(row, b.window(), [&](engine::Vec2 p) {
        boxBlock(b, kind, p.x, p.y, s.x, s.y, s.inv_x, s.inv_y, static_cast<int>(row.angle));
    });
}

void layKinetic(BlockBuilder& b, const BlockKindRow& kind, const LayoutRow& row) {
    const BoxScale s = boxScale(b, row);
    // Truncation goes towards zero: 2.9 becomes 2, and 0.8 becomes 0, which leaves the block
    // standing still.
    const int vx = static_cast<int>(row.extra_x.resolve(b.window()));
    const int vy = static_cast<int>(row.extra_y.resolve(b.window()));
    forEachSlotPoint(row, b.window(), [&](engine::Vec2 p) {
        kineticBlock(b, kind, p.x, p.y, s.x, s.y, s.inv_x, s.inv_y, static_cast<int>(row.angle), vx, vy);
    });
}

void layPushedBoxes(BlockBuilder& b, const BlockKindRow& kind, const LayoutRow& row) {
    const BoxScale s = boxScale(b, row);
    const float ix = row.extra_x.resolve(b.window());
    const float iy = row.extra_y.resolve(b.window());
    forEachSlotPoint(row, b.window(), [&](engine::Vec2 p) {
        pushedBlock(b, kind, p.x, p.y, s.x, s.y, s.inv_x, s.inv_y, static_cast<int>(row.angle), ix, iy);
    });
}

void layCircles(BlockBuilder& b, const BlockKindRow& kind, const LayoutRow& row) {
    const engine::Vec2 s = circleScale(b, row);
    forEachSlotPoint(row, b.window(),
                     [&](engine::Vec2 p) { circleBlock(b, kind, p.x, p.y, s.x, s.y, row.width_factor); });
}

void layPushedCircles(BlockBuilder& b, const BlockKindRow& kind, const LayoutRow& row) {
    const engine::Vec2 s = circleScale(b, row);
    const float ix = row.extra_x.resolve(b.window());
    const float iy = row.extra_y.resolve(b.window());
    forEachSlotPoint(row, b.window(), [&](engine::Vec2 p) {
        pushedCircle(b, kind, p.x, p.y, s.x, s.y, row.width_factor, ix, iy);
    });
}

void layBars(BlockBuilder& b, const BlockKindRow& kind, const LayoutRow& row) {
    const BoxScale s = boxScale(b, row);
    const float ax = row.extra_x.resolve(b.window());
    const float ay = row.extra_y.resolve(b.window());
    forEachSlotPoint(row, b.window(), [&](engine::Vec2 p) {
        // For bars the row's angle is the motor speed in degrees per second, not a tilt, and the
        // two extras are the anchor.
        rotatingBar(b, kind, p.x, p.y, s.x, s.y, s.inv_x, s.inv_y, row.angle, ax, ay);
    });
}

// --- the table -----------------------------------------------------------------------------------

using materials::kElastic;

// Rows are found by kind, so their order is free. Static and kinematic bodies have no mass in
// Box2D whatever their density, hence the plain 1.0 there; the dynamic kinds take the heavy one.
constexpr BlockKindRow kKinds[] = {
    {BlockKind::Square, "square", "game/block_s.png", b2_staticBody, 1.0f, kElastic, BlockSound::Bounce, 0,
     &layBoxes},
    {BlockKind::Kinetic, "kinetic", "game/block_s.png", b2_kinematicBody, 1.0f, kElastic, BlockSound::Bounce, 0,
     &layKinetic},
    {BlockKind::Dynamic, "dynamic", "game/block_s.png", b2_dynamicBody, kHeavyDensity, kElastic,
     BlockSound::Bounce, 0, &layPushedBoxes},
    {BlockKind::Circle, "circle", "game/block_c.png", b2_staticBody, 1.0f, kElastic,
     BlockSound::BounceWhereGroupSoundsCircles, 0, &layCircles},
    {BlockKind::Rotation, "rotating bar", "game/block_n.png", b2_dynamicBody, kHeavyDensity, kElastic,
     BlockSound::Bounce, 0, &layBars},
    {BlockKind::DynamicCircle, "dynamic circle", "game/block_c.png", b2_dynamicBody, kHeavyDensity, kElastic,
     BlockSound::Bounce, 6, &layPushedCircles},
};

// For the one-block methods, which cannot skip a block as lay() does: a kind without a row is a
// programming error here.
const BlockKindRow& rowOf(BlockKind kind) {
    const BlockKindRow* row = blockKindRow(kind);
    assert(row && "every BlockKind needs its row in kKinds (BlockKinds.cpp)");
    return *row;
}

}  // namespace

// The first match wins, so a second row for the same kind would never be used.
const BlockKindRow* blockKindRow(BlockKind kind) {
    for (const BlockKindRow& row : kKinds) {
        if (row.kind == kind) return &row;
    }
    return nullptr;
}

// The stage description is copied, but its layer and world are borrowed and must outlive the
// builder.
BlockBuilder::BlockBuilder(const Stage& stage) : stage_(stage) {}

void BlockBuilder::lay(const LayoutRow& row) {
    const BlockKindRow* kind = blockKindRow(row.kind);
    if (!kind) {
        engine::log("STAGE: block kind %d has no row in the kinds table; row skipped",
                    static_cast<int>(row.kind));
        return;
    }
    // A dynamic circle row has onlyGroup 6, so in group 3 it is logged and dropped while the
    // stage's other rows are still laid. The one-block methods do not make this check.
    if (kind->onlyGroup != 0 && kind->onlyGroup != stage_.group) {
        engine::log("STAGE: %s rows belong to stage group %d; row skipped in group %d", kind->name,
                    kind->onlyGroup, stage_.group);
        return;
    }
    kind->lay(*this, *kind, row);
}

engine::Sprite* BlockBuilder::sprite(const BlockKindRow& kind, double x, double y, double scale_x,
                                     double scale_y) {
    // Never seeded: every run of the game draws the same colours.
    static const engine::Color3B kTints[4] = {{180, 0, 0}, {0, 180, 0}, {0, 0, 180}, {180, 180, 0}};
    engine::Sprite* sprite = engine::Sprite::create(kind.picture);
    sprite->setPosition(static_cast<float>(x), static_cast<float>(y));
    sprite->setScale(static_cast<float>(scale_x), static_cast<float>(scale_y));
    const bool sounds = kind.sound == BlockSound::Bounce ||
                        (kind.sound == BlockSound::BounceWhereGroupSoundsCircles && stage_.staticCirclesSound);
    if (sounds) sprite->setTag(kBlockTag);
    // Each sprite takes one draw, so colours depend on building order: adding a block, or another
    // lrand48() call in between, shifts the colours of those after it. lrand48() is never
    // negative, which keeps the index within 0 to 3.
    sprite->setColor(kTints[lrand48() % 4]);
    stage_.layer->addChild(sprite);
    return sprite;
}

// The angle goes to the body alone; sprite() sets only position and scale. An angle of 90 becomes
// 90 * 3.14 / 180 = 1.57 radians.
b2Body* BlockBuilder::boxBody(const BlockKindRow& kind, engine::Sprite* sprite, double x, double y, double inv_x,
                              double inv_y, int angle) {
    b2BodyDef def;
    def.type = kind.body;
    // Dynamic boxes slide when hit but never spin, so they keep the angle they were laid with.
    def.fixedRotation = (kind.body == b2_dynamicBody);
    def.position.Set(static_cast<float>(x / kPixelsPerMetre), static_cast<float>(y / kPixelsPerMetre));
    // 3.14, not pi: the stages were laid out with it.
    def.angle = static_cast<float>(angle * 3.14 / 180.0);
    def.userData.pointer = userDataOf(sprite);
    b2Body* body = world().CreateBody(&def);

    const engine::Size content = sprite->getContentSize();
    // A picture 100 wide with sx 0.2 and inv_x 0.5 gives 100 * 0.2 / 2 / 0.5 = 20 pixels of half
    // width, matching a sprite drawn 40 wide, before the change to metres.
    const float hx = static_cast<float>((content.width * sx() / 2 / kPixelsPerMetre) / inv_x);
    const float hy = static_cast<float>((content.height * sy() / 2 / kPixelsPerMetre) / inv_y);
    // The body is still returned, so callers can set a velocity or impulse on it, but without a
    // fixture it touches nothing.
    if (!canCarry(body, hx, hy)) return body;
    b2PolygonShape box;
    box.SetAsBox(hx, hy);
    const b2FixtureDef fixture = fixtureOf(&box, kind.density, kind.material);
    body->CreateFixture(&fixture);
    return body;
}

b2Body* BlockBuilder::circleBody(const BlockKindRow& kind, engine::Sprite* sprite, double x, double y,
                                 float radius) {
    b2BodyDef def;
    def.type = kind.body;
    def.position.Set(static_cast<float>(x / kPixelsPerMetre), static_cast<float>(y / kPixelsPerMetre));
    def.userData.pointer = userDataOf(sprite);
    b2Body* body = world().CreateBody(&def);
    // No canCarry() check here: the size comes from the row's radius, so a missing picture does
    // not shrink the shape.
    b2CircleShape shape;
    shape.m_radius = radius;  // metres: the body does not follow the window scale, the sprite does
    const b2FixtureDef fixture = fixtureOf(&shape, kind.density, kind.material);
    body->CreateFixture(&fixture);
    return body;
}

b2Body* BlockBuilder::square(double x, double y, double scale_x, double scale_y, double inv_x, double inv_y,
                             int angle) {
    return boxBlock(*this, rowOf(BlockKind::Square), x, y, scale_x, scale_y, inv_x, inv_y, angle);
}

b2Body* BlockBuilder::kinetic(double x, double y, double scale_x, double scale_y, double inv_x, double inv_y,
                              int angle, int velocity_x, int velocity_y) {
    return kineticBlock(*this, rowOf(BlockKind::Kinetic), x, y, scale_x, scale_y, inv_x, inv_y, angle, velocity_x,
                        velocity_y);
}

b2Body* BlockBuilder::dynamic(double x, double y, double scale_x, double scale_y, double inv_x, double inv_y,
                              int angle, float impulse_x, float impulse_y) {
    return pushedBlock(*this, rowOf(BlockKind::Dynamic), x, y, scale_x, scale_y, inv_x, inv_y, angle, impulse_x,
                       impulse_y);
}

b2Body* BlockBuilder::circle(double x, double y, double scale_x, double scale_y, float radius) {
    return circleBlock(*this, rowOf(BlockKind::Circle), x, y, scale_x, scale_y, radius);
}

b2Body* BlockBuilder::rotation(float x, float y, float scale_x, float scale_y, float inv_x, float inv_y,
                               float speed, float anchor_x, float anchor_y) {
    return rotatingBar(*this, rowOf(BlockKind::Rotation), x, y, scale_x, scale_y, inv_x, inv_y, speed, anchor_x,
                       anchor_y);
}

// Works in whatever group the stage has, since onlyGroup is tested in lay() alone.
b2Body* BlockBuilder::circleDynamic(double x, double y, double scale_x, double scale_y, float radius,
                                    float impulse_x, float impulse_y) {
    return pushedCircle(*this, rowOf(BlockKind::DynamicCircle), x, y, scale_x, scale_y, radius, impulse_x,
                        impulse_y);
}
