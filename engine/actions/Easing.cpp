/*
 * Provides elastic and bounce curves and the actions that apply them. ActionEase keeps its own
 * clock, with the inner action's duration, and passes the curved progress to the inner update(),
 * while each subclass supplies the curve.
 */
#include "engine/actions/Easing.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace easing {

float elasticIn(float t, float period) {
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    // A quarter-period shift puts the sine at an extreme at the end: at t = 1, u is 0 and the
    // result is -sin(-π/2) = 1.
    float s = period / 4.0f;
    float u = t - 1.0f;
    return -std::pow(2.0f, 10.0f * u) * std::sin((u - s) * 2.0f * std::numbers::pi_v<float> / period);
}

float elasticOut(float t, float period) {
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    float s = period / 4.0f;
    return std::pow(2.0f, -10.0f * t) * std::sin((t - s) * 2.0f * std::numbers::pi_v<float> / period) + 1.0f;
}

float bounceOut(float t) {
    // This is 2.75 squared, so the first arc reaches 1 at t = 1/2.75. The later arcs dip to 0.75,
    // 0.9375 and 0.984375 and meet at 1.
    constexpr float k = 7.5625f;
    if (t < 1.0f / 2.75f) return k * t * t;
    if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return k * t * t + 0.984375f;
}

}  // namespace easing

bool ActionEase::initWithAction(ActionInterval* action) {
    if (!action) return false;
    inner_ = action;
    return initWithDuration(action->getDuration());
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

// The inner step() is bypassed, so the inner elapsed time does not advance. Elastic curves can
// pass values outside 0..1.
void ActionEase::update(float t) { inner_->update(ease(t)); }

void ActionEase::stop() {
    inner_->stop();
    ActionInterval::stop();
}

EaseElasticIn* EaseElasticIn::create(ActionInterval* action, float period) {
    return makeAutoreleased<EaseElasticIn>(action, period);
}

bool EaseElasticIn::init(ActionInterval* action, float period) {
    // The curve divides by the period, so zero or less falls back to 0.3.
    period_ = period > 0.0f ? period : 0.3f;
    return initWithAction(action);
}

EaseElasticOut* EaseElasticOut::create(ActionInterval* action, float period) {
    return makeAutoreleased<EaseElasticOut>(action, period);
}

bool EaseElasticOut::init(ActionInterval* action, float period) {
    period_ = period > 0.0f ? period : 0.3f;
    return initWithAction(action);
}

EaseBounceOut* EaseBounceOut::create(ActionInterval* action) { return makeAutoreleased<EaseBounceOut>(action); }

}  // namespace engine
