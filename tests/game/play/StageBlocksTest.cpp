// Blocks as the row-builders lay them: slots, positions, angles, colours, and the kinetic rule.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/scene/Sprite.h"
#include "game/play/BlockKinds.h"
#include "tests/game/play/StageFixture.h"

namespace stagetest {
namespace {

// The tints a block can get. Tests predict a colour by repeating the draw as kTints[lrand48() % 4]
// from the same seed, so the order here has to match the order the builder uses.
const engine::Color3B kTints[4] = {{180, 0, 0}, {0, 180, 0}, {0, 0, 180}, {180, 180, 0}};

// Bodies the scene built after `before` bodies existed, in creation order.
std::vector<b2Body*> newBodies(b2World* world, std::size_t before) {
    std::vector<b2Body*> all;
    // Box2D puts a new body at the head of its list, so inserting each one at the front turns the
    // order round to oldest first. The index `before` is then the first new body, provided that no
    // older body was destroyed since the count was taken.
    for (b2Body* b = world->GetBodyList(); b; b = b->GetNext()) all.insert(all.begin(), b);
    return {all.begin() + static_cast<std::ptrdiff_t>(before), all.end()};
}

// The body's user data holds the sprite's address as an integer, and a body without one gives
// null. The cast checks nothing, so use it only where the user data is known to be a Sprite.
engine::Sprite* spriteOf(b2Body* body) {
    return reinterpret_cast<engine::Sprite*>(body->GetUserData().pointer);
}

class RowTest : public StageTest {
protected:
    // A group-1 stage (1-3) emptied of its blocks: only the ground is in the world.
    void SetUp() override {
        StageTest::SetUp();
        startOpen(12);
        // Counted after startOpen, which destroys the stage's blocks. An earlier count would be
        // too high, and built() would skip new bodies or start past the end.
        before = static_cast<std::size_t>(world()->GetBodyCount());
    }
    std::vector<b2Body*> built() { return newBodies(world(), before); }
    std::size_t before = 0;
};

TEST_F(RowTest, DiagonalRowOfNineRisesUpAndRight) {
    stage->create_block_square_many(320, 1735, 0, 9, 50, 100, 0.1f, 0.1f, 0, 1, -1);
    const auto bodies = built();
    ASSERT_EQ(bodies.size(), 9u);
    for (std::size_t k = 0; k < bodies.size(); ++k) {
        SCOPED_TRACE(k);
        const b2Vec2 p = bodies[k]->GetPosition();
        // Design units shrink by 512 / 2560 = 0.2, and a metre is 32 window units. For k = 8, x is
        // 0.2 * (320 + 400) = 144 and y is 0.2 * (2560 - 935) = 325. Design y grows downwards, so
        // the row's final -1 makes it climb.
        EXPECT_NEAR(p.x * 32, 0.2 * (320 + 50.0 * k), 1e-3);
        EXPECT_NEAR(p.y * 32, 0.2 * (2560 - (1735 - 100.0 * k)), 1e-3);
        EXPECT_EQ(bodies[k]->GetType(), b2_staticBody);
        // A 0.1 x 0.1 square of the 1000-pixel picture is 20 window units across, like its sprite.
        const auto* box = static_cast<const b2PolygonShape*>(bodies[k]->GetFixtureList()->GetShape());
        // Vertex 2 is the corner (hx, hy) in the order SetAsBox uses, so this is half the width:
        // 10 for a square of 20.
        EXPECT_NEAR(box->m_vertices[2].x * 32, 10.0, 1e-4);
        EXPECT_EQ(spriteOf(bodies[k])->getTag(), GameScene_Stage::kBlockTag);
    }
}

TEST_F(RowTest, EmptyRowsBuildNothingAndDrawNoColour) {
    // The seed is set twice: once to learn the first colour, once for the builder to draw it. If
    // an empty row used up a draw, the block laid at the end would get the second colour instead.
    srand48(99);
    const engine::Color3B firstDraw = kTints[lrand48() % 4];
    srand48(99);
    // A row covers the slots from its first up to, but not including, its end. So 3..3, 5..2 and
    // 1..0 are all empty, while 0..1 below is one block.
    stage->create_block_square_many(720, 615, 3, 3, 100, 100, 0.1f, 0.1f, 0, 1, 1);
    stage->create_block_square_many(720, 615, 5, 2, 100, 100, 0.1f, 0.1f, 0, 1, 1);
    stage->create_block_circle_many(720, 615, 1, 0, 0, 0, 1.0f, 1, 1);
    EXPECT_TRUE(built().empty());
    stage->create_block_square_many(720, 615, 0, 1, 100, 100, 0.1f, 0.1f, 0, 1, 1);
    ASSERT_EQ(built().size(), 1u);
    EXPECT_EQ(spriteOf(built()[0])->getColor(), firstDraw);
}

TEST_F(RowTest, StackedRowsAreSeparateBodiesWithTheirOwnColours) {
    srand48(3);
    std::vector<engine::Color3B> draws;
    // One draw for each body in creation order: three squares, then two circles.
    for (int i = 0; i < 5; ++i) draws.push_back(kTints[lrand48() % 4]);
    srand48(3);
    // A step of 0 both ways puts all three slots on one spot, yet each still gets its own body and
    // colour.
    stage->create_block_square_many(500, 500, 0, 3, 0, 0, 0.1f, 0.1f, 0, 1, 1);
    stage->create_block_circle_many(720, 1300, 0, 1, 0, 0, 1.5f, 1, 1);
    stage->create_block_circle_many(720, 1300, 0, 1, 0, 0, 0.9f, 1, 1);
    const auto bodies = built();
    ASSERT_EQ(bodies.size(), 5u);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(bodies[i]->GetPosition(), bodies[0]->GetPosition());
    EXPECT_EQ(bodies[3]->GetPosition(), bodies[4]->GetPosition());
    // The size argument becomes the radius in metres as it stands: 1.5 is 48 window units.
    EXPECT_FLOAT_EQ(bodies[3]->GetFixtureList()->GetShape()->m_radius, 1.5f);
    EXPECT_FLOAT_EQ(bodies[4]->GetFixtureList()->GetShape()->m_radius, 0.9f);
    for (std::size_t i = 0; i < bodies.size(); ++i) EXPECT_EQ(spriteOf(bodies[i])->getColor(), draws[i]) << i;
}

TEST_F(RowTest, RowAnglesAreTruncatedAndTurnedWithThreePointOneFour) {
    for (float angle : {45.0f, -45.0f, 67.5f, -67.5f}) {
        stage->create_block_square_many(720, 1200, 0, 1, 0, 0, 0.1f, 0.3f, angle, 1, 1);
    }
    const auto bodies = built();
    ASSERT_EQ(bodies.size(), 4u);
    // The fraction is cut towards zero, so -67.5 becomes -67, where rounding down would give -68.
    const int whole[4] = {45, -45, 67, -67};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(bodies[i]->GetAngle(), static_cast<float>(whole[i] * 3.14 / 180.0)) << whole[i];
    }
    // The sprite is turned by the first frame, to the body: a 45 degree row shows about 44.98.
    frames(1);
    // The body stands at 45 * 3.14 / 180 = 0.785 rad, which is 44.977 degrees by the true pi. The
    // sign flips because the sprite counts clockwise as positive and the body anticlockwise.
    EXPECT_NEAR(spriteOf(bodies[0])->getRotation(), -44.977, 1e-3);
}

TEST_F(RowTest, RotatingRowsSpinAtTheirSpeedClockwisePositive) {
    stage->create_block_rotation_many(720, 1280, 0, 1, 0, 0, 0.1f, 0.35f, 90, 1, 1, 0, 0);
    stage->create_block_rotation_many(300, 600, 1, 2, 0, 0, 0.1f, 0.35f, -60, 1, 1, 0, 0);
    std::vector<b2Body*> bars;
    for (b2Body* b : built()) {
        // Each slot also makes a static body, so the dynamic ones are the bars.
        if (b->GetType() == b2_dynamicBody) bars.push_back(b);
    }
    ASSERT_EQ(bars.size(), 2u);
    seconds(1.0f);
    // Box2D turns anticlockwise-positive: a quarter turn clockwise is -pi/2.
    EXPECT_NEAR(bars[0]->GetAngle(), -90 * 0.017453292, 0.02);
    // A negative speed turns anticlockwise: -60 degrees a second for one second gives +1.047 rad.
    // The tolerance of 0.02 rad is a little over one degree.
    EXPECT_NEAR(bars[1]->GetAngle(), 60 * 0.017453292, 0.02);
    EXPECT_EQ(spriteOf(bars[0])->getTag(), GameScene_Stage::kBlockTag);
}

// Each kind's row of the table, laid by the builder in group 1: the bodies it names, every
// fixture elastic; the dynamic circle belongs to group 6 and builds nothing here.
TEST_F(RowTest, BuilderLaysEachKindFromItsRow) {
    struct Case {
        LayoutRow row;
        std::vector<b2BodyType> bodies;
    };
    const Case cases[] = {
        {square(720, 1200, 0, 1, 0, 0, 0.1f, 0.1f, 0, 1, 1), {b2_staticBody}},
        {kinetic(720, 1200, 0, 1, 0, 0, 0.1f, 0.1f, 0, 1, 1, 1, 0), {b2_kinematicBody}},
        {dynamic(720, 1200, 0, 1, 0, 0, 0.1f, 0.1f, 0, 1, 1, absolute(1), absolute(0)), {b2_dynamicBody}},
        {circle(720, 1200, 0, 1, 0, 0, 1.0f, 1, 1), {b2_staticBody}},
        {rotation(720, 1200, 0, 1, 0, 0, 0.1f, 0.3f, 90, 1, 1, 0, 0), {b2_staticBody, b2_dynamicBody}},
        {circleDynamic(720, 1200, 0, 1, 0, 0, 1.0f, 1, 1, absolute(1), absolute(0)), {}},
    };
    const engine::Vec2 scale = stage->canvasScale();
    BlockBuilder builder({stage, world(), engine::Director::getInstance().getWinSize(), scale.x, scale.y, 1, false});
    for (const Case& c : cases) {
        SCOPED_TRACE(blockKindRow(c.row.kind)->name);
        // Taken anew for each row, since the bodies of earlier rows stay in the world.
        const std::size_t count = static_cast<std::size_t>(world()->GetBodyCount());
        builder.lay(c.row);
        const auto bodies = newBodies(world(), count);
        ASSERT_EQ(bodies.size(), c.bodies.size());
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            EXPECT_EQ(bodies[i]->GetType(), c.bodies[i]);
            const b2Fixture* fixture = bodies[i]->GetFixtureList();
            ASSERT_NE(fixture, nullptr);
            // By default Box2D mixes friction as the root of the product and restitution as the
            // larger of the two. A block with 0 and 1 therefore makes any contact frictionless and
            // fully elastic, whatever a ball with restitution up to 1 brings.
            EXPECT_EQ(fixture->GetFriction(), 0.0f);
            EXPECT_EQ(fixture->GetRestitution(), 1.0f);
        }
    }
    EXPECT_EQ(log.count("STAGE: dynamic circle rows belong to stage group 6; row skipped in group 1"), 1);
}

