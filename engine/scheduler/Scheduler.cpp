/*
 * Gathers frame time per timer and calls the callback once the interval is reached. A timer is
 * known by its target and key together, and adding a pair that exists replaces the old timer.
 * Ending a timer only marks it dead; dropDead erases it, but not while update is walking the list.
 */
#include "engine/scheduler/Scheduler.h"

#include <algorithm>

namespace engine {

// The old timer must end before the new one is pushed, or the same match would end both. The
// target is noted before the move, which leaves the pointer empty.
void Scheduler::add(std::shared_ptr<Timer> timer) {
    unschedule(timer->target, timer->key);
    targets_.add(timer->target);
    timers_.push_back(std::move(timer));
}

void Scheduler::schedule(Callback callback, const void* target, float interval, const std::string& key,
                         bool paused) {
    add(std::make_shared<Timer>(Timer{target, key, std::move(callback), std::max(0.0f, interval), false, paused}));
}

void Scheduler::scheduleOnce(Callback callback, const void* target, float delay, const std::string& key,
                             bool paused) {
    add(std::make_shared<Timer>(Timer{target, key, std::move(callback), std::max(0.0f, delay), true, paused}));
}

template <class Matches>
void Scheduler::endWhere(Matches matches) {
    // During update a timer marked here is skipped if its turn has not come yet, even though it is
    // still in the list.
    for (auto& timer : timers_) {
        if (timer->alive && matches(*timer)) {
            timer->alive = false;
            anyDead_ = true;
        }
    }
    dropDead();
}

void Scheduler::unschedule(const void* target, const std::string& key) {
    // A no must be certain, while a wrong yes only costs a pass over the timers.
    if (!targets_.mayHold(target)) return;
    endWhere([&](const Timer& timer) { return timer.target == target && timer.key == key; });
}

void Scheduler::unscheduleAllOf(const void* target) {
    endWhere([&](const Timer& timer) { return timer.target == target; });
}

void Scheduler::unscheduleAll() {
    endWhere([](const Timer&) { return true; });
}

bool Scheduler::isScheduled(const void* target, const std::string& key) const {
    if (!targets_.mayHold(target)) return false;
    return std::any_of(timers_.begin(), timers_.end(), [&](const std::shared_ptr<Timer>& timer) {
        return timer->alive && timer->target == target && timer->key == key;
    });
}

// Gathered time is kept, so a resumed timer goes on where it stopped.
void Scheduler::setPaused(const void* target, bool paused) {
    for (auto& timer : timers_) {
        if (timer->target == target) timer->paused = paused;
    }
}

void Scheduler::update(float dt) {
    updating_ = true;
    const std::size_t count = timers_.size();  // timers added meanwhile wait for the next frame
    for (std::size_t i = 0; i < count; ++i) {
        // No timer leaves timers_ while it is being updated (dropDead waits), so a plain pointer
        // stays valid across the call, however the list grows.
        Timer* timer = timers_[i].get();
        if (!timer->alive || timer->paused) continue;
        timer->elapsed += dt;
        if (timer->elapsed < static_cast<double>(timer->interval)) continue;
        const auto elapsed = static_cast<float>(timer->elapsed);
        if (timer->once) {
            timer->alive = false;  // before the call, so the callback may schedule the key again
            anyDead_ = true;
        } else {
            // Time past the interval is not carried over: at 0.5 with steps of 0.2 the call comes
            // on the third update with about 0.6, and counting restarts from 0.
            timer->elapsed = 0.0;
        }
        timer->callback(elapsed);
    }
    // Must precede dropDead, which returns at once while this is set.
    updating_ = false;
    dropDead();
}

void Scheduler::dropDead() {
    // Most calls end nothing: no pass over the timers.
    if (updating_ || !anyDead_) return;
    anyDead_ = false;
    std::erase_if(timers_, [](const std::shared_ptr<Timer>& timer) { return !timer->alive; });
    // Refilled from the survivors, so targets whose last timer ended drop out.
    targets_.clear();
    for (const auto& timer : timers_) targets_.add(timer->target);
}

}  // namespace engine
