// Blocks: the row-builders that expand a catalogue row, the factories that build one block
// (sprite plus bodies), and laying the current stage with its goal.
#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/layout/LayoutFile.h"
#include "engine/scene/Sprite.h"
#include "engine/services/KeyValueStore.h"
#include "game/play/GameScene_Stage.h"
#include "game/play/ShotMath.h"
#include "game/play/StageWorld.h"
#include "game/progress/Channels.h"
#include "game/progress/ProgressKeys.h"

namespace {

constexpr float kHeavyDensity = 1000000.0f;
constexpr float kPixelsPerMetre = StageWorld::kPixelsPerMetre;

b2FixtureDef bouncyFixture(const b2Shape* shape, float density) {
    b2FixtureDef fixture;
    fixture.shape = shape;
    fixture.density = density;
    fixture.friction = 0.0f;
    fixture.restitution = 1.0f;
    return fixture;
}

uintptr_t userDataOf(engine::Node* node) { return reinterpret_cast<uintptr_t>(node); }

// A moving block whose picture is missing has a box of no size, which Box2D cannot give a mass:
// it gets no shape (the missing picture was already logged) instead of stopping the game.
bool canCarry(const b2Body* body, float halfWidth, float halfHeight) {
    return body->GetType() == b2_staticBody || (halfWidth > 0.0f && halfHeight > 0.0f);
}

}  // namespace

// --- laying a stage ------------------------------------------------------------------------------

void GameScene_Stage::init_blocks() {
    const int n = stageNumber();
    const int position = n % 10;
    if (position < 0 || position > 9) return;
    const GroupLayouts* layouts = groupLayouts(rules_.group);
    if (!layouts) return;
    const StageLayout& layout = (*layouts)[static_cast<std::size_t>(position)];
    for (const LayoutRow& row : layout.rows) lay_row(row);
    init_goal({sx * layout.goal.x, sy * (2560.0f - layout.goal.y)});
    schedule([this](float dt) { tick(dt); }, "tick");
}

void GameScene_Stage::lay_row(const LayoutRow& r) {
    switch (r.kind) {
        case BlockKind::Square:
            create_block_square_many(r.start_x, r.start_y, r.first_slot, r.end_slot, r.step_x, r.step_y,
                                     r.width_factor, r.height_factor, r.angle, r.dir_x, r.dir_y);
            break;
        case BlockKind::Kinetic:
            create_block_kinetic_many(r.start_x, r.start_y, r.first_slot, r.end_slot, r.step_x, r.step_y,
                                      r.width_factor, r.height_factor, r.angle, r.dir_x, r.dir_y,
                                      static_cast<int>(r.extra_x.resolve(win_size)),
                                      static_cast<int>(r.extra_y.resolve(win_size)));
            break;
        case BlockKind::Dynamic:
            create_block_dynamic_many(r.start_x, r.start_y, r.first_slot, r.end_slot, r.step_x, r.step_y,
                                      r.width_factor, r.height_factor, r.angle, r.dir_x, r.dir_y,
                                      r.extra_x.resolve(win_size), r.extra_y.resolve(win_size));
            break;
        case BlockKind::Rotation:
            create_block_rotation_many(r.start_x, r.start_y, r.first_slot, r.end_slot, r.step_x,
                                       r.step_y, r.width_factor, r.height_factor, r.angle, r.dir_x,
                                       r.dir_y, r.extra_x.resolve(win_size), r.extra_y.resolve(win_size));
            break;
        case BlockKind::Circle:
            create_block_circle_many(r.start_x, r.start_y, r.first_slot, r.end_slot, r.step_x, r.step_y,
                                     r.width_factor, r.dir_x, r.dir_y);
            break;
        case BlockKind::DynamicCircle:
            engine::log("STAGE: dynamic circle rows belong to stage group 6; row skipped in group %d",
                        rules_.group);
            break;
    }
}

void GameScene_Stage::init_goal(engine::Vec2 point) {
    goal = engine::LayoutFile::createNode("game/ball_woman_action.csb");
    goal->setPosition(point);
    goal->setScale(sx, sy);
    addChild(goal, 0);
    auto* timeline = engine::LayoutFile::createTimeline("game/ball_woman_action.csb");
    goal->runAction(timeline);
    timeline->gotoFrameAndPlay(0, true);
}

// --- row-builders --------------------------------------------------------------------------------

