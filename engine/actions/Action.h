// Actions change a node over time (move, scale, fade) or at a moment (call back).
// Required for: ActionManager, every animation of the game.
//
// Timing rule: on every step, the first included, the elapsed time grows by dt and the action is
// updated to t = min(1, elapsed / duration); an action is done once elapsed >= duration.
#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
public:
    // Called when the action starts running on a node (records start values).
    virtual void startWithTarget(Node* target);
    virtual void step(float dt) = 0;
    virtual bool isDone() const = 0;
    // Called once when the action leaves its node, done or stopped.
    virtual void stop();
    Node* getTarget() const { return target_; }

protected:
    Action() = default;
    Node* target_ = nullptr;
};

class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    // Sets the action to progress t (0..1); what composite and eased actions drive.
    virtual void update(float t) = 0;

protected:
    float duration_ = 0.0f;
};

class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    float getElapsed() const { return static_cast<float>(elapsed_); }

protected:
    bool initWithDuration(float duration);

private:
    double elapsed_ = 0.0;  // in double, like the scheduler's timers, so a 1 s action ends on frame 60
};

}  // namespace engine
