/*
 * Keeps the tree of nodes and passes entering, leaving, cleanup and drawing down it. Timers,
 * actions and listeners are held by the director's scheduler, action manager and event dispatcher
 * under the node's address, so a node forwards requests to them and tells the first two when to
 * pause. One vector holds the children, sorted by z and then by arrival number, and drawing and
 * lookups follow that order. Removal goes through detachChild: onExit, then cleanup if asked for,
 * then unlinking.
 */
#include "engine/scene/Node.h"

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/Renderer.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

namespace engine {
namespace {
const std::string kUpdateTimer = "node.update";

// One counter serves all parents and is never reset, so a node added again gets a higher number
// and goes behind siblings of equal z.
std::uint64_t nextArrival() {
    static std::uint64_t counter = 0;
    return ++counter;
}

// The children as they are when a walk down starts (an onEnter, onExit or cleanup below may
// change them): on the stack for the usual handful, so entering or leaving allocates nothing.
class ChildrenSnapshot {
public:
    // Copies bare pointers without retaining. A child removed during the walk is still readable,
    // because detachChild hands its reference to the pool instead of releasing it at once.
    explicit ChildrenSnapshot(const std::vector<Node*>& children) : count_(children.size()) {
        if (count_ <= kOnStack) {
            std::copy(children.begin(), children.end(), onStack_);
        } else {
            onHeap_ = children;
        }
    }
    // Must use the same test as the constructor: 16 children are read from the stack array, 17
    // from the vector. Stack slots from count_ on are never set.
    Node* const* begin() const { return count_ <= kOnStack ? onStack_ : onHeap_.data(); }
    Node* const* end() const { return begin() + count_; }

private:
    static constexpr std::size_t kOnStack = 16;
    std::size_t count_;
    Node* onStack_[kOnStack];
    std::vector<Node*> onHeap_;
};
}  // namespace

Node* Node::create() { return makeAutoreleased<Node>(); }

bool Node::init() { return true; }

// A child retained elsewhere outlives this node, so its parent pointer is cleared, and that before
// the release, which may destroy the child.
Node::~Node() {
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->release();
    }
    // A node that was never cleaned up must not leave timers, actions or listeners behind.
    Director& director = Director::getInstance();
    director.getScheduler().unscheduleAllForTarget(this);
    director.getActionManager().removeAllActionsFromTarget(this);
    director.getEventDispatcher().removeEventListenersForTarget(this);
}

// ---- tree ----

void Node::addChild(Node* child) { addChild(child, child ? child->localZOrder_ : 0); }

void Node::addChild(Node* child, int localZOrder) {
    if (!child) {
        log("NODE: addChild(nullptr) ignored");
        return;
    }
    if (child->parent_) {
        log("NODE: addChild of a node that already has a parent ignored");
        return;
    }
    assert(child != this && "a node cannot be its own child");
    child->retain();
    child->parent_ = this;
    insertChild(child, localZOrder);
    // Comes last so that the child's onEnter finds its parent and its place among the siblings. If
    // this node is not running yet, its own onEnter passes the call on later.
    if (running_) child->onEnter();
}

// The tag is set first, so the child's onEnter can already read it. Null is passed on to be logged
// and ignored.
void Node::addChild(Node* child, int localZOrder, int tag) {
    if (child) child->setTag(tag);
    addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (child) child->setName(name);
    addChild(child, localZOrder);
}

// Relies on children_ being sorted already. With z values -1, 0, 0, 5 a new child of z 0 goes in
// at index 3, just before the 5. The arrival number is stamped here so that sortChildren can
// rebuild the same order later.
void Node::insertChild(Node* child, int localZOrder) {
    child->localZOrder_ = localZOrder;
    child->orderOfArrival_ = nextArrival();
    // Children stay sorted; an equal z goes after the ones already there.
    auto at = std::upper_bound(children_.begin(), children_.end(), localZOrder,
                               [](int z, const Node* other) { return z < other->localZOrder_; });
    children_.insert(at, child);
}

// std::sort does not keep equal elements in order, so the arrival number has to break ties.
void Node::sortChildren() {
    std::sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        if (a->localZOrder_ != b->localZOrder_) return a->localZOrder_ < b->localZOrder_;
        return a->orderOfArrival_ < b->orderOfArrival_;
    });
}

