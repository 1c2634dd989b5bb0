/*
 * Checks how a node's anchor, position, scale and rotation turn into an affine transform, and the
 * boxes and point conversions that follow from it. A table of node settings goes through
 * getBoundingBox with a small tolerance, two tests compare transforms and boxes for exact float
 * equality, and the last one composes a parent with a child and inverts the result. The nodes
 * belong to the release pool, which the fixture drains after each test.
 */
#include "engine/director/Director.h"
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

class NodeGeometry : public ::testing::Test {
protected:
    void TearDown() override { ReleasePool::current().drain(); }
};

struct BoxCase {
    const char* label;
    Size content;
    Vec2 anchor;
    Vec2 position;
    float scaleX, scaleY;
    float rotation;
    // Lowest x and y, then width and height, in the parent's space with y pointing up.
    Rect expected;
};

TEST_F(NodeGeometry, BoundingBoxIsTheTransformedContentRectInTheParentsSpace) {
    // The box starts at the position minus the anchor's share of the scaled size. For "separate
    // scales" the size is 200 x 25, so the corner is 0 - 0.5 * 200 = -100 and 0 - 0.5 * 25 =
    // -12.5. "scaled and turned" is 80 x 20 before the turn and 20 x 80 after it, centred on (50,
    // 50).
    const BoxCase cases[] = {
        {"plain", {100, 50}, {0, 0}, {10, 20}, 1, 1, 0, {10, 20, 100, 50}},
        {"centred anchor", {100, 50}, {0.5f, 0.5f}, {100, 100}, 1, 1, 0, {50, 75, 100, 50}},
        {"separate scales", {100, 50}, {0.5f, 0.5f}, {0, 0}, 2, 0.5f, 0, {-100, -12.5f, 200, 25}},
        {"picture scale 0.2", {1440, 2560}, {0.5f, 0.5f}, {144, 256}, 0.2f, 0.2f, 0, {0, 0, 288, 512}},
        {"quarter turn about the centre", {100, 50}, {0.5f, 0.5f}, {0, 0}, 1, 1, 90, {-25, -50, 50, 100}},
        // Clockwise: the right edge swings down below the anchor.
        {"quarter turn about the corner", {100, 50}, {0, 0}, {0, 0}, 1, 1, 90, {0, -100, 50, 100}},
        {"counter-clockwise", {100, 50}, {0, 0}, {0, 0}, 1, 1, -90, {-50, 0, 50, 100}},
        {"eighth turn", {100, 100}, {0.5f, 0.5f}, {0, 0}, 1, 1, 45, {-70.7107f, -70.7107f, 141.421f, 141.421f}},
        {"mirrored", {100, 50}, {0, 0}, {0, 0}, -1, 1, 0, {-100, 0, 100, 50}},
        {"scaled and turned", {40, 20}, {0.5f, 0.5f}, {50, 50}, 2, 1, 90, {40, 10, 20, 80}},
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.label);
        Node* node = Node::create();
        node->setContentSize(c.content);
        node->setAnchorPoint(c.anchor);
        node->setPosition(c.position);
        node->setScale(c.scaleX, c.scaleY);
        node->setRotation(c.rotation);
        Rect box = node->getBoundingBox();
        // Cosines and sines of right angles are not exact in float, so the turned cases need a
        // tolerance.
        EXPECT_NEAR(box.minX(), c.expected.minX(), 1e-3);
        EXPECT_NEAR(box.minY(), c.expected.minY(), 1e-3);
        EXPECT_NEAR(box.size.width, c.expected.size.width, 1e-3);
        EXPECT_NEAR(box.size.height, c.expected.size.height, 1e-3);
    }
}