namespace {

// Where a row starts and how it steps from slot to slot, in design units.
struct RowSteps {
    float start_x, start_y;
    int step_x, step_y, dir_x, dir_y;
};

// Calls build(point) with the window point of each slot of a row.
template <class Build>
void forEachSlotPoint(const RowSteps& row, float first_slot, float end_slot, engine::Size window, Build&& build) {
    shot::forEachSlot(first_slot, end_slot, [&](float k) {
        const float xd = row.start_x + k * row.step_x * row.dir_x;
        const float yd = row.start_y + k * row.step_y * row.dir_y;
        build(shot::designToWindow(xd, yd, window));
    });
}

// A box row's sprite scale, and the divisors its bodies take to match the scaled sprite.
struct BoxScale {
    float x, y, inv_x, inv_y;
};

BoxScale boxScale(float sx, float sy, float width_factor, float height_factor) {
    const float x = sx * width_factor;
    const float y = sy * height_factor;
    return {x, y, (1.0f / x) * sx, (1.0f / y) * sy};
}

}  // namespace

void GameScene_Stage::create_block_square_many(float start_x, float start_y, float first_slot,
                                               float end_slot, int step_x, int step_y,
                                               float width_factor, float height_factor, float angle,
                                               int dir_x, int dir_y) {
    const BoxScale s = boxScale(sx, sy, width_factor, height_factor);
    forEachSlotPoint({start_x, start_y, step_x, step_y, dir_x, dir_y}, first_slot, end_slot, win_size,
                     [&](engine::Vec2 p) {
                         create_block_square(p.x, p.y, s.x, s.y, s.inv_x, s.inv_y, static_cast<int>(angle));
                     });
}

void GameScene_Stage::create_block_kinetic_many(float start_x, float start_y, float first_slot,
                                                float end_slot, int step_x, int step_y,
                                                float width_factor, float height_factor, float angle,
                                                int dir_x, int dir_y, int velocity_x, int velocity_y) {
    const BoxScale s = boxScale(sx, sy, width_factor, height_factor);
    forEachSlotPoint({start_x, start_y, step_x, step_y, dir_x, dir_y}, first_slot, end_slot, win_size,
                     [&](engine::Vec2 p) {
                         create_block_kinetic(p.x, p.y, s.x, s.y, s.inv_x, s.inv_y, static_cast<int>(angle),
                                              velocity_x, velocity_y);
                     });
}

void GameScene_Stage::create_block_dynamic_many(float start_x, float start_y, float first_slot,
                                                float end_slot, int step_x, int step_y,
                                                float width_factor, float height_factor, float angle,
                                                int dir_x, int dir_y, float impulse_x, float impulse_y) {
    const BoxScale s = boxScale(sx, sy, width_factor, height_factor);
    forEachSlotPoint({start_x, start_y, step_x, step_y, dir_x, dir_y}, first_slot, end_slot, win_size,
                     [&](engine::Vec2 p) {
                         create_block_dynamic(p.x, p.y, s.x, s.y, s.inv_x, s.inv_y, static_cast<int>(angle),
                                              impulse_x, impulse_y);
                     });
}

void GameScene_Stage::create_block_rotation_many(float start_x, float start_y, float first_slot,
                                                 float end_slot, int step_x, int step_y,
                                                 float width_factor, float height_factor, float speed,
                                                 int dir_x, int dir_y, float anchor_x, float anchor_y) {
    const BoxScale s = boxScale(sx, sy, width_factor, height_factor);
    forEachSlotPoint({start_x, start_y, step_x, step_y, dir_x, dir_y}, first_slot, end_slot, win_size,
                     [&](engine::Vec2 p) {
                         create_block_rotation(p.x, p.y, s.x, s.y, s.inv_x, s.inv_y, speed, anchor_x, anchor_y);
                     });
}

void GameScene_Stage::create_block_circle_many(float start_x, float start_y, float first_slot,
                                               float end_slot, int step_x, int step_y, float radius,
                                               int dir_x, int dir_y) {
    const float scale_x = sx / 3 * radius;
    const float scale_y = sy / 3 * radius;
    forEachSlotPoint({start_x, start_y, step_x, step_y, dir_x, dir_y}, first_slot, end_slot, win_size,
                     [&](engine::Vec2 p) { create_block_circle(p.x, p.y, scale_x, scale_y, radius); });
}