TEST_F(StageTest, FirstStageDrawsOneTintPerBlockInRowOrder) {
    srand48(11);
    std::vector<engine::Color3B> draws;
    for (int i = 0; i < 9; ++i) draws.push_back(kTints[lrand48() % 4]);
    // Seeded again right before the start, so a draw made by the stage ahead of its blocks would
    // shift the colours and fail the test.
    srand48(11);
    start(10);
    const auto blocks = newBodies(world(), 1);  // after the ground
    ASSERT_EQ(blocks.size(), 9u);
    for (std::size_t i = 0; i < blocks.size(); ++i) EXPECT_EQ(spriteOf(blocks[i])->getColor(), draws[i]) << i;
    // The roof's first row runs left from the middle.
    EXPECT_NEAR(blocks[0]->GetPosition().x * 32, 144, 1e-3);
    // Blocks 0 to 4 step left by 20 window units: 144 - 4 * 20 = 64. Block 5 begins the next row,
    // 20 to the right of the middle.
    EXPECT_NEAR(blocks[4]->GetPosition().x * 32, 64, 1e-3);
    EXPECT_NEAR(blocks[5]->GetPosition().x * 32, 164, 1e-3);
}

TEST_F(StageTest, OnlyGroupSixTagsItsStaticCircles) {
    // 5-10 starts with its five circles: silent in group 5.
    start(59);
    const auto group5 = newBodies(world(), 1);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(group5[i]->GetFixtureList()->GetShape()->GetType(), b2Shape::e_circle);
        EXPECT_NE(spriteOf(group5[i])->getTag(), GameScene_Stage::kBlockTag);
    }
    // Clears the running scene first, because start launches its stage with runWithScene and does
    // not replace one.
    resetDirector();

    start(62);
    const std::size_t before = static_cast<std::size_t>(world()->GetBodyCount());
    stage->create_block_circle_many(720, 1300, 0, 1, 0, 0, 1.0f, 1, 1);
    EXPECT_EQ(spriteOf(newBodies(world(), before).at(0))->getTag(), GameScene_Stage::kBlockTag);
}

