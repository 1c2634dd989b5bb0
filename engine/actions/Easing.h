// Eased actions: the inner action's progress is bent by a curve (standard Penner easing).
#pragma once

#include "engine/actions/Action.h"

namespace engine {

namespace easing {
float elasticIn(float t, float period);
float elasticOut(float t, float period);
float bounceOut(float t);
}  // namespace easing

// Drives an inner action with eased progress; the duration is the inner action's.
class ActionEase : public ActionInterval {
public:
    ActionInterval* getInnerAction() const { return inner_.get(); }
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

protected:
    bool initWithAction(ActionInterval* action);
    virtual float ease(float t) const = 0;

private:
    RefPtr<ActionInterval> inner_;
};

class EaseElasticIn : public ActionEase {
public:
    static EaseElasticIn* create(ActionInterval* action, float period = 0.3f);
    bool init(ActionInterval* action, float period);

protected:
    float ease(float t) const override { return easing::elasticIn(t, period_); }

private:
    float period_ = 0.3f;
};

class EaseElasticOut : public ActionEase {
public:
    static EaseElasticOut* create(ActionInterval* action, float period = 0.3f);
    bool init(ActionInterval* action, float period);

protected:
    float ease(float t) const override { return easing::elasticOut(t, period_); }

private:
    float period_ = 0.3f;
};

class EaseBounceOut : public ActionEase {
public:
    static EaseBounceOut* create(ActionInterval* action);
    bool init(ActionInterval* action) { return initWithAction(action); }

protected:
    float ease(float t) const override { return easing::bounceOut(t); }
};

}  // namespace engine
