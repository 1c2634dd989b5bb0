// The director runs the frames: it holds the running scene, the scheduler, the action manager,
// the event dispatcher and the view.
// Required for: every scene (window size, scene changes), every backend (the frame loop).
//
// One frame (mainLoop) is, in order: queued input (touch, key), then queued calls from other
// threads → timers → actions → a pending scene change → draw (when a renderer is set) → drain the
// release pool. A display frame that covers several game frames runs the ones before its last
// as stepFrame (the same without the draw) and draws once (FrameDriver); one that covers none
// only draws (drawFrame). Pausing stops timers and actions; input still arrives. Everything but
// runOnNextFrame and isMainThread is for the main thread only.
#pragma once

#include "engine/actions/ActionManager.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/director/View.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/scheduler/Scheduler.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class Renderer;
class Scene;

class Director {
public:
    static Director& getInstance();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    // The design resolution of the view (exact fit: the whole window); 0 × 0 without a view.
    Size getWinSize() const;
    Size getVisibleSize() const { return getWinSize(); }
    Vec2 getVisibleOrigin() const { return {}; }
    void setView(View* view);
    View* getView() const { return view_.get(); }
    void setDisplayStats(bool show) { displayStats_ = show; }
    bool isDisplayStats() const { return displayStats_; }
    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double getAnimationInterval() const { return animationInterval_; }

    // The first scene starts running at once; later calls act like replaceScene.
    void runWithScene(Scene* scene);
    // Takes effect between frames (after the actions of the current frame). A fade transition
    // may be passed; the last request of a frame wins.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return runningScene_.get(); }
    bool isInTransition() const;

    void pause();
    void resume();
    bool isPaused() const { return paused_; }
    // Backends call mainLoop only while animating.
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    void end() { endRequested_ = true; }
    bool isEndRequested() const { return endRequested_; }

    Scheduler& getScheduler() { return scheduler_; }
    ActionManager& getActionManager() { return actionManager_; }
    EventDispatcher& getEventDispatcher() { return eventDispatcher_; }

    // Input from the backend, delivered at the start of the next frame (window units).
    void queueTouch(TouchPhase phase, Vec2 windowPoint);
    void queueKeyReleased(KeyCode code);
    // Thread-safe: for calls from other threads, run at the start of the next frame.
    void runOnNextFrame(std::function<void()> call);
    // Whether the caller is on the thread that runs the frames (before the first frame: the one
    // that made the director), so a call from elsewhere knows to use runOnNextFrame.
    bool isMainThread() const { return std::this_thread::get_id() == mainThread_.load(); }

    // One game frame, drawn.
    void mainLoop(float dt);
    // One game frame, not drawn: the picture comes after a later game frame.
    void stepFrame(float dt);
    // The picture of the game as it is, no game frame run.
    void drawFrame();
    void setRenderer(Renderer* renderer) { renderer_ = renderer; }
    Renderer* getRenderer() const { return renderer_; }
    // Game frames run (drawn or not).
    std::uint64_t getFrameCount() const { return frameCount_; }
    double getTotalTime() const { return totalTime_; }

    // For tests and the headless runner: drops the scenes, timers, actions, listeners, queued
    // input and calls, the view and the renderer, and drains the release pool.
    void reset();

    // Called by a fade when it has run its time: the incoming scene takes over between frames.
    void finishTransition();

private:
    Director() = default;
    ~Director() = default;

    struct QueuedInput {
        bool isTouch;
        TouchPhase phase;
        Vec2 point;
        KeyCode key;
    };
    void update(float dt);
    void draw();
    void deliverQueuedInput();
    void runQueuedCalls();
    void applySceneChange();
    void enterScene(Scene* scene);
    void leaveRunningScene();

    RefPtr<View> view_;
    RefPtr<Scene> runningScene_;
    RefPtr<Scene> nextScene_;
    bool transitionFinished_ = false;
    Scheduler scheduler_;
    ActionManager actionManager_;
    EventDispatcher eventDispatcher_;
    Renderer* renderer_ = nullptr;

    std::vector<QueuedInput> input_;
    std::vector<QueuedInput> spareInput_;  // the last batch's buffer, so queuing a touch allocates nothing
    std::atomic<std::thread::id> mainThread_{std::this_thread::get_id()};
    std::mutex callsMutex_;
    std::vector<std::function<void()>> calls_;
    std::atomic<bool> callsQueued_{false};  // calls_ may be non-empty

    bool displayStats_ = false;
    double animationInterval_ = 1.0 / 60.0;
    bool paused_ = false;
    bool animating_ = true;
    bool endRequested_ = false;
    std::uint64_t frameCount_ = 0;
    double totalTime_ = 0.0;
};

}  // namespace engine