TEST_F(StageTest, DynamicCirclesOfStageSixSixRiseWithTheirPush) {
    start(65);
    std::vector<b2Body*> circles;
    for (b2Body* b : newBodies(world(), 1)) {
        if (b->GetType() == b2_dynamicBody) circles.push_back(b);
    }
    ASSERT_EQ(circles.size(), 2u);
    frames(1);
    // One frame is enough for the push to show as upward speed; the sideways part has to stay 0.
    EXPECT_GT(circles[0]->GetLinearVelocity().y, 0.0f);
    EXPECT_FLOAT_EQ(circles[0]->GetLinearVelocity().x, 0.0f);
    // Both pushed by H * 1e6 / divisor; the second one less, so it rises slower.
    EXPECT_GT(circles[0]->GetLinearVelocity().y, circles[1]->GetLinearVelocity().y);
}

struct KineticCase {
    // The tens give the group and the units the stage less one: 12 is 1-3, 59 is 5-10 and 65 is
    // 6-6.
    int stage;
    float designX;
    b2Vec2 velocityAfter;
    bool logsKinetic;
};

// GoogleTest finds this through the type's namespace, so it must stay beside KineticCase. Without
// it a failing case is shown as raw bytes.
void PrintTo(const KineticCase& c, std::ostream* os) { *os << "stage " << c.stage << " at x " << c.designX; }

