/*
 * Makes a menu item out of one bitmap-font label, taking the item's size from the text, and fades
 * the label while the item is pressed.
 */
#include "game/popups/TextButton.h"

#include "engine/base/Ref.h"
#include "engine/text/Label.h"

TextButton* TextButton::create(const std::string& fontPath, const std::string& text, engine::MenuCallback callback) {
    return engine::makeAutoreleased<TextButton>(fontPath, text, std::move(callback));
}

bool TextButton::init(const std::string& fontPath, const std::string& text, engine::MenuCallback callback) {
    if (!MenuItem::init()) return false;
    label_ = engine::Label::createWithBMFont(fontPath, text);
    const engine::Size size = label_->getContentSize();
    label_->setAnchorPoint({0.5f, 0.5f});
    // Half the size centres the label in the item's box: a 200 × 60 text sits at (100, 30).
    label_->setPosition(size.width / 2, size.height / 2);
    addChild(label_);
    setContentSize(size);
    setCallback(std::move(callback));
    return true;
}

void TextButton::selected() {
    MenuItem::selected();
    label_->setOpacity(140);
}

void TextButton::unselected() {
    MenuItem::unselected();
    label_->setOpacity(255);
}