// --- factories -----------------------------------------------------------------------------------

engine::Sprite* GameScene_Stage::add_block_sprite(const char* picture, double x, double y, double scale_x,
                                                  double scale_y, bool sounds) {
    // Never seeded: every run of the game draws the same colours.
    static const engine::Color3B kTints[4] = {{180, 0, 0}, {0, 180, 0}, {0, 0, 180}, {180, 180, 0}};
    engine::Sprite* sprite = engine::Sprite::create(picture);
    sprite->setPosition(static_cast<float>(x), static_cast<float>(y));
    sprite->setScale(static_cast<float>(scale_x), static_cast<float>(scale_y));
    if (sounds) sprite->setTag(kBlockTag);
    sprite->setColor(kTints[lrand48() % 4]);
    addChild(sprite);
    return sprite;
}

namespace {

// The square, kinetic and dynamic blocks: the body under a box sprite, sized to the drawn sprite.
b2Body* boxBody(b2World& world, engine::Sprite* sprite, b2BodyType type, double x, double y, double inv_x,
                double inv_y, int angle, float density, float sx, float sy) {
    b2BodyDef def;
    def.type = type;
    def.fixedRotation = (type == b2_dynamicBody);
    def.position.Set(static_cast<float>(x / kPixelsPerMetre), static_cast<float>(y / kPixelsPerMetre));
    // 3.14, not pi: the stages were laid out with it.
    def.angle = static_cast<float>(angle * 3.14 / 180.0);
    def.userData.pointer = userDataOf(sprite);
    b2Body* body = world.CreateBody(&def);

    const engine::Size content = sprite->getContentSize();
    const float hx = static_cast<float>((content.width * sx / 2 / kPixelsPerMetre) / inv_x);
    const float hy = static_cast<float>((content.height * sy / 2 / kPixelsPerMetre) / inv_y);
    if (!canCarry(body, hx, hy)) return body;
    b2PolygonShape box;
    box.SetAsBox(hx, hy);
    const b2FixtureDef fixture = bouncyFixture(&box, density);
    body->CreateFixture(&fixture);
    return body;
}

b2Body* circleBody(b2World& world, engine::Sprite* sprite, b2BodyType type, double x, double y, float radius,
                   float density) {
    b2BodyDef def;
    def.type = type;
    def.position.Set(static_cast<float>(x / kPixelsPerMetre), static_cast<float>(y / kPixelsPerMetre));
    def.userData.pointer = userDataOf(sprite);
    b2Body* body = world.CreateBody(&def);
    b2CircleShape shape;
    shape.m_radius = radius;  // metres: the body does not follow the window scale, the sprite does
    const b2FixtureDef fixture = bouncyFixture(&shape, density);
    body->CreateFixture(&fixture);
    return body;
}

}  // namespace

b2Body* GameScene_Stage::create_block_square(double x, double y, double scale_x, double scale_y,
                                             double inv_x, double inv_y, int angle) {
    return boxBody(world->physics(), add_block_sprite("game/block_s.png", x, y, scale_x, scale_y, true), b2_staticBody,
                   x, y, inv_x, inv_y, angle, 1.0f, sx, sy);
}

b2Body* GameScene_Stage::create_block_kinetic(double x, double y, double scale_x, double scale_y,
                                              double inv_x, double inv_y, int angle, int velocity_x,
                                              int velocity_y) {
    b2Body* body = boxBody(world->physics(), add_block_sprite("game/block_s.png", x, y, scale_x, scale_y, true), b2_kinematicBody,
                   x, y, inv_x, inv_y, angle, 1.0f, sx, sy);
    body->SetLinearVelocity(b2Vec2(static_cast<float>(velocity_x), static_cast<float>(velocity_y)));
    return body;
}

b2Body* GameScene_Stage::create_block_dynamic(double x, double y, double scale_x, double scale_y,
                                              double inv_x, double inv_y, int angle, float impulse_x,
                                              float impulse_y) {
    b2Body* body = boxBody(world->physics(), add_block_sprite("game/block_s.png", x, y, scale_x, scale_y, true),
                            b2_dynamicBody, x, y, inv_x, inv_y, angle, kHeavyDensity, sx, sy);
    body->ApplyLinearImpulse(b2Vec2(impulse_x, impulse_y), body->GetPosition(), true);
    return body;
}

