/*
 * Carries each frame from queued input to the draining of the release pool. Input, calls from
 * other threads and scene requests are only stored when they arrive; update() takes them up at
 * fixed points, so a timer that asks for a new scene does not have the running one swapped under
 * it. Scene changes meet in applySceneChange(), which first settles a fade that has run its time
 * and then acts on the pending request through enterScene() and leaveRunningScene().
 */
#include "engine/director/Director.h"

#include "engine/director/Transition.h"
#include "engine/platform/Renderer.h"
#include "engine/scene/Scene.h"

namespace engine {

Director& Director::getInstance() {
    // Never destroyed: nodes freed during process exit still reach the scheduler through it.
    static Director* instance = new Director();
    return *instance;
}

Size Director::getWinSize() const { return view_ ? view_->getDesignResolutionSize() : Size(); }

void Director::setView(View* view) { view_ = view; }

void Director::runWithScene(Scene* scene) {
    if (!scene) return;
    // Starting on the spot is only possible when no scene is running or waiting, as there is then
    // nothing to leave.
    if (runningScene_ || nextScene_) {
        replaceScene(scene);
        return;
    }
    enterScene(scene);
}

void Director::replaceScene(Scene* scene) {
    if (!scene || scene == runningScene_.get()) return;
    nextScene_ = scene;
}

// Judged by the type of the running scene, so a fade still waiting in nextScene_ does not count.
bool Director::isInTransition() const {
    return dynamic_cast<Transition*>(runningScene_.get()) != nullptr;
}

void Director::pause() { paused_ = true; }
void Director::resume() { paused_ = false; }

void Director::queueTouch(TouchPhase phase, Vec2 windowPoint) {
    input_.push_back({true, phase, windowPoint, KeyCode::None});
}

void Director::queueKeyReleased(KeyCode code) { input_.push_back({false, TouchPhase::Began, {}, code}); }

void Director::runOnNextFrame(std::function<void()> call) {
    std::lock_guard<std::mutex> lock(callsMutex_);
    calls_.push_back(std::move(call));
    // Raised under the same lock as the push, so runQueuedCalls() cannot clear the flag between
    // the two and strand the call.
    callsQueued_.store(true, std::memory_order_release);
}

void Director::deliverQueuedInput() {
    // Two buffers change places: input_ receives the empty one with its storage, and the filled
    // one becomes the spare afterwards. A handler that queues input pushes into input_, so it
    // cannot invalidate the loop over batch.
    std::vector<QueuedInput> batch = std::move(spareInput_);
    batch.clear();
    batch.swap(input_);  // input queued by a handler waits for the next frame
    for (const QueuedInput& input : batch) {
        if (input.isTouch) {
            eventDispatcher_.dispatchTouch(input.phase, input.point);
        } else {
            eventDispatcher_.dispatchKeyReleased(input.key);
        }
    }
    batch.clear();
    spareInput_ = std::move(batch);
}

void Director::runQueuedCalls() {
    // Most frames have none: no lock taken.
    if (!callsQueued_.load(std::memory_order_acquire)) return;
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(callsMutex_);
        batch.swap(calls_);
        callsQueued_.store(false, std::memory_order_relaxed);
    }
    // Run after the lock is released, so a call that itself uses runOnNextFrame() does not
    // deadlock; what it adds waits for the next frame.
    for (auto& call : batch) call();
}

void Director::update(float dt) {
    // Looked at first: a store here is a locked write, dearer than a read, every frame.
    const std::thread::id self = std::this_thread::get_id();
    if (mainThread_.load() != self) mainThread_.store(self);
    deliverQueuedInput();
    runQueuedCalls();
    // A pause skips only these two: scene changes still apply, and the frame count and total time
    // keep growing.
    if (!paused_) {
        scheduler_.update(dt);
        actionManager_.update(dt);
    }
    applySceneChange();
    ++frameCount_;
    totalTime_ += dt;
}

