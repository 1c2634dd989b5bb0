#include "engine/actions/ActionManager.h"

#include "engine/actions/Action.h"

#include <algorithm>

namespace engine {

ActionManager::ActionManager() = default;
ActionManager::~ActionManager() = default;

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    entries_.push_back({RefPtr<Action>(action), target, paused, true});
    targets_.add(target);
    action->startWithTarget(target);
}

void ActionManager::finish(Entry& entry) {
    if (!entry.alive) return;
    entry.alive = false;
    anyDead_ = true;
    entry.action->stop();
}

template <class Matches>
void ActionManager::stopWhere(Matches matches) {
    // Stopping or letting go of an action may free nodes (a timeline holds the nodes it animates)
    // whose destructors come back here. So: mark first, stop afterwards, and keep the stopped
    // actions alive until entries_ is whole again.
    std::vector<RefPtr<Action>> stopping = std::move(spareStopping_);
    for (Entry& entry : entries_) {
        if (entry.alive && matches(entry)) {
            entry.alive = false;
            anyDead_ = true;
            stopping.push_back(entry.action);
        }
    }
    for (const RefPtr<Action>& action : stopping) action->stop();
    dropDead();
    stopping.clear();
    spareStopping_ = std::move(stopping);
}

void ActionManager::removeAction(Action* action) {
    stopWhere([action](const Entry& entry) { return entry.action.get() == action; });
}

void ActionManager::removeAllOf(const Node* target) {
    stopWhere([target](const Entry& entry) { return entry.target == target; });
}

void ActionManager::removeAllActions() {
    stopWhere([](const Entry&) { return true; });
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    if (!mayHave(target)) return 0;
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [&](const Entry& entry) {
        return entry.alive && entry.target == target;
    }));
}

void ActionManager::setPaused(const Node* target, bool paused) {
    for (Entry& entry : entries_) {
        if (entry.target == target) entry.paused = paused;
    }
}

void ActionManager::update(float dt) {
    updating_ = true;
    const std::size_t count = entries_.size();  // actions started meanwhile begin next frame
    for (std::size_t i = 0; i < count; ++i) {
        if (!entries_[i].alive || entries_[i].paused) continue;
        // Keep the action alive across the step: the step may stop it and grow entries_.
        RefPtr<Action> action = entries_[i].action;
        action->step(dt);
        if (entries_[i].alive && action->isDone()) finish(entries_[i]);
    }
    updating_ = false;
    dropDead();
}

void ActionManager::dropDead() {
    // Most frames nothing has ended: no pass, no allocation.
    if (updating_ || !anyDead_) return;
    anyDead_ = false;
    // Taken out before any is released, the live ones closed up in order: a release may come back
    // here, and finds entries_ whole.
    std::vector<RefPtr<Action>> dead = std::move(spareDead_);
    std::size_t kept = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (!entries_[i].alive) {
            dead.push_back(std::move(entries_[i].action));
        } else if (kept != i) {
            entries_[kept++] = std::move(entries_[i]);  // the slot it fills was emptied before
        } else {
            ++kept;
        }
    }
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(kept), entries_.end());
    targets_.clear();
    for (const Entry& entry : entries_) targets_.add(entry.target);
    dead.clear();
    spareDead_ = std::move(dead);
}

}  // namespace engine
