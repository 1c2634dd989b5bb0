/*
 * Holds the target and the clock of timed actions: starting sets the node and zeroes the time, and
 * each step passes progress to update().
 */
#include "engine/actions/Action.h"

#include <algorithm>

namespace engine {

void Action::startWithTarget(Node* target) { target_ = target; }

void Action::stop() { target_ = nullptr; }

bool ActionInterval::initWithDuration(float duration) {
    duration_ = std::max(0.0f, duration);
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0.0;
}

void ActionInterval::step(float dt) {
    elapsed_ += dt;
    // With a 2 s duration, 0.5 s elapsed gives 0.25; a zero duration skips the division.
    update(duration_ > 0.0f ? static_cast<float>(std::min(1.0, elapsed_ / duration_)) : 1.0f);
}

bool ActionInterval::isDone() const { return elapsed_ >= static_cast<double>(duration_); }

}  // namespace engine