void Director::draw() {
    if (renderer_ && runningScene_) {
        renderer_->beginFrame();
        runningScene_->visit(*renderer_, AffineTransform::identity(), 1.0f);
        renderer_->endFrame();
    }
}

void Director::mainLoop(float dt) {
    update(dt);
    draw();
    ReleasePool::current().drain();
}

void Director::stepFrame(float dt) {
    update(dt);
    ReleasePool::current().drain();
}

void Director::drawFrame() {
    draw();
    ReleasePool::current().drain();
}

// Only raises a flag, because the fade calls this from its own timer callback and must not be
// cleaned up while that runs. applySceneChange() acts on it.
void Director::finishTransition() { transitionFinished_ = true; }

void Director::enterScene(Scene* scene) {
    // Set before onEnter(), so code run from there already sees this scene as the running one.
    runningScene_ = scene;
    if (dynamic_cast<Transition*>(scene)) eventDispatcher_.setEnabled(false);
    scene->onEnter();
}

void Director::leaveRunningScene() {
    RefPtr<Scene> old = std::move(runningScene_);
    if (!old) return;
    if (auto* transition = dynamic_cast<Transition*>(old.get())) {
        // A fade cut short: its incoming scene is the one being left.
        RefPtr<Scene> incoming = transition->finish();
        eventDispatcher_.setEnabled(true);
        // autorelease() gives a reference away, so retain() first makes one for the pool. If only
        // this RefPtr holds the fade, its count goes 1, 2, then back to 1 until the drain.
        old->retain();
        old->autorelease();
        old = incoming;
    }
    if (old->isRunning()) old->onExit();
    old->cleanup();
    // The pool frees it after the frame, like a removed node.
    old->retain();
    old->autorelease();
}

void Director::applySceneChange() {
    // Settled before the pending request: if both fall in one frame, the request replaces the
    // incoming scene, not the fade. That scene gets no onEnter() here because the fade's onEnter()
    // already started it.
    if (transitionFinished_) {
        transitionFinished_ = false;
        if (auto* transition = dynamic_cast<Transition*>(runningScene_.get())) {
            RefPtr<Scene> incoming = transition->finish();
            eventDispatcher_.setEnabled(true);
            transition->retain();
            transition->autorelease();
            runningScene_ = incoming;
        }
    }
    if (!nextScene_) return;
    RefPtr<Scene> next = std::move(nextScene_);
    if (auto* transition = dynamic_cast<Transition*>(next.get())) {
        RefPtr<Scene> outgoing = std::move(runningScene_);
        if (auto* fading = dynamic_cast<Transition*>(outgoing.get())) {
            // A fade into a fade: the scene the first one was bringing in is the one left.
            fading->retain();
            fading->autorelease();
            outgoing = fading->finish();
        }
        // The outgoing scene is not cleaned up yet, since the new fade still draws it; that fade's
        // finish() does it.
        transition->setOutgoingScene(outgoing.get());
        enterScene(next.get());  // the fade's onEnter takes the outgoing scene out of the running state
        return;
    }
    leaveRunningScene();
    enterScene(next.get());
}

void Director::reset() {
    nextScene_ = RefPtr<Scene>();
    leaveRunningScene();
    transitionFinished_ = false;
    scheduler_.unscheduleAll();
    actionManager_.removeAllActions();
    eventDispatcher_.removeAllEventListeners();
    eventDispatcher_.setEnabled(true);
    input_.clear();
    {
        std::lock_guard<std::mutex> lock(callsMutex_);
        calls_.clear();
        callsQueued_.store(false, std::memory_order_relaxed);
    }
    view_ = RefPtr<View>();
    renderer_ = nullptr;
    displayStats_ = false;
    animationInterval_ = 1.0 / 60.0;
    paused_ = false;
    animating_ = true;
    endRequested_ = false;
    frameCount_ = 0;
    totalTime_ = 0.0;
    // Comes last so that the pool also lets go of the scene leaveRunningScene() has just handed to
    // it.
    ReleasePool::current().drain();
}

}  // namespace engine
