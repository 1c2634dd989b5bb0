// Delivers touches and key releases to the listeners of running nodes.
// Required for: Director (queued input), Node::cleanup (a node's listeners go with it).
//
// Touch listeners are asked top-most first: the reverse of the order in which the running scene
// is drawn. Listeners added or removed while an event is being delivered are safe: an added one
// hears from the next event on, a removed one is not called again.
#pragma once

#include "engine/base/AddressBits.h"
#include "engine/base/Ref.h"
#include "engine/input/EventListener.h"

#include <vector>

namespace engine {

class Node;

class EventDispatcher {
public:
    // The listener is retained until it is removed or its node is cleaned up.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void removeEventListener(EventListener* listener);
    // Passes over a node with no listener at once, here: most nodes cleaned up or freed have none.
    void removeEventListenersForTarget(Node* node) {
        if (targets_.mayHold(node)) removeListenersOf(node);
    }
    void removeAllEventListeners();

    void dispatchTouch(TouchPhase phase, Vec2 windowPoint);
    void dispatchKeyReleased(KeyCode code);

    // Ends the touch in progress, if any, as cancelled where the finger last was: its listeners
    // hear onTouchCancelled, and the rest of that finger's moves and its lift reach nobody. For
    // whatever pauses the game under a finger (a pause popup, the app leaving the front).
    void cancelTouches();

    // While disabled (during a scene fade) nothing is delivered and open touches are dropped.
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }

    std::size_t listenerCount() const { return listeners_.size(); }

private:
    // Listeners of running nodes, top-most first, into `out` (emptied first).
    void deliverable(EventListener::Kind kind, std::vector<RefPtr<EventListener>>& out) const;
    void removeListenersOf(Node* node);
    void unregister(EventListener* listener);
    void refreshTargets();
    // Delivers a move, or the end of the touch, to the listeners that claimed it.
    void deliverToClaimed(TouchPhase phase, Event& event);

    std::vector<RefPtr<EventListener>> listeners_;
    AddressBits targets_;  // of listeners_
    std::vector<RefPtr<EventListener>> claimed_;  // listeners holding the current touch
    std::vector<RefPtr<EventListener>> spareClaimed_;  // always empty: its capacity is reused
    std::vector<RefPtr<EventListener>> spareAsked_;    // likewise, for the listeners a press asks
    mutable std::vector<const Node*> roots_;           // deliverable's, kept for their capacity
    mutable std::vector<std::size_t> depths_;
    Touch touch_;
    bool touchDown_ = false;
    bool enabled_ = true;
};

}  // namespace engine
