// Buttons: a menu item runs its callback when a press on it ends on it (see engine/menu/Menu.h).
// Required for: engine/menu/Menu and every button of the game.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {

using MenuCallback = std::function<void(Ref* sender)>;

class MenuItem : public Node {
public:
    bool init() override;

    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    void setCallback(MenuCallback callback) { callback_ = std::move(callback); }
    // The pressed look, while a finger is down on the item.
    virtual void selected();
    virtual void unselected();
    bool isSelected() const { return selected_; }
    // A completed press: runs the callback with this item as the sender.
    virtual void activate();

    // Where touches hit the item: its content rectangle as a box in window space.
    Rect getHitBox() const;

    bool isMenuButton() const final { return true; }

private:
    MenuCallback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

// A button of pictures: normal, pressed and (optionally) disabled. Its content size is the
// normal picture's; the other pictures are drawn centred on it.
class MenuItemImage : public MenuItem {
public:
    static MenuItemImage* create(const std::string& normal, const std::string& pressed, MenuCallback callback = {});
    static MenuItemImage* create(const std::string& normal, const std::string& pressed, const std::string& disabled,
                                 MenuCallback callback);
    using MenuItem::init;  // an overload, not a replacement of the plain init()
    bool init(const std::string& normal, const std::string& pressed, const std::string& disabled,
              MenuCallback callback);

    // The picture shown now: disabled (when there is one), pressed while selected, else normal.
    const std::string& getCurrentPicture() const;

    void draw(Renderer& renderer, const AffineTransform& nodeToWindow, float opacity) override;

private:
    struct Picture {
        std::string path;
        Size size;
    };
    const Picture& current() const;

    Picture normal_;
    Picture pressed_;
    Picture disabled_;
};

// Cycles through its items: shows the first, and each press moves to the next (wrapping) before
// the toggle's callback runs. The items' own callbacks are not called.
class MenuItemToggle : public MenuItem {
public:
    static MenuItemToggle* createWithCallback(MenuCallback callback, const std::vector<MenuItem*>& items);
    using MenuItem::init;  // an overload, not a replacement of the plain init()
    bool init(MenuCallback callback, const std::vector<MenuItem*>& items);

    std::size_t getSelectedIndex() const { return selectedIndex_; }
    void setSelectedIndex(std::size_t index);
    MenuItem* getSelectedItem() const;

    void setEnabled(bool enabled) override;
    void selected() override;
    void unselected() override;
    void activate() override;

private:
    std::vector<RefPtr<MenuItem>> items_;
    std::size_t selectedIndex_ = 0;
};

}  // namespace engine