TEST_F(NodeGeometry, TurnedTransformIsCosineAndSineToTheBitUprightOrNot) {
    // Upright nodes (at +0 or -0 degrees) skip the cosine and sine: the transform must still be
    // the one they give, zero signs and all, and so must a turned node's.
    for (const float degrees : {0.0f, -0.0f, 90.0f, -37.5f, 180.0f}) {
        SCOPED_TRACE(degrees);
        Node* node = Node::create();
        node->setContentSize({40, 20});
        node->setAnchorPoint({0.25f, 0.5f});
        node->setScale(-2.0f, 3.0f);
        node->setPosition(7.5f, -1.25f);
        node->setRotation(degrees);
        const float radians = degrees * 3.14159265358979323846f / 180.0f;
        const float cosine = std::cos(radians);
        const float sine = std::sin(radians);
        const AffineTransform t = node->getNodeToParentTransform();
        // Positive degrees turn clockwise, hence the minus in b: at 90 degrees the x axis points
        // down. At -0 degrees b is -(-0) * -2 = -0, a sign that a shortcut for upright nodes must
        // keep.
        const float expected[] = {cosine * -2.0f, -sine * -2.0f, sine * 3.0f, cosine * 3.0f};
        const float got[] = {t.a, t.b, t.c, t.d};
        for (int i = 0; i < 4; ++i) {
            // EXPECT_EQ takes +0 and -0 as equal, so the sign bit needs a check of its own.
            EXPECT_EQ(std::signbit(got[i]), std::signbit(expected[i])) << i;
            EXPECT_EQ(got[i], expected[i]) << i;
        }
    }
}

TEST(AffineBox, ContentBoxHasTheValuesOfTheTransformedRectangle) {
    // Unturned (mirrored, squashed, moved, at -0 degrees) and turned transforms alike.
    const AffineTransform transforms[] = {
        {},
        {-2.0f, 0.0f, -0.0f, 3.0f, 7.5f, -1.25f},
        {0.2f, -0.0f, 0.0f, -0.35f, 101.3f, 491.7f},
        {0.8660254f, 0.5f, -0.5f, 0.8660254f, -3.0f, 4.0f},
        {0.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f},
    };
    for (const AffineTransform& t : transforms) {
        for (const Size size : {Size(40, 20), Size(0, 0), Size(1e-3f, 7e4f)}) {
            SCOPED_TRACE(testing::Message() << t.a << " " << t.b << " " << size.width);
            const Rect expected = t.applyToRect(Rect(0, 0, size.width, size.height));
            const Rect box = t.boxOfContent(size);
            // Both ways must round alike, since the comparison has no tolerance; only the sign of
            // a zero may differ.
            EXPECT_EQ(box.minX(), expected.minX());
            EXPECT_EQ(box.minY(), expected.minY());
            EXPECT_EQ(box.size.width, expected.size.width);
            EXPECT_EQ(box.size.height, expected.size.height);
        }
    }
}

TEST_F(NodeGeometry, WorldConversionsComposeParentsAndInvert) {
    Node* parent = Node::create();
    parent->setPosition(100, 0);
    parent->setScale(2.0f);
    Node* child = Node::create();
    child->setPosition(10, 10);
    parent->addChild(child);
    // The child's origin (10, 10) is doubled by the parent's scale and then moved by 100 in x:
    // (120, 20).
    Vec2 world = child->convertToWorldSpace({0, 0});
    EXPECT_FLOAT_EQ(world.x, 120);
    EXPECT_FLOAT_EQ(world.y, 20);

    parent->setRotation(90);  // clockwise: the child's +x now points down
    // (10, 0) is scaled to (20, 0), turned clockwise to (0, -20) and moved to (100, -20).
    Vec2 turned = parent->convertToWorldSpace({10, 0});
    EXPECT_NEAR(turned.x, 100, 1e-4);
    EXPECT_NEAR(turned.y, -20, 1e-4);

    Vec2 back = child->convertToNodeSpace(child->convertToWorldSpace({3, 4}));
    EXPECT_NEAR(back.x, 3, 1e-4);
    EXPECT_NEAR(back.y, 4, 1e-4);
}

}  // namespace
