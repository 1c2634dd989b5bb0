// The launch impulse, the arrow's turn and the charge at chosen drags.
#include <gtest/gtest.h>

#include <cmath>

#include "game/play/ShotMath.h"

namespace {

constexpr float kArrowHeight = 30.0f;  // the drawn arrow, window units
const engine::Vec2 kBall{144.0f, 30.0f};

// The charge of a straight drag of s whole units: P = 3 s^1.9 / (156 L), limited to 3..30.
double expectedPower(double s) { return std::clamp(3.0 * std::pow(s, 1.9) / (156.0 * kArrowHeight), 3.0, 30.0); }

}  // namespace

TEST(LaunchImpulse, StraightUpGivesRootOfTheCharge) {
    // Short drags sit on the lower limit, long ones on the upper, the middle grows with s^1.9.
    for (float s : {2.0f, 40.0f, 120.0f, 200.0f, 300.0f, 480.0f}) {
        SCOPED_TRACE(s);
        auto impulse = shot::launchImpulse(kBall, {kBall.x, kBall.y + s}, kArrowHeight);
        ASSERT_TRUE(impulse.has_value());
        EXPECT_FLOAT_EQ(impulse->x, 0.0f);
        EXPECT_NEAR(impulse->y, std::sqrt(expectedPower(s)), 1e-4);
    }
    EXPECT_LT(expectedPower(120), 30.0);  // the table above does cover the middle range
    EXPECT_GT(expectedPower(120), 3.0);
}

TEST(LaunchImpulse, FingerBelowTheBallLaunchesLevel) {
    auto right = shot::launchImpulse(kBall, {kBall.x + 100, kBall.y - 25}, kArrowHeight);
    auto left = shot::launchImpulse(kBall, {kBall.x - 100, kBall.y - 1}, kArrowHeight);
    ASSERT_TRUE(right && left);
    EXPECT_FLOAT_EQ(right->y, 0.0f);
    EXPECT_NEAR(right->x, std::sqrt(expectedPower(100)), 1e-4);
    EXPECT_FLOAT_EQ(left->y, 0.0f);
    EXPECT_NEAR(left->x, -std::sqrt(expectedPower(100)), 1e-4);
}

TEST(LaunchImpulse, PointsAlongTheDragAtItsCharge) {
    auto impulse = shot::launchImpulse(kBall, {kBall.x + 60, kBall.y + 80}, kArrowHeight);
    ASSERT_TRUE(impulse);
    EXPECT_NEAR(impulse->x / impulse->y, 60.0 / 80.0, 1e-5);
    // P from the whole components: 3 sqrt(60^3.8 + 80^3.8) / (156 L).
    const double power = std::clamp(3.0 * std::sqrt(std::pow(60, 3.8) + std::pow(80, 3.8)) / (156.0 * kArrowHeight), 3.0, 30.0);
    EXPECT_NEAR(std::hypot(impulse->x, impulse->y), std::sqrt(power), 1e-4);
}

TEST(LaunchImpulse, NoDirectionGivesNoLaunch) {
    // Within a unit of the centre the whole distances are 0: nothing that could reach Box2D.
    EXPECT_FALSE(shot::launchImpulse(kBall, kBall, kArrowHeight));
    EXPECT_FALSE(shot::launchImpulse(kBall, {kBall.x + 0.9f, kBall.y + 0.9f}, kArrowHeight));
    EXPECT_FALSE(shot::launchImpulse(kBall, {kBall.x - 0.5f, kBall.y - 40.0f}, kArrowHeight));
    EXPECT_TRUE(shot::launchImpulse(kBall, {kBall.x + 1.0f, kBall.y}, kArrowHeight));
}

TEST(ArrowRotation, TurnsTowardsTheFingerAndStaysUprightOnTheBall) {
    struct Case { engine::Vec2 finger; float degrees; };
    const float level = static_cast<float>(std::acos(0.0) * 180.0 / 3.14);  // 90.0457: 3.14, not pi
    const Case cases[] = {
        {{kBall.x, kBall.y + 50}, 0.0f},
        {{kBall.x + 50, kBall.y + 50}, static_cast<float>(std::acos(50 / std::sqrt(5000.0)) * 180.0 / 3.14)},
        {{kBall.x + 50, kBall.y}, level},
        {{kBall.x + 50, kBall.y - 30}, level},   // below: level
        {{kBall.x - 50, kBall.y - 30}, -level},
        {kBall, 0.0f},                           // right on the ball: no direction, upright
        {{kBall.x, kBall.y - 10}, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.finger.x << "," << c.finger.y);
        const float r = shot::arrowRotation(kBall, c.finger);
        ASSERT_FALSE(std::isnan(r));
        EXPECT_NEAR(r, c.degrees, 1e-4);
    }
}

TEST(ChargeFactor, GrowsFromOneToThreeArrowLengths) {
    EXPECT_FLOAT_EQ(shot::chargeFactor(kBall, kBall, kArrowHeight), 1.0f);
    EXPECT_FLOAT_EQ(shot::chargeFactor(kBall, {kBall.x, kBall.y + 89}, kArrowHeight), 1.0f);
    EXPECT_FLOAT_EQ(shot::chargeFactor(kBall, {kBall.x, kBall.y + 135}, kArrowHeight), 1.5f);
    EXPECT_FLOAT_EQ(shot::chargeFactor(kBall, {kBall.x + 300, kBall.y + 400}, kArrowHeight), 3.0f);
}