class KineticTest : public StageTest, public testing::WithParamInterface<KineticCase> {};

TEST_P(KineticTest, FrameStepTreatsKineticBodiesByGroup) {
    const KineticCase& c = GetParam();
    start(c.stage);
    const std::size_t before = static_cast<std::size_t>(world()->GetBodyCount());
    stage->create_block_kinetic_many(c.designX, 1200, 0, 1, 0, 0, 0.1f, 0.1f, 0, 1, 1, -3, 2);
    b2Body* body = newBodies(world(), before).at(0);
    ASSERT_EQ(body->GetType(), b2_kinematicBody);
    frames(3);
    EXPECT_FLOAT_EQ(body->GetLinearVelocity().x, c.velocityAfter.x);
    EXPECT_FLOAT_EQ(body->GetLinearVelocity().y, c.velocityAfter.y);
    // Three frames were run, so a group that logs does so once a frame.
    EXPECT_EQ(log.count("kinetic"), c.logsKinetic ? 3 : 0);
}

// Groups 1 and 4 keep the given (-3, 2), even off the screen. Groups 5 and 6 drop the vertical
// part, and a body beyond a side is sent back at speed 5: design x -300 is window x -60, so it
// goes right; 1800 is 360 on a window 288 wide, so it goes left.
INSTANTIATE_TEST_SUITE_P(Groups, KineticTest,
                         testing::Values(KineticCase{12, 720, {-3, 2}, true},
                                         KineticCase{42, -300, {-3, 2}, true},
                                         KineticCase{50, 720, {-3, 0}, false},
                                         KineticCase{50, -300, {5, 0}, false},
                                         KineticCase{62, 1800, {-5, 0}, false}));

}  // namespace
}  // namespace stagetest