// Changing z keeps the arrival number. If siblings arrived as 1, 2, 3 with z 0, 5, 0, setting the
// second to 0 puts it between the others, not at the end.
void Node::setLocalZOrder(int z) {
    if (z == localZOrder_) return;
    localZOrder_ = z;
    if (parent_) parent_->sortChildren();
}

// onExit and cleanup run while the child is still linked, so overrides can reach the parent.
// Without cleanup, the timers and actions of a child that was running are only paused by onExit
// and go on when it enters again.
void Node::detachChild(Node* child, bool cleanup) {
    if (child->running_) child->onExit();
    if (cleanup) child->cleanup();
    auto found = std::find(children_.begin(), children_.end(), child);
    // Going on would give up the parent's single reference twice.
    if (found == children_.end()) return;  // onExit or cleanup already took it away
    children_.erase(found);
    child->parent_ = nullptr;
    // The parent's reference goes to the pool: the child lives until the frame ends.
    child->autorelease();
}

// Null and nodes of another parent are ignored, which is why removeChildByTag can pass on a failed
// lookup.
void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) return;
    detachChild(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) { removeChild(getChildByTag(tag), cleanup); }

void Node::removeFromParent() { removeFromParentAndCleanup(true); }

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeAllChildren() { removeAllChildrenWithCleanup(true); }

// Reads the list afresh each round, since onExit or cleanup may change it; no iterator is held
// across those calls.
void Node::removeAllChildrenWithCleanup(bool cleanup) {
    while (!children_.empty()) detachChild(children_.back(), cleanup);
}

// Returns the first match in z order. Untagged nodes hold -1, so asking for -1 finds the first
// untagged child.
Node* Node::getChildByTag(int tag) const {
    for (Node* child : children_) {
        if (child->tag_ == tag) return child;
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : children_) {
        if (child->name_ == name) return child;
    }
    return nullptr;
}

// A deep match in an earlier branch wins over a shallow one in a later branch.
Node* Node::findDescendantByName(const std::string& name) {
    if (name_ == name) return this;
    for (Node* child : children_) {
        if (Node* found = child->findDescendantByName(name)) return found;
    }
    return nullptr;
}

// ---- properties ----

void Node::setContentSize(const Size& size) { contentSize_ = size; }
void Node::setOpacity(std::uint8_t opacity) { opacity_ = opacity; }
void Node::setColor(Color3B color) { color_ = color; }

// Rounds once at the end, so errors do not add up per level: 128 under a parent of 128 gives about
// 0.252, shown as 64. Visibility plays no part.
std::uint8_t Node::getDisplayedOpacity() const {
    float opacity = opacity_ / 255.0f;
    for (const Node* up = parent_; up; up = up->parent_) opacity *= up->opacity_ / 255.0f;
    return static_cast<std::uint8_t>(std::lround(opacity * 255.0f));
}

// ---- geometry ----

AffineTransform Node::getNodeToParentTransform() const {
    // Scale, then turn clockwise, then move so the anchor lands on the position.
    float radians = rotation_ * std::numbers::pi_v<float> / 180.0f;
    // Most nodes are upright: cos(±0) and sin(±0) are exactly 1 and ±0 (the angle itself), no need
    // to work them out. A picture following an unturned body is at -0 degrees.
    const bool upright = rotation_ == 0;
    float cosine = upright ? 1.0f : std::cos(radians);
    float sine = upright ? radians : std::sin(radians);
    AffineTransform t;
    t.a = cosine * scaleX_;
    t.b = -sine * scaleX_;
    t.c = sine * scaleY_;
    t.d = cosine * scaleY_;
    Vec2 anchor = getAnchorPointInPoints();
    // The anchor is scaled and turned like any other point, then subtracted. A 100 x 50 node at
    // (200, 100), anchor (0.5, 0.5), scale 2, unturned, has its anchor at (50, 25), so tx = 200 -
    // 100 = 100 and ty = 100 - 50 = 50.
    t.tx = position_.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = position_.y - (t.b * anchor.x + t.d * anchor.y);
    return t;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // The ancestor goes on the left, so a point passes through the innermost transform first.
    // Nothing is cached: each call walks up to the root.
    for (const Node* up = parent_; up; up = up->parent_) t = up->getNodeToParentTransform() * t;
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().inverted(); }

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const { return getNodeToWorldTransform().apply(nodePoint); }

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const { return getWorldToNodeTransform().apply(worldPoint); }

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().applyToRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

// ---- lifecycle ----

