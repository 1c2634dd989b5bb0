// Timers keyed by (target, key): every frame, every interval, or once after a delay.
// Required for: Node scheduling, the director's frame, scene fades.
//
// Timers run in the order they were scheduled (scheduling a key again moves it to the end), so two
// one-shot timers that expire in the same frame run in that order. A timer fires at most once per
// frame. Timers of a paused target do not advance. Timers scheduled during an update first run in
// the next frame; a timer unscheduled during an update is not called again.
#pragma once

#include "engine/base/AddressBits.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Scheduler {
public:
    // The argument is the time in seconds since the timer was scheduled or last fired.
    using Callback = std::function<void(float elapsed)>;

    // interval 0 = every frame.
    void schedule(Callback callback, const void* target, float interval, const std::string& key, bool paused);
    void scheduleOnce(Callback callback, const void* target, float delay, const std::string& key, bool paused);
    void unschedule(const void* target, const std::string& key);
    // These three pass over a target with no timer at once, here: most nodes entered, left or
    // cleaned up have none.
    void unscheduleAllForTarget(const void* target) {
        if (targets_.mayHold(target)) unscheduleAllOf(target);
    }
    void unscheduleAll();
    bool isScheduled(const void* target, const std::string& key) const;

    void pauseTarget(const void* target) {
        if (targets_.mayHold(target)) setPaused(target, true);
    }
    void resumeTarget(const void* target) {
        if (targets_.mayHold(target)) setPaused(target, false);
    }

    void update(float dt);

private:
    void unscheduleAllOf(const void* target);
    void setPaused(const void* target, bool paused);
    struct Timer {
        const void* target;
        std::string key;
        Callback callback;
        float interval;  // the delay for a one-shot timer
        bool once;
        bool paused;
        // Summed in double: sixty float frames of 1/60 s fall just short of 1.0f in float, which
        // would fire a one-second timer a frame late.
        double elapsed = 0.0;
        bool alive = true;
    };
    void add(std::shared_ptr<Timer> timer);
    // Marks the live timers `matches` picks as dead.
    template <class Matches>
    void endWhere(Matches matches);
    void dropDead();

    // shared_ptr so a timer being called stays valid if the list grows or drops it meanwhile.
    std::vector<std::shared_ptr<Timer>> timers_;
    AddressBits targets_;  // of the timers
    bool updating_ = false;
    bool anyDead_ = false;  // a timer is marked dead and still in timers_
};

}  // namespace engine
