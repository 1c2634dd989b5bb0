#include "engine/input/EventDispatcher.h"

#include "engine/scene/Node.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace engine {
namespace {

std::size_t indexIn(const std::vector<const Node*>& nodes, const Node* node) {
    return static_cast<std::size_t>(std::find(nodes.begin(), nodes.end(), node) - nodes.begin());
}

// Children are kept sorted by z, then by arrival: a child with a negative z is drawn before its
// parent, and of two siblings the lower key is drawn first. No list of children is walked.
bool drawnBeforeParent(const Node* child) { return child->getLocalZOrder() < 0; }

bool drawnBeforeSibling(const Node* a, const Node* b) {
    if (a->getLocalZOrder() != b->getLocalZOrder()) return a->getLocalZOrder() < b->getLocalZOrder();
    return a->getOrderOfArrival() < b->getOrderOfArrival();
}

// Whether `a` is drawn after `b` (children with negative z, the node, the rest; trees in the
// order of `roots`), given their depths. Only the two paths up to where they meet are walked,
// never the tree.
bool drawnAfter(const Node* a, std::size_t depthA, const Node* b, std::size_t depthB,
                const std::vector<const Node*>& roots) {
    if (a == b) return false;
    const Node* branchA = nullptr;  // the child of the meeting node on each side
    const Node* branchB = nullptr;
    for (; depthA > depthB; --depthA) branchA = std::exchange(a, a->getParent());
    for (; depthB > depthA; --depthB) branchB = std::exchange(b, b->getParent());
    while (a != b) {
        if (!a->getParent()) return indexIn(roots, a) > indexIn(roots, b);
        branchA = std::exchange(a, a->getParent());
        branchB = std::exchange(b, b->getParent());
    }
    if (!branchA) return drawnBeforeParent(branchB);   // `a` holds `b`
    if (!branchB) return !drawnBeforeParent(branchA);  // `b` holds `a`
    return drawnBeforeSibling(branchB, branchA);
}

}  // namespace

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node || listener->registered_) return;
    listener->target_ = node;
    listener->registered_ = true;
    listeners_.emplace_back(listener);
    targets_.add(node);
}

void EventDispatcher::refreshTargets() {
    targets_.clear();
    for (const auto& held : listeners_) targets_.add(held->target_);
}

// Marks the listener itself, so copies of the list still being delivered see that it is gone.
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
    refreshTargets();
}

void EventDispatcher::removeListenersOf(Node* node) {
    const std::size_t removed = std::erase_if(listeners_, [&](const RefPtr<EventListener>& held) {
        if (held->target_ != node) return false;
        unregister(held.get());
        return true;
    });
    if (removed > 0) refreshTargets();
}

void EventDispatcher::removeAllEventListeners() {
    for (auto& held : listeners_) unregister(held.get());
    listeners_.clear();
    targets_.clear();
    claimed_.clear();
    touchDown_ = false;
}

// Enabling again does not revive a touch: its moves and end are ignored until a new press.
void EventDispatcher::setEnabled(bool enabled) {
    enabled_ = enabled;
    if (!enabled) {
        claimed_.clear();
        touchDown_ = false;
    }
}

void EventDispatcher::deliverable(EventListener::Kind kind, std::vector<RefPtr<EventListener>>& out) const {
    out.clear();
    std::vector<const Node*>& roots = roots_;
    std::vector<std::size_t>& depths = depths_;  // of out's targets, index for index
    roots.clear();
    depths.clear();
    for (const auto& held : listeners_) {
        if (held->kind_ != kind || !held->enabled_ || !held->target_->isRunning()) continue;
        out.push_back(held);
        // Depth and root in one walk up.
        std::size_t depth = 0;
        const Node* root = held->target_;
        for (; root->getParent(); root = root->getParent()) ++depth;
        depths.push_back(depth);
        if (std::find(roots.begin(), roots.end(), root) == roots.end()) roots.push_back(root);
    }
    // Top-most first; listeners of one node keep the order they were added in. Insertion: there
    // are a handful, often in order already.
    for (std::size_t i = 1; i < out.size(); ++i) {
        for (std::size_t k = i;
             k > 0 && drawnAfter(out[k]->target_, depths[k], out[k - 1]->target_, depths[k - 1], roots); --k) {
            std::swap(out[k], out[k - 1]);
            std::swap(depths[k], depths[k - 1]);
        }
    }
}

// A listener is called only while it is still registered and its node still runs.
static bool stillListening(const EventListener* listener) {
    // Registration is tested first because unregistering sets the target to null.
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
        // Into the last press's buffer, taken here so that a press a handler starts has its own.
        std::vector<RefPtr<EventListener>> asked = std::move(spareAsked_);
        deliverable(EventListener::Kind::TouchOneByOne, asked);
        for (const auto& held : asked) {
            auto* listener = static_cast<EventListenerTouchOneByOne*>(held.get());
            if (!stillListening(listener) || !listener->onTouchBegan) continue;
            event.setCurrentTarget(listener->getTarget());
            if (!listener->onTouchBegan(&touch_, &event)) continue;
            claimed_.push_back(held);
            if (listener->isSwallowTouches()) break;
        }
        asked.clear();
        spareAsked_ = std::move(asked);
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
    // Copy: a handler may remove listeners or start a new touch. Into the last delivery's buffer,
    // taken here so that a delivery started by a handler uses a buffer of its own.
    std::vector<RefPtr<EventListener>> claimed = std::move(spareClaimed_);
    claimed.assign(claimed_.begin(), claimed_.end());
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
    claimed.clear();
    spareClaimed_ = std::move(claimed);
}

void EventDispatcher::dispatchKeyReleased(KeyCode code) {
    if (!enabled_) return;
    Event event(Event::Type::Keyboard);
    std::vector<RefPtr<EventListener>> asked;
    deliverable(EventListener::Kind::Keyboard, asked);
    for (const auto& held : asked) {
        auto* listener = static_cast<EventListenerKeyboard*>(held.get());
        if (!stillListening(listener) || !listener->onKeyReleased) continue;
        event.setCurrentTarget(listener->getTarget());
        listener->onKeyReleased(code, &event);
    }
}

}  // namespace engine
