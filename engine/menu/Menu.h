// A group of buttons that takes touches.
// Required for: every button of the game (items live in a menu, which the caller places).
//
// A press begins on an enabled, visible item (the pressed picture shows) and runs that item's
// callback when it ends on the same item; moving off releases the pressed look and moving back
// shows it again. A touch that begins on no enabled item is not claimed and goes on to the
// listeners below. The menu is a swallowing one-touch listener at its place in the scene graph.
//
// An item smaller than the minimum hit side (0 unless a touch backend sets one) also takes
// touches in a margin around its picture, out to that side: a finger need not land on a small
// button exactly. A touch on a picture goes to that item; one in margins only, to the nearest.
#pragma once

#include <vector>

#include "engine/input/EventListener.h"
#include "engine/menu/MenuItem.h"
#include "engine/scene/Node.h"

namespace engine {

class Menu : public Node {
public:
    static Menu* create(const std::vector<MenuItem*>& items = {});
    using Node::init;  // an overload, not a replacement of the plain init()
    bool init(const std::vector<MenuItem*>& items);

    // Stacks the items top to bottom, centred on the menu's origin.
    void alignItemsVertically();  // gap of 5 window units
    void alignItemsVerticallyWithPadding(float padding);
    // Lines the items up left to right, centred on the menu's origin.
    void alignItemsHorizontallyWithPadding(float padding);

    // A disabled menu claims no touches and completes no press (its items keep their looks).
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    void onEnter() override;
    void onExit() override;

    static constexpr float kDefaultPadding = 5.0f;

    // The smallest hit area of any item, in window units, for every menu (pictures and layout
    // stay as they are).
    static void setMinimumHitSide(float windowUnits);
    static float minimumHitSide();

private:
    bool onTouchBegan(Touch* touch);
    void onTouchMoved(Touch* touch);
    void onTouchEnded(Touch* touch);
    void onTouchCancelled();
    // The top-most enabled, visible item whose picture is under a window point; else the
    // nearest one whose margin is.
    MenuItem* itemAt(Vec2 windowPoint) const;
    bool isTouchable(const MenuItem* item) const;
    bool isOnItem(const MenuItem* item, Vec2 windowPoint) const;
    bool isShown() const;

    RefPtr<EventListenerTouchOneByOne> listener_;
    RefPtr<MenuItem> pressedItem_;
    bool enabled_ = true;
};

}  // namespace engine