void Node::onEnter() {
    // Set before the walk so that a child added by another child's onEnter enters at once through
    // addChild. The running_ test below then keeps a child that was removed and added again from
    // entering twice.
    running_ = true;
    syncPausedState();
    // A child's onEnter may change the children; walk a snapshot and skip those that left.
    const ChildrenSnapshot children(children_);
    for (Node* child : children) {
        if (child->parent_ == this && !child->running_) child->onEnter();
    }
}

void Node::onExit() {
    const ChildrenSnapshot children(children_);
    for (Node* child : children) {
        if (child->parent_ == this && child->running_) child->onExit();
    }
    // Cleared after the children have left, the reverse of onEnter.
    running_ = false;
    syncPausedState();
}

// Ends timers and actions for good, where onExit only pauses them. The node stays in the tree and
// running_ is untouched.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    Director::getInstance().getEventDispatcher().removeEventListenersForTarget(this);
    const ChildrenSnapshot children(children_);
    for (Node* child : children) {
        if (child->parent_ == this) child->cleanup();
    }
}

void Node::pause() {
    paused_ = true;
    syncPausedState();
}

// Off the running scene this only clears the flag; timers and actions start again at the next
// onEnter.
void Node::resume() {
    paused_ = false;
    syncPausedState();
}

// Has to be called after each change of running_ or paused_, as the scheduler and action manager
// keep their own paused state.
void Node::syncPausedState() {
    Director& director = Director::getInstance();
    if (running_ && !paused_) {
        director.getScheduler().resumeTarget(this);
        director.getActionManager().resumeTarget(this);
    } else {
        director.getScheduler().pauseTarget(this);
        director.getActionManager().pauseTarget(this);
    }
}

// ---- scheduling ----

void Node::scheduleUpdate() {
    // The callback holds a bare this, which the destructor makes valid by unscheduling. Interval 0
    // means a call on each scheduler update.
    Director::getInstance().getScheduler().schedule([this](float dt) { update(dt); }, this, 0.0f, kUpdateTimer,
                                                    !running_ || paused_);
}

void Node::unscheduleUpdate() { unschedule(kUpdateTimer); }

void Node::update(float) {}

void Node::schedule(std::function<void(float)> callback, const std::string& key) {
    schedule(std::move(callback), 0.0f, key);
}

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key) {
    // A timer made off scene starts paused and is resumed by onEnter, so the time before that does
    // not count towards its interval.
    Director::getInstance().getScheduler().schedule(std::move(callback), this, interval, key, !running_ || paused_);
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
    Director::getInstance().getScheduler().scheduleOnce(std::move(callback), this, delay, key, !running_ || paused_);
}

void Node::unschedule(const std::string& key) { Director::getInstance().getScheduler().unschedule(this, key); }

void Node::unscheduleAllCallbacks() { Director::getInstance().getScheduler().unscheduleAllForTarget(this); }

bool Node::isScheduled(const std::string& key) const {
    return Director::getInstance().getScheduler().isScheduled(this, key);
}

// ---- actions ----

Action* Node::runAction(Action* action) {
    Director::getInstance().getActionManager().addAction(action, this, !running_ || paused_);
    return action;
}

void Node::stopAllActions() { Director::getInstance().getActionManager().removeAllActionsFromTarget(this); }

// An action running on another node is left alone.
void Node::stopAction(Action* action) {
    if (action && action->getTarget() == this) Director::getInstance().getActionManager().removeAction(action);
}

std::size_t Node::getNumberOfRunningActions() const {
    return Director::getInstance().getActionManager().getNumberOfRunningActionsInTarget(this);
}

// ---- drawing ----

void Node::draw(Renderer&, const AffineTransform&, float) {}

// An invisible node hides its whole subtree. The index carries over between the loops: with
// children at z -1, 0, 3 the first loop stops at 1, this node draws, then the other two follow.
void Node::visit(Renderer& renderer, const AffineTransform& parentTransform, float parentOpacity) {
    if (!visible_) return;
    AffineTransform transform = parentTransform * getNodeToParentTransform();
    float opacity = parentOpacity * (opacity_ / 255.0f);
    std::size_t i = 0;
    for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i) {
        children_[i]->visit(renderer, transform, opacity);
    }
    draw(renderer, transform, opacity);
    for (; i < children_.size(); ++i) children_[i]->visit(renderer, transform, opacity);
}

}  // namespace engine