b2Body* GameScene_Stage::create_block_circle(double x, double y, double scale_x, double scale_y,
                                             float radius) {
    // Only group 6 lets its static circles sound.
    engine::Sprite* sprite =
        add_block_sprite("game/block_c.png", x, y, scale_x, scale_y, rules_.soundOnStaticCircles);
    return circleBody(world->physics(), sprite, b2_staticBody, x, y, radius, 1.0f);
}

b2Body* GameScene_Stage::create_block_rotation(float x, float y, float scale_x, float scale_y,
                                               float inv_x, float inv_y, float speed, float anchor_x,
                                               float anchor_y) {
    b2BodyDef pivotDef;
    pivotDef.type = b2_staticBody;
    pivotDef.position.Set(x / kPixelsPerMetre, y / kPixelsPerMetre);
    b2Body* pivot = world->physics().CreateBody(&pivotDef);
    b2PolygonShape point;
    point.SetAsBox(0.0f, 0.0f);
    const b2FixtureDef pivotFixture = bouncyFixture(&point, 1.0f);
    pivot->CreateFixture(&pivotFixture);

    engine::Sprite* sprite = add_block_sprite("game/block_n.png", x, y, scale_x, scale_y, true);

    // Unlike the box blocks the bar turns, and its sizes are worked out in float.
    b2BodyDef barDef;
    barDef.type = b2_dynamicBody;
    barDef.position.Set(x / kPixelsPerMetre, y / kPixelsPerMetre);
    barDef.angle = 0.0f;
    barDef.userData.pointer = userDataOf(sprite);
    b2Body* bar = world->physics().CreateBody(&barDef);
    const engine::Size content = sprite->getContentSize();
    const float hx = (content.width * sx / 2 / kPixelsPerMetre) / inv_x;
    const float hy = (content.height * sy / 2 / kPixelsPerMetre) / inv_y;
    if (canCarry(bar, hx, hy)) {
        b2PolygonShape box;
        box.SetAsBox(hx, hy);
        const b2FixtureDef barFixture = bouncyFixture(&box, kHeavyDensity);
        bar->CreateFixture(&barFixture);
    }

    b2RevoluteJointDef joint;
    joint.bodyA = pivot;
    joint.bodyB = bar;
    joint.collideConnected = false;
    joint.localAnchorA.Set(0.0f, 0.0f);
    joint.localAnchorB.Set(anchor_x, anchor_y);
    joint.enableLimit = false;
    joint.enableMotor = true;
    joint.motorSpeed = -speed * 0.017453292f;  // clockwise degrees to Box2D's radians
    joint.maxMotorTorque = 200000000.0f;
    world->physics().CreateJoint(&joint);
    return bar;
}

// --- group 6 -------------------------------------------------------------------------------------

void GameScene_Stage_60::lay_row(const LayoutRow& r) {
    if (r.kind != BlockKind::DynamicCircle) {
        GameScene_Stage::lay_row(r);
        return;
    }
    create_circle_dynamic_many(r.start_x, r.start_y, r.first_slot, r.end_slot, r.step_x, r.step_y,
                               r.width_factor, r.dir_x, r.dir_y, r.extra_x.resolve(win_size),
                               r.extra_y.resolve(win_size));
}

void GameScene_Stage_60::create_circle_dynamic_many(float start_x, float start_y, float first_slot,
                                                    float end_slot, int step_x, int step_y,
                                                    float radius, int dir_x, int dir_y,
                                                    float impulse_x, float impulse_y) {
    const float scale_x = sx / 3 * radius;
    const float scale_y = sy / 3 * radius;
    forEachSlotPoint({start_x, start_y, step_x, step_y, dir_x, dir_y}, first_slot, end_slot, win_size,
                     [&](engine::Vec2 p) {
                         create_circle_dynamic(p.x, p.y, scale_x, scale_y, radius, impulse_x, impulse_y);
                     });
}

b2Body* GameScene_Stage_60::create_circle_dynamic(double x, double y, double scale_x, double scale_y,
                                                  float radius, float impulse_x, float impulse_y) {
    engine::Sprite* sprite = add_block_sprite("game/block_c.png", x, y, scale_x, scale_y, true);
    b2Body* body = circleBody(world->physics(), sprite, b2_dynamicBody, x, y, radius, kHeavyDensity);
    body->ApplyLinearImpulse(b2Vec2(impulse_x, impulse_y), body->GetPosition(), true);
    return body;
}
