/*
 * Turns a claimed touch into a button press and lays buttons out in a row or column. While the
 * menu is running, its listener forwards each touch phase to a handler here, and pressedItem_
 * carries the chosen item from the press to the end or cancel. Hit tests share one minimum side
 * across all menus, which widens the touch area but not the layout.
 */
#include "engine/menu/Menu.h"

#include "engine/director/Director.h"

#include <algorithm>
#include <limits>

namespace engine {

namespace {
// At 0 the growth in reachOf is 0, so an item's reach equals its hit box.
float minimumSide = 0;

// The item's box grown about its centre to at least the minimum side each way.
Rect reachOf(const Rect& box) {
    // With a minimum side of 40, a box 30 wide and 50 high grows by 5 on the left and right and by
    // 0 above and below.
    const float growX = std::max(0.0f, minimumSide - box.size.width) / 2;
    const float growY = std::max(0.0f, minimumSide - box.size.height) / 2;
    return {box.minX() - growX, box.minY() - growY, box.size.width + 2 * growX, box.size.height + 2 * growY};
}

// Zero inside the box. For x from 0 to 10 and p.x = 13, dx is max(-13, 0, 3) = 3. The square root
// is left out because distances are only compared.
float squaredDistance(const Rect& box, Vec2 p) {
    const float dx = std::max({box.minX() - p.x, 0.0f, p.x - box.maxX()});
    const float dy = std::max({box.minY() - p.y, 0.0f, p.y - box.maxY()});
    return dx * dx + dy * dy;
}
}  // namespace

void Menu::setMinimumHitSide(float windowUnits) { minimumSide = std::max(0.0f, windowUnits); }

float Menu::minimumHitSide() { return minimumSide; }

Menu* Menu::create(const std::vector<MenuItem*>& items) { return makeAutoreleased<Menu>(items); }

bool Menu::init(const std::vector<MenuItem*>& items) {
    if (!Node::init()) return false;
    for (MenuItem* item : items) {
        if (item) addChild(item);
    }
    return true;
}

void Menu::onEnter() {
    Node::onEnter();
    // Registered while running only: cleanup() removes a node's listeners, and a menu may be
    // added again after that.
    if (listener_ && listener_->isRegistered()) return;
    listener_ = EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(true);
    // The callbacks hold a plain `this`, so the listener must not stay registered beyond onExit.
    listener_->onTouchBegan = [this](Touch* touch, Event*) { return onTouchBegan(touch); };
    listener_->onTouchMoved = [this](Touch* touch, Event*) { onTouchMoved(touch); };
    listener_->onTouchEnded = [this](Touch* touch, Event*) { onTouchEnded(touch); };
    listener_->onTouchCancelled = [this](Touch*, Event*) { onTouchCancelled(); };
    Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener_.get(), this);
}

void Menu::onExit() {
    onTouchCancelled();
    if (listener_) Director::getInstance().getEventDispatcher().removeEventListener(listener_.get());
    listener_ = RefPtr<EventListenerTouchOneByOne>();
    Node::onExit();
}

// One hidden ancestor is enough to refuse a press. The dispatcher checks only that the node runs,
// not that it is visible.
bool Menu::isShown() const {
    for (const Node* node = this; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

bool Menu::isTouchable(const MenuItem* item) const {
    // The parent check matters during a press: pressedItem_ keeps its item alive even after that
    // item has left this menu.
    return item->getParent() == this && item->isVisible() && item->isEnabled();
}

bool Menu::isOnItem(const MenuItem* item, Vec2 windowPoint) const {
    return isTouchable(item) && reachOf(item->getHitBox()).containsPoint(windowPoint);
}

MenuItem* Menu::itemAt(Vec2 windowPoint) const {
    MenuItem* nearest = nullptr;
    float nearestDistance = std::numeric_limits<float>::infinity();
    const auto& children = getChildren();
    // Backwards, so the last child wins where pictures overlap. A picture hit returns at once,
    // even if a margin hit was already noted.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        // Children may be other nodes; this test must come before the cast.
        if (!(*it)->isMenuButton()) continue;
        auto* item = static_cast<MenuItem*>(*it);
        if (!isTouchable(item)) continue;
        const Rect box = item->getHitBox();
        if (box.containsPoint(windowPoint)) return item;
        if (!reachOf(box).containsPoint(windowPoint)) continue;
        // Strictly less, so at equal distances the later child, visited first, is kept.
        if (const float d = squaredDistance(box, windowPoint); d < nearestDistance) {
            nearestDistance = d;
            nearest = item;
        }
    }
    return nearest;
}

bool Menu::onTouchBegan(Touch* touch) {
    // A press whose end never came is dropped: one touch at a time, a new one starts over.
    onTouchCancelled();
    if (!enabled_ || !isShown()) return false;
    MenuItem* item = itemAt(touch->getLocation());
    if (!item) return false;
    pressedItem_ = item;
    item->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch) {
    if (!pressedItem_) return;
    // pressedItem_ stays set when the finger slides off, so sliding back can select it again.
    bool on = isOnItem(pressedItem_.get(), touch->getLocation());
    if (on && !pressedItem_->isSelected()) pressedItem_->selected();
    if (!on && pressedItem_->isSelected()) pressedItem_->unselected();
}

void Menu::onTouchEnded(Touch* touch) {
    // Taken into a local first: the item outlives its own callback, and no member is used after
    // activate().
    RefPtr<MenuItem> item = std::move(pressedItem_);
    if (!item) return;
    item->unselected();
    if (enabled_ && isOnItem(item.get(), touch->getLocation())) item->activate();
}

void Menu::onTouchCancelled() {
    RefPtr<MenuItem> item = std::move(pressedItem_);
    if (item) item->unselected();
}

void Menu::alignItemsVertically() { alignItemsVerticallyWithPadding(kDefaultPadding); }

void Menu::alignItemsVerticallyWithPadding(float padding) {
    const auto& children = getChildren();
    // Starting at minus one padding leaves gaps only between items. Two items 20 high with padding
    // 5 give 45, so top is 22.5 and the centres land at 12.5 and -12.5.
    float height = -padding;
    for (const Node* child : children) height += child->getContentSize().height * child->getScaleY() + padding;
    float top = height / 2;
    for (Node* child : children) {
        float extent = child->getContentSize().height * child->getScaleY();
        child->setPosition(0, top - extent / 2);
        top -= extent + padding;
    }
}

void Menu::alignItemsHorizontallyWithPadding(float padding) {
    const auto& children = getChildren();
    float width = -padding;
    for (const Node* child : children) width += child->getContentSize().width * child->getScaleX() + padding;
    // Widths 30 and 10 with padding 5 total 45: left starts at -22.5 and the items are placed at
    // -7.5 and 17.5.
    float left = -width / 2;
    for (Node* child : children) {
        float extent = child->getContentSize().width * child->getScaleX();
        child->setPosition(left + extent / 2, 0);
        left += extent + padding;
    }
}

}  // namespace engine
