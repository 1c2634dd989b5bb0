// Delivers touches and key releases to the listeners of running nodes.
// Required for: Director (queued input), Node::cleanup (a node's listeners go with it).
//
// Touch listeners are asked top-most first: the reverse of the order in which the running scene
// is drawn. Listeners added or removed while an event is being delivered are safe: an added one
// hears from the next event on, a removed one is not called again.
#pragma once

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
    void removeEventListenersForTarget(Node* node);
    void removeAllEventListeners();

    void dispatchTouch(TouchPhase phase, Vec2 windowPoint);
    void dispatchKeyReleased(KeyCode code);

    // While disabled (during a scene fade) nothing is delivered and open touches are dropped.
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }

    std::size_t listenerCount() const { return listeners_.size(); }

private:
    // Listeners of running nodes, top-most first.
    std::vector<RefPtr<EventListener>> deliverable(EventListener::Kind kind) const;
    void unregister(EventListener* listener);

    std::vector<RefPtr<EventListener>> listeners_;
    std::vector<RefPtr<EventListener>> claimed_;  // listeners holding the current touch
    Touch touch_;
    bool touchDown_ = false;
    bool enabled_ = true;
};

}  // namespace engine
