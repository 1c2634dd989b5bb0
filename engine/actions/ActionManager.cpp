#include "engine/actions/ActionManager.h"

#include "engine/actions/Action.h"

#include <algorithm>

namespace engine {

ActionManager::ActionManager() = default;
ActionManager::~ActionManager() = default;

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    entries_.push_back({RefPtr<Action>(action), target, paused, true});
    action->startWithTarget(target);
}

void ActionManager::finish(Entry& entry) {
    if (!entry.alive) return;
    entry.alive = false;
    entry.action->stop();
}

void ActionManager::removeAction(Action* action) {
    for (Entry& entry : entries_) {
        if (entry.action.get() == action) finish(entry);
    }
    dropDead();
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    for (Entry& entry : entries_) {
        if (entry.target == target) finish(entry);
    }
    dropDead();
}

void ActionManager::removeAllActions() {
    for (Entry& entry : entries_) finish(entry);
    dropDead();
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [&](const Entry& entry) {
        return entry.alive && entry.target == target;
    }));
}

void ActionManager::pauseTarget(const Node* target) {
    for (Entry& entry : entries_) {
        if (entry.target == target) entry.paused = true;
    }
}

void ActionManager::resumeTarget(const Node* target) {
    for (Entry& entry : entries_) {
        if (entry.target == target) entry.paused = false;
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
    if (updating_) return;
    std::erase_if(entries_, [](const Entry& entry) { return !entry.alive; });
}

}  // namespace engine
