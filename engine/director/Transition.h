// Scene changes that take a while. A transition is passed to Director::replaceScene; while it
// runs it is the running scene and no input is delivered. When it starts, the outgoing scene
// leaves the running state and the incoming one enters; when its time is up, the incoming scene
// becomes the running scene (between frames, like any scene change).
#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Scene.h"

namespace engine {

class Transition : public Scene {
public:
    Scene* getIncomingScene() const { return incoming_.get(); }
    Scene* getOutgoingScene() const { return outgoing_.get(); }
    float getDuration() const { return duration_; }
    float getElapsed() const { return elapsed_; }

    void onEnter() override;

    // For the director: the scene on screen when the transition was asked for.
    void setOutgoingScene(Scene* outgoing) { outgoing_ = outgoing; }
    // For the director: stops the transition, cleans up the outgoing scene and hands over the
    // incoming one, which keeps running.
    RefPtr<Scene> finish();

protected:
    bool initWithDuration(float duration, Scene* incoming);

private:
    RefPtr<Scene> incoming_;
    RefPtr<Scene> outgoing_;
    float duration_ = 0.0f;
    float elapsed_ = 0.0f;
};

// Darkens the outgoing scene to the colour for the first half, brightens the incoming one for
// the second half.
class TransitionFade : public Transition {
public:
    static TransitionFade* create(float duration, Scene* incoming, Color3B color = {0, 0, 0});
    using Transition::init;  // an overload, not a replacement of the plain init()
    bool init(float duration, Scene* incoming, Color3B color);

    // How much of the colour covers the screen now (0..1).
    float getCoverage() const;

    void visit(Renderer& renderer, const AffineTransform& parentTransform, float parentOpacity) override;

private:
    Color3B color_;
};

}  // namespace engine
