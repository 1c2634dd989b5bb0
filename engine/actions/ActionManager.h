// Runs the actions of every node, after the timers of the frame.
// Required for: Node::runAction, the director's frame.
//
// Actions are stepped in the order they were started. Actions of a paused target (not running,
// or paused) do not advance. An action stopped while the actions are being stepped (say by a
// call-back that removes its own node) is not stepped again and stays valid until the step ends.
#pragma once

#include "engine/base/AddressBits.h"
#include "engine/base/Ref.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Action;
class Node;

class ActionManager {
public:
    ActionManager();
    ~ActionManager();

    // Retains the action and starts it on the target.
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    // These three pass over a target with no action at once, here: most nodes entered, left or
    // cleaned up have none.
    void removeAllActionsFromTarget(const Node* target) {
        if (mayHave(target)) removeAllOf(target);
    }
    void removeAllActions();
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(const Node* target) {
        if (mayHave(target)) setPaused(target, true);
    }
    void resumeTarget(const Node* target) {
        if (mayHave(target)) setPaused(target, false);
    }

    void update(float dt);

private:
    struct Entry {
        RefPtr<Action> action;
        const Node* target;
        bool paused;
        bool alive;
    };
    void removeAllOf(const Node* target);
    void setPaused(const Node* target, bool paused);
    void finish(Entry& entry);
    template <class Matches>
    void stopWhere(Matches matches);
    void dropDead();
    bool mayHave(const Node* target) const { return targets_.mayHold(target); }

    std::vector<Entry> entries_;
    // Always empty: the buffers stopWhere and dropDead take, kept for their capacity (one taken by
    // a call that a release brings back here is simply a fresh one).
    std::vector<RefPtr<Action>> spareStopping_, spareDead_;
    AddressBits targets_;  // of the entries
    bool updating_ = false;
    bool anyDead_ = false;  // an entry is marked dead and still in entries_
};

}  // namespace engine
