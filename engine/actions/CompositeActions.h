// Actions built from other actions: one after another, a call at a moment, forever.
#pragma once

#include "engine/actions/Action.h"

#include <functional>
#include <initializer_list>
#include <vector>

namespace engine {

// Runs its actions one after the other; the duration is their sum.
class Sequence : public ActionInterval {
public:
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    bool init(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<float> ends_;  // when each action ends, from the start of the sequence
    std::size_t current_ = 0;
    bool currentStarted_ = false;
};

// Calls a function once, when it is reached.
class CallFunc : public FiniteTimeAction {
public:
    static CallFunc* create(std::function<void()> function);
    bool init(std::function<void()> function);

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void update(float t) override;
    bool isDone() const override { return called_; }

private:
    std::function<void()> function_;
    bool called_ = false;
};

// Starts its action again each time it ends; never done.
class RepeatForever : public Action {
public:
    static RepeatForever* create(ActionInterval* action);
    bool init(ActionInterval* action);
    ActionInterval* getInnerAction() const { return inner_.get(); }

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    void stop() override;

private:
    RefPtr<ActionInterval> inner_;
};

}  // namespace engine
