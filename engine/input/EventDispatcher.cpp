#include "engine/input/EventDispatcher.h"

#include "engine/scene/Node.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

// Counts nodes in the order they are drawn (children with negative z, the node, the rest) from
// `next` on, and notes the count at each of `targets` (a node may be listed more than once).
void numberInDrawOrder(const Node* node, std::size_t& next, const std::vector<const Node*>& targets,
                       std::vector<std::size_t>& places) {
    const auto& children = node->getChildren();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        numberInDrawOrder(children[i], next, targets, places);
    for (std::size_t k = 0; k < targets.size(); ++k)
        if (targets[k] == node) places[k] = next;
    ++next;
    for (; i < children.size(); ++i) numberInDrawOrder(children[i], next, targets, places);
}

const Node* rootOf(const Node* node) {
    while (node->getParent()) node = node->getParent();
    return node;
}

}  // namespace

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node || listener->registered_) return;
    listener->target_ = node;
    listener->registered_ = true;
    listeners_.emplace_back(listener);
}

void EventDispatcher::unregister(EventListener* listener) {
    listener->registered_ = false;
    listener->target_ = nullptr;
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener) return;
    auto found = std::find_if(listeners_.begin(), listeners_.end(),
                              [&](const RefPtr<EventListener>& held) { return held.get() == listener; });
    if (found == listeners_.end()) return;
    unregister(listener);
    listeners_.erase(found);  // a delivery in progress holds its own references
}

void EventDispatcher::removeEventListenersForTarget(Node* node) {
    std::erase_if(listeners_, [&](const RefPtr<EventListener>& held) {
        if (held->target_ != node) return false;
        unregister(held.get());
        return true;
    });
}

void EventDispatcher::removeAllEventListeners() {
    for (auto& held : listeners_) unregister(held.get());
    listeners_.clear();
    claimed_.clear();
    touchDown_ = false;
}

void EventDispatcher::setEnabled(bool enabled) {
    enabled_ = enabled;
    if (!enabled) {
        claimed_.clear();
        touchDown_ = false;
    }
}

std::vector<RefPtr<EventListener>> EventDispatcher::deliverable(EventListener::Kind kind) const {
    std::vector<RefPtr<EventListener>> result;
    std::vector<const Node*> targets;
    std::vector<const Node*> roots;
    for (const auto& held : listeners_) {
        if (held->kind_ != kind || !held->enabled_ || !held->target_->isRunning()) continue;
        result.push_back(held);
        targets.push_back(held->target_);
        const Node* root = rootOf(held->target_);
        if (std::find(roots.begin(), roots.end(), root) == roots.end()) roots.push_back(root);
    }
    if (result.size() < 2) return result;
    // Only the few targets are looked for: numbering every node of the tree in a map cost more
    // than the touch's own handling.
    std::vector<std::size_t> places(result.size());
    std::size_t next = 0;
    for (const Node* root : roots) numberInDrawOrder(root, next, targets, places);
    // Top-most first; listeners of one node keep the order they were added in.
    std::vector<std::size_t> byPlace(result.size());
    for (std::size_t k = 0; k < byPlace.size(); ++k) byPlace[k] = k;
    std::stable_sort(byPlace.begin(), byPlace.end(), [&](std::size_t a, std::size_t b) { return places[a] > places[b]; });
    std::vector<RefPtr<EventListener>> sorted;
    sorted.reserve(result.size());
    for (const std::size_t k : byPlace) sorted.push_back(std::move(result[k]));
    return sorted;
}

// A listener is called only while it is still registered and its node still runs.
static bool stillListening(const EventListener* listener) {
    return listener->isRegistered() && listener->isEnabled() && listener->getTarget()->isRunning();
}

void EventDispatcher::dispatchTouch(TouchPhase phase, Vec2 windowPoint) {
    if (!enabled_) return;
    Event event(Event::Type::Touch);
    if (phase == TouchPhase::Began) {
        // One touch at a time: a new press ends nothing, it simply starts over.
        claimed_.clear();
        touch_.begin(windowPoint);
        touchDown_ = true;
        for (const auto& held : deliverable(EventListener::Kind::TouchOneByOne)) {
            auto* listener = static_cast<EventListenerTouchOneByOne*>(held.get());
            if (!stillListening(listener) || !listener->onTouchBegan) continue;
            event.setCurrentTarget(listener->getTarget());
            if (!listener->onTouchBegan(&touch_, &event)) continue;
            claimed_.push_back(held);
            if (listener->isSwallowTouches()) break;
        }
        return;
    }
    if (!touchDown_) return;
    touch_.moveTo(windowPoint);
    deliverToClaimed(phase, event);
}

void EventDispatcher::cancelTouches() {
    if (!touchDown_) return;
    Event event(Event::Type::Touch);
    deliverToClaimed(TouchPhase::Cancelled, event);
}

void EventDispatcher::deliverToClaimed(TouchPhase phase, Event& event) {
    // Copy: a handler may remove listeners or start a new touch.
    std::vector<RefPtr<EventListener>> claimed = claimed_;
    if (phase != TouchPhase::Moved) {
        claimed_.clear();
        touchDown_ = false;
    }
    for (const auto& held : claimed) {
        auto* listener = static_cast<EventListenerTouchOneByOne*>(held.get());
        if (!stillListening(listener)) continue;
        event.setCurrentTarget(listener->getTarget());
        const auto& handler = phase == TouchPhase::Moved   ? listener->onTouchMoved
                              : phase == TouchPhase::Ended ? listener->onTouchEnded
                                                           : listener->onTouchCancelled;
        if (handler) handler(&touch_, &event);
    }
}

void EventDispatcher::dispatchKeyReleased(KeyCode code) {
    if (!enabled_) return;
    Event event(Event::Type::Keyboard);
    for (const auto& held : deliverable(EventListener::Kind::Keyboard)) {
        auto* listener = static_cast<EventListenerKeyboard*>(held.get());
        if (!stillListening(listener) || !listener->onKeyReleased) continue;
        event.setCurrentTarget(listener->getTarget());
        listener->onKeyReleased(code, &event);
    }
}

}  // namespace engine