TEST(RowSlots, RunFromTheTruncatedFirstSlotBelowTheEnd) {
    struct Case { float first, end; std::vector<float> offsets; };
    const Case cases[] = {
        {0, 5, {0, 1, 2, 3, 4}},
        {5, 9, {0, 1, 2, 3}},
        {3, 3, {}},
        {4, 2, {}},
        {0.5f, 2, {-0.5f, 0.5f}},
        {2, 3.5f, {0, 1}},
    };
    for (const Case& c : cases) {
        std::vector<float> seen;
        shot::forEachSlot(c.first, c.end, [&](float k) { seen.push_back(k); });
        EXPECT_EQ(seen, c.offsets) << c.first << ".." << c.end;
    }
}

TEST(DesignToWindow, MeasuresDesignYDownFromTheTop) {
    const engine::Size window{288, 512};
    const engine::Vec2 p = shot::designToWindow(720, 920, window);
    EXPECT_FLOAT_EQ(p.x, 144.0f);
    EXPECT_FLOAT_EQ(p.y, 328.0f);
    // The edges come out as 0, not as a division by zero's NaN.
    const engine::Vec2 corner = shot::designToWindow(0, 2560, window);
    EXPECT_FLOAT_EQ(corner.x, 0.0f);
    EXPECT_FLOAT_EQ(corner.y, 0.0f);
}

TEST(FarDrag, AFingerIsLeftWhereItIsExactlyWhileWithinTheDiagonal) {
    // Every finger of a grid over the screen and well past it, from a ball at the bottom and from
    // one in a corner: left alone exactly when its distance is within the diagonal.
    const engine::Size window{288, 512};
    const double diagonal = std::hypot(288.0, 512.0);
    for (const engine::Vec2 ball : {kBall, engine::Vec2{1.5f, 511.25f}}) {
        for (float x = -700.0f; x <= 1000.0f; x += 3.7f) {
            for (float y = -700.0f; y <= 1200.0f; y += 4.3f) {
                const engine::Vec2 finger{x, y};
                const bool within = !(std::hypot(double{x} - ball.x, double{y} - ball.y) > diagonal);
                ASSERT_EQ(shot::clampDrag(ball, finger, window) == finger, within) << x << ", " << y;
            }
        }
    }
}

TEST(ShotLibm, PowOfAWholeDistanceSquaredIsItsProduct) {
    // The launch squares whole distances by multiplying, as pow did: the same to the bit only
    // while pow is within an ulp, which this checks on this machine's libm.
    for (double n = 0; n < 70000; n += 1) ASSERT_EQ(std::pow(n, 2.0), n * n) << n;
    for (double n = 70000; n < 0x1p26; n = std::floor(n * 1.37) + 1) ASSERT_EQ(std::pow(n, 2.0), n * n) << n;
}

TEST(FarDrag, PulledInToTheDiagonalAndLaunchesAsTheEdgeOfThatLine) {
    const engine::Size window{288, 512};
    const double diagonal = std::hypot(288.0, 512.0);
    // On the screen nothing changes; beyond it the finger comes in along its own line.
    EXPECT_EQ(shot::clampDrag(kBall, {280, 500}, window), engine::Vec2(280, 500));
    struct Case { engine::Vec2 finger; };
    for (const Case c : {Case{{144.0f + 50000.0f, 30.0f + 50000.0f}}, Case{{-3e9f, 4e9f}}, Case{{1e30f, 30.0f}}}) {
        SCOPED_TRACE(c.finger.x);
        const engine::Vec2 in = shot::clampDrag(kBall, c.finger, window);
        EXPECT_NEAR(std::hypot(in.x - kBall.x, in.y - kBall.y), diagonal, 1e-3);
        const double along = std::atan2(c.finger.y - kBall.y, c.finger.x - kBall.x);
        EXPECT_NEAR(std::atan2(in.y - kBall.y, in.x - kBall.x), along, 1e-6);
        const auto impulse = shot::launchImpulse(kBall, in, kArrowHeight);
        ASSERT_TRUE(impulse);
        EXPECT_TRUE(std::isfinite(impulse->x) && std::isfinite(impulse->y));
        EXPECT_FLOAT_EQ(shot::chargeFactor(kBall, in, kArrowHeight), 3.0f);
    }
    // Unclamped, the maths alone stay finite where an int square or cast used to overflow.
    for (const engine::Vec2 far : {engine::Vec2{144.0f + 46341.0f, 30.0f}, engine::Vec2{144.0f, 3e9f}}) {
        const auto impulse = shot::launchImpulse(kBall, far, kArrowHeight);
        ASSERT_TRUE(impulse);
        EXPECT_TRUE(std::isfinite(impulse->x) && std::isfinite(impulse->y)) << far.x << " " << far.y;
        EXPECT_GT(impulse->x + impulse->y, 0.0f);
        EXPECT_FLOAT_EQ(shot::chargeFactor(kBall, far, kArrowHeight), 3.0f);
    }
}
