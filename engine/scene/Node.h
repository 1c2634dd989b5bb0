// The node tree: every thing on screen is a Node with a position, a transform and children.
// Required for: scenes, layers, sprites, labels, menus, popups — everything the game shows.
//
// Ownership: a parent retains its children. Removing a child hands the parent's reference to the
// release pool, so a removed node lives until the end of the frame (a button handler that removes
// its own popup may finish). Timers and actions of a node run only while it is running (in the
// running scene) and not paused. Children draw in z order; equal z keeps the order of adding.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Action;
class Renderer;

class Node : public Ref {
public:
    static Node* create();
    virtual bool init();

    // Tree.
    void addChild(Node* child);
    void addChild(Node* child, int localZOrder);
    void addChild(Node* child, int localZOrder, int tag);
    void addChild(Node* child, int localZOrder, const std::string& name);
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeFromParent();
    void removeFromParentAndCleanup(bool cleanup);
    void removeAllChildren();
    void removeAllChildrenWithCleanup(bool cleanup);
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    // Depth first, this node included.
    Node* findDescendantByName(const std::string& name);
    // Sorted by z; equal z in the order the children were added.
    const std::vector<Node*>& getChildren() const { return children_; }
    std::size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }

    // Properties. The plain ones are inline: a frame sets them on every moving picture.
    void setPosition(Vec2 position) { position_ = position; }
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    Vec2 getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    // Fractions of the content size; (0, 0) is the bottom-left corner.
    void setAnchorPoint(Vec2 anchor) { anchor_ = anchor; }
    Vec2 getAnchorPoint() const { return anchor_; }
    Vec2 getAnchorPointInPoints() const { return {anchor_.x * contentSize_.width, anchor_.y * contentSize_.height}; }
    virtual void setContentSize(const Size& size);
    Size getContentSize() const { return contentSize_; }
    void setScale(float scale) { scaleX_ = scaleY_ = scale; }
    void setScale(float scaleX, float scaleY) {
        scaleX_ = scaleX;
        scaleY_ = scaleY;
    }
    void setScaleX(float scaleX) { scaleX_ = scaleX; }
    void setScaleY(float scaleY) { scaleY_ = scaleY; }
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Degrees, clockwise.
    void setRotation(float degrees) { rotation_ = degrees; }
    float getRotation() const { return rotation_; }
    virtual void setOpacity(std::uint8_t opacity);
    std::uint8_t getOpacity() const { return opacity_; }
    // Own opacity times every ancestor's, /255 each.
    std::uint8_t getDisplayedOpacity() const;
    virtual void setColor(Color3B color);
    Color3B getColor() const { return color_; }
    void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZOrder_; }
    // Siblings stay sorted by z, then by this (when they were added): it places a node among them.
    std::uint64_t getOrderOfArrival() const { return orderOfArrival_; }

    // Geometry.
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    // The content rectangle transformed into the parent's space, as an axis-aligned box.
    Rect getBoundingBox() const;

    // Lifecycle: onEnter/onExit run down the tree when it joins or leaves the running scene.
    // Overrides must call the base.
    virtual void onEnter();
    virtual void onExit();
    bool isRunning() const { return running_; }
    // Stops actions, unschedules timers and removes event listeners, down the tree.
    virtual void cleanup();
    // Whether this is a button a menu hit-tests (a menu's touch goes to these children only);
    // a virtual call where a type test per child per touch cost more than the hit test.
    virtual bool isMenuButton() const { return false; }

    // Scheduling.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt);
    void schedule(std::function<void(float)> callback, const std::string& key);
    void schedule(std::function<void(float)> callback, float interval, const std::string& key);
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;

    // Actions.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    std::size_t getNumberOfRunningActions() const;

    // Pauses this node's timers and actions (not its children's).
    void pause();
    void resume();
    bool isPaused() const { return paused_; }

    // Drawing. visit draws children with negative z first, then this node, then the rest.
    virtual void draw(Renderer& renderer, const AffineTransform& nodeToWindow, float opacity);
    virtual void visit(Renderer& renderer, const AffineTransform& parentTransform, float parentOpacity);

    // Public so makeAutoreleased<T> can build any node; code holds nodes through references.
    Node() = default;
    ~Node() override;

private:
    void insertChild(Node* child, int localZOrder);
    void sortChildren();
    void detachChild(Node* child, bool cleanup);
    // Timers and actions follow running && !paused.
    void syncPausedState();

    Node* parent_ = nullptr;
    std::vector<Node*> children_;
    std::uint64_t orderOfArrival_ = 0;

    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    float rotation_ = 0.0f;
    std::uint8_t opacity_ = 255;
    Color3B color_;
    bool visible_ = true;
    int tag_ = -1;
    std::string name_;
    int localZOrder_ = 0;

    bool running_ = false;
    bool paused_ = false;
};

// Tag of a node that has none.
inline constexpr int kInvalidTag = -1;

}  // namespace engine
