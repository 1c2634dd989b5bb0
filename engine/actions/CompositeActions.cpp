/*
 * Builds actions out of other actions. Sequence turns its own progress into a time and hands the
 * child under way its local progress, finishing each child before starting the next. CallFunc
 * fires once per start, and RepeatForever restarts its inner action whenever that is done. A
 * cleared target_ is how they notice they were stopped from inside a child.
 */
#include "engine/actions/CompositeActions.h"

namespace engine {

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    return makeAutoreleased<Sequence>(actions);
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
    float end = 0.0f;
    for (FiniteTimeAction* action : actions) {
        if (!action) continue;
        end += action->getDuration();
        actions_.emplace_back(action);
        // Running totals: durations 1, 0 and 2 give ends 1, 1 and 3.
        ends_.push_back(end);
    }
    return initWithDuration(end);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::update(float t) {
    const float time = t * getDuration();
    while (current_ < actions_.size() && target_) {
        FiniteTimeAction* action = actions_[current_].get();
        if (!currentStarted_) {
            action->startWithTarget(target_);
            currentStarted_ = true;
        }
        // Testing t as well finishes every child at the end, even if rounding leaves time just
        // below the last total.
        if (t >= 1.0f || time >= ends_[current_]) {
            action->update(1.0f);
            action->stop();
            ++current_;
            currentStarted_ = false;
            continue;  // a call-back in there may have stopped this sequence; the loop checks
        }
        // With durations 1 and 2 and t = 0.5, time is 1.5: the first child finishes, and the
        // second, starting at 3 - 2 = 1, gets 0.5 / 2 = 0.25.
        float start = ends_[current_] - action->getDuration();
        action->update((time - start) / action->getDuration());
        break;
    }
}

void Sequence::stop() {
    // Children already passed were stopped in update(), so only the one under way is left.
    if (currentStarted_ && current_ < actions_.size()) actions_[current_]->stop();
    currentStarted_ = false;
    ActionInterval::stop();
}

CallFunc* CallFunc::create(std::function<void()> function) { return makeAutoreleased<CallFunc>(std::move(function)); }

bool CallFunc::init(std::function<void()> function) {
    function_ = std::move(function);
    return true;
}

void CallFunc::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    // Rearmed on each start, so a repeated sequence calls the function every round.
    called_ = false;
}

void CallFunc::step(float) { update(1.0f); }

void CallFunc::update(float) {
    if (called_) return;
    // Set before the call so that a nested update() cannot call the function again.
    called_ = true;
    if (function_) function_();
}

RepeatForever* RepeatForever::create(ActionInterval* action) { return makeAutoreleased<RepeatForever>(action); }

bool RepeatForever::init(ActionInterval* action) {
    if (!action) return false;
    inner_ = action;
    return true;
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::step(float dt) {
    inner_->step(dt);
    if (!target_ || !inner_->isDone()) return;
    // Carry the time past the end into the next round so the rhythm does not drift.
    float over = inner_->getElapsed() - inner_->getDuration();
    // Restarting zeroes the elapsed time, so the excess is read first: a 1 s action at 1.05 s
    // begins its next round at 0.05 s.
    inner_->startWithTarget(target_);
    if (over > 0.0f && inner_->getDuration() > 0.0f) inner_->step(over);
}

void RepeatForever::stop() {
    inner_->stop();
    Action::stop();
}

}  // namespace engine
