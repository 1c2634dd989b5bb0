/*
 * Runs a scene change over time by holding both scenes inside a third. onEnter() stops the
 * outgoing scene, starts the incoming one and counts time on a timer; once the duration is reached
 * it tells the director, which calls finish() to take the incoming scene out. Until then
 * TransitionFade::visit() draws one of the two, chosen by elapsed time, and lays the colour over
 * it.
 */
#include "engine/director/Transition.h"

#include "engine/director/Director.h"
#include "engine/platform/Renderer.h"

#include <algorithm>

namespace engine {
namespace {
const std::string kTransitionTimer = "transition";

// Hands every picture a scene would draw to the renderer to ready, drawing nothing.
class PicturePreparer : public Renderer {
public:
    explicit PicturePreparer(Renderer& target) : target_(target) {}
    void beginFrame() override {}
    void drawPicture(const std::string& path, const Rect&, const AffineTransform&, Color3B, float) override {
        target_.preparePicture(path);
    }
    void fillRect(const Rect&, const AffineTransform&, Color4B, float) override {}
    void endFrame() override {}

private:
    Renderer& target_;
};
}  // namespace

// Without an incoming scene this fails and create() returns nullptr. A negative duration becomes
// 0, which ends the transition at the timer's first call.
bool Transition::initWithDuration(float duration, Scene* incoming) {
    if (!incoming || !Scene::init()) return false;
    incoming_ = incoming;
    duration_ = std::max(0.0f, duration);
    return true;
}

void Transition::onEnter() {
    Scene::onEnter();
    if (outgoing_ && outgoing_->isRunning()) outgoing_->onExit();
    if (!incoming_->isRunning()) incoming_->onEnter();
    elapsed_ = 0.0f;
    schedule(
        [this](float dt) {
            elapsed_ += dt;
            if (elapsed_ >= duration_) {
                unschedule(kTransitionTimer);
                Director::getInstance().finishTransition();
            }
        },
        kTransitionTimer);
}

RefPtr<Scene> Transition::finish() {
    if (isRunning()) Node::onExit();
    Node::cleanup();
    if (outgoing_) outgoing_->cleanup();
    outgoing_ = RefPtr<Scene>();
    // The move leaves incoming_ empty, so a fade waiting in the release pool no longer holds the
    // scene.
    return std::move(incoming_);
}

TransitionFade* TransitionFade::create(float duration, Scene* incoming, Color3B color) {
    return makeAutoreleased<TransitionFade>(duration, incoming, color);
}

bool TransitionFade::init(float duration, Scene* incoming, Color3B color) {
    color_ = color;
    return initWithDuration(duration, incoming);
}

// Rises to 1 at the midpoint and falls again: with a duration of 1 s, 0.25 s gives 0.5, 0.5 s
// gives 1 and 0.75 s gives 0.5. Time past the end is clamped, or the result would go negative.
float TransitionFade::getCoverage() const {
    float half = getDuration() / 2.0f;
    if (half <= 0.0f) return 0.0f;
    float elapsed = std::min(getElapsed(), getDuration());
    return elapsed < half ? elapsed / half : 1.0f - (elapsed - half) / half;
}

void TransitionFade::visit(Renderer& renderer, const AffineTransform& parentTransform, float parentOpacity) {
    // Uses the same midpoint as getCoverage(), so the scenes swap while the colour covers fully.
    const bool firstHalf = getElapsed() < getDuration() / 2.0f;
    Scene* shown = firstHalf ? getOutgoingScene() : getIncomingScene();
    if (shown) shown->visit(renderer, parentTransform, parentOpacity);
    // While the old scene darkens, the new one's pictures get ready for the second half.
    if (firstHalf && getIncomingScene() && renderer.preparesPictures()) {
        PicturePreparer preparer(renderer);
        getIncomingScene()->visit(preparer, parentTransform, parentOpacity);
    }
    Size size = getContentSize();
    renderer.fillRect(Rect(0, 0, size.width, size.height), parentTransform, Color4B{color_.r, color_.g, color_.b, 255},
                      getCoverage() * parentOpacity);
}

}  // namespace engine
