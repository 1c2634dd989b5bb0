#include "engine/menu/MenuItem.h"

#include "engine/platform/Renderer.h"
#include "engine/resources/PictureInfo.h"

namespace engine {
namespace {

// A node that neither moves, turns nor scales what it holds (a scene, a full-window layer):
// multiplying by its transform, the identity, could change no more than the sign of a zero, which
// no test of a point against a box sees.
bool holdsAsIs(const Node& node) {
    const Vec2 anchor = node.getAnchorPoint();
    const Size size = node.getContentSize();
    return node.getPositionX() == 0 && node.getPositionY() == 0 && node.getScaleX() == 1 &&
           node.getScaleY() == 1 && node.getRotation() == 0 && anchor.x * size.width == 0 &&
           anchor.y * size.height == 0;
}

}  // namespace

bool MenuItem::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

void MenuItem::setEnabled(bool enabled) {
    enabled_ = enabled;
    // A disabled item drops its pressed look at once, without waiting for the touch to end.
    if (!enabled) selected_ = false;
}

void MenuItem::selected() { selected_ = true; }

void MenuItem::unselected() { selected_ = false; }

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    // The callback may drop the last other reference to this item (closing its popup).
    RefPtr<MenuItem> keepAlive(this);
    // Runs a copy, since the callback may call setCallback() on this item and so destroy the
    // function that is still running.
    MenuCallback callback = callback_;
    callback(this);
}

Rect MenuItem::getHitBox() const {
    // The node-to-world transform, less the multiplications by ancestors that hold it as is: every
    // touch asks each button of the scene's menus.
    AffineTransform toWorld = getNodeToParentTransform();
    for (const Node* up = getParent(); up; up = up->getParent()) {
        if (!holdsAsIs(*up)) toWorld = up->getNodeToParentTransform() * toWorld;
    }
    return toWorld.boxOfContent(getContentSize());
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& pressed, MenuCallback callback) {
    // The empty path means there is no disabled picture; current() then falls through to the other
    // two.
    return makeAutoreleased<MenuItemImage>(normal, pressed, std::string(), std::move(callback));
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& pressed,
                                     const std::string& disabled, MenuCallback callback) {
    return makeAutoreleased<MenuItemImage>(normal, pressed, disabled, std::move(callback));
}

bool MenuItemImage::init(const std::string& normal, const std::string& pressed, const std::string& disabled,
                         MenuCallback callback) {
    if (!MenuItem::init()) return false;
    auto picture = [](const std::string& path) {
        // Sizes are looked up once here rather than at every draw. No path or an unknown size
        // gives a zero size, which draw() skips.
        return Picture{path, path.empty() ? Size() : pictureSize(path).value_or(Size())};
    };
    normal_ = picture(normal);
    pressed_ = picture(pressed);
    disabled_ = picture(disabled);
    setCallback(std::move(callback));
    setContentSize(normal_.size);
    return true;
}

const MenuItemImage::Picture& MenuItemImage::current() const {
    // Disabled is tested first and so wins over pressed. A state without a picture falls through,
    // in the end to the normal one.
    if (!isEnabled() && !disabled_.path.empty()) return disabled_;
    if (isSelected() && !pressed_.path.empty()) return pressed_;
    return normal_;
}

const std::string& MenuItemImage::getCurrentPicture() const { return current().path; }

void MenuItemImage::draw(Renderer& renderer, const AffineTransform& nodeToWindow, float opacity) {
    const Picture& picture = current();
    if (picture.size.width <= 0 || picture.size.height <= 0) return;
    Size content = getContentSize();
    // Centres the picture on the content size, in the item's own units. A 110 x 44 pressed picture
    // on a 100 x 40 normal one is shifted by (-5, -2) and sticks out equally on all sides.
    AffineTransform centred{1, 0, 0, 1, (content.width - picture.size.width) / 2,
                            (content.height - picture.size.height) / 2};
    renderer.drawPicture(picture.path, Rect(0, 0, picture.size.width, picture.size.height), nodeToWindow * centred,
                         getColor(), opacity);
}

MenuItemToggle* MenuItemToggle::createWithCallback(MenuCallback callback, const std::vector<MenuItem*>& items) {
    return makeAutoreleased<MenuItemToggle>(std::move(callback), items);
}

bool MenuItemToggle::init(MenuCallback callback, const std::vector<MenuItem*>& items) {
    if (!MenuItem::init()) return false;
    setCallback(std::move(callback));
    for (MenuItem* item : items) {
        // These references keep the items alive while they are not shown, when they are not
        // children of the toggle.
        if (item) items_.emplace_back(item);
    }
    if (!items_.empty()) {
        selectedIndex_ = items_.size();  // so that setSelectedIndex(0) shows the first
        setSelectedIndex(0);
    }
    return true;
}

void MenuItemToggle::setSelectedIndex(std::size_t index) {
    // Leaving early for the index already shown also avoids adding the same child twice.
    if (index >= items_.size() || index == selectedIndex_) return;
    if (selectedIndex_ < items_.size()) removeChild(items_[selectedIndex_].get(), false);
    selectedIndex_ = index;
    MenuItem* item = items_[index].get();
    // The toggle is as large as the item it shows, which sits on its centre.
    Size size = item->getBoundingBox().size;
    setContentSize(size);
    item->setPosition(size.width / 2, size.height / 2);
    addChild(item);
}

MenuItem* MenuItemToggle::getSelectedItem() const {
    // Null when the toggle has no items, as index 0 is then out of range.
    return selectedIndex_ < items_.size() ? items_[selectedIndex_].get() : nullptr;
}

void MenuItemToggle::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    // Applies to the hidden items as well, so the next one shown has the same state as the toggle.
    for (auto& item : items_) item->setEnabled(enabled);
}

void MenuItemToggle::selected() {
    MenuItem::selected();
    if (MenuItem* item = getSelectedItem()) item->selected();
}

void MenuItemToggle::unselected() {
    MenuItem::unselected();
    if (MenuItem* item = getSelectedItem()) item->unselected();
}

void MenuItemToggle::activate() {
    // MenuItem::activate() checks this too, but only after the index would have moved on.
    if (!isEnabled()) return;
    // With three items, index 2 goes back to 0. With a single item the index stays the same and
    // only the callback runs.
    if (!items_.empty()) setSelectedIndex((selectedIndex_ + 1) % items_.size());
    // Called last so that the callback already sees the new index; the sender it gets is the
    // toggle, not the item shown.
    MenuItem::activate();
}

}  // namespace engine
