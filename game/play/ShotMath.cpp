#include "game/play/ShotMath.h"

#include "game/display/DesignCanvas.h"

#include <algorithm>
#include <cmath>

namespace shot {

namespace {

// A finger below the ball aims level.
engine::Vec2 liftToBall(engine::Vec2 ball, engine::Vec2 finger) {
    if (finger.y <= ball.y) finger.y = ball.y;
    return finger;
}

// The whole units of a distance, kept in double: a square of it cannot overflow, nor can a far
// finger's truncation.
double wholeDistance(float d) { return std::trunc(std::fabs(static_cast<double>(d))); }

// pow(n, 2.0) of a whole distance, without pow's cost where the product is exact: pow is within an
// ulp of the true square, so it gives that square whenever a double holds it.
double square(double whole) { return whole < 0x1p26 ? whole * whole : std::pow(whole, 2.0); }

}  // namespace

engine::Vec2 clampDrag(engine::Vec2 ball, engine::Vec2 finger, engine::Size window) {
    const double dx = static_cast<double>(finger.x) - ball.x;
    const double dy = static_cast<double>(finger.y) - ball.y;
    // Most drags stay on the screen, and the two hypots below are a good part of an aim's frame.
    // A drag is no longer than |dx| + |dy|, and the diagonal is longer than the longer side, so a
    // drag whose |dx| + |dy| is within that side is on the screen: the answer below is the same.
    if (std::fabs(dx) + std::fabs(dy) <= std::max(window.width, window.height)) return finger;
    const double diagonal = std::hypot(static_cast<double>(window.width), static_cast<double>(window.height));
    const double length = std::hypot(dx, dy);
    if (!(length > diagonal)) return finger;
    const double k = diagonal / length;
    return {static_cast<float>(ball.x + dx * k), static_cast<float>(ball.y + dy * k)};
}

engine::Vec2 designToWindow(float xd, float yd, engine::Size window) {
    return {window.width / (DesignCanvas::kWidth / xd),
            window.height / (DesignCanvas::kHeight / (DesignCanvas::kHeight - yd))};
}

float arrowRotation(engine::Vec2 ball, engine::Vec2 finger) {
    const float side = (finger.x - ball.x <= 0.0f) ? -1.0f : 1.0f;
    finger = liftToBall(ball, finger);
    const double ix = wholeDistance(finger.x - ball.x);
    const float rise = finger.y - ball.y;
    const float d = static_cast<float>(std::sqrt(ix * ix + static_cast<double>(rise) * rise));
    // A finger right on the ball gives no direction: keep the arrow upright.
    if (d == 0.0f) return 0.0f;
    // The game's arc uses 3.14, not pi; the arrow's look was tuned with it.
    const float angle = static_cast<float>(std::acos(rise / d) * 180.0 / 3.14);
    return side * angle;
}

float chargeFactor(engine::Vec2 ball, engine::Vec2 finger, float arrowHeightInWindow) {
    finger = liftToBall(ball, finger);
    const double ix = wholeDistance(finger.x - ball.x);
    const double iy = wholeDistance(finger.y - ball.y);
    const float p = std::sqrt(static_cast<float>(ix * ix + iy * iy)) / (arrowHeightInWindow * 3.0f);
    return std::clamp(p, 1.0f, 3.0f);
}

std::optional<engine::Vec2> launchImpulse(engine::Vec2 ball, engine::Vec2 finger,
                                          float arrowHeightInWindow) {
    finger = liftToBall(ball, finger);
    const float dx = finger.x - ball.x;
    const float dy = finger.y - ball.y;
    const double ix = wholeDistance(dx);
    const double iy = wholeDistance(dy);
    const float sq = static_cast<float>(square(ix)) + static_cast<float>(square(iy));
    // Within a unit of the ball the drag has no direction; the formula below would be 0/0.
    if (sq == 0.0f) return std::nullopt;
    const float pw = static_cast<float>(std::pow(ix, 3.8)) + static_cast<float>(std::pow(iy, 3.8));
    const float length = arrowHeightInWindow;
    const float k = static_cast<float>(std::sqrt(static_cast<double>(pw)) /
                                       std::sqrt(static_cast<double>(sq)) / 156.0);
    float power = static_cast<float>(std::sqrt(static_cast<double>(sq)) / (length / 3.0f) * k);
    power = std::clamp(power, 3.0f, 30.0f);
    const float q = sq / power;
    const double root = std::sqrt(static_cast<double>(q));
    return engine::Vec2{static_cast<float>(dx / root), static_cast<float>(dy / root)};
}

}  // namespace shot
