// A button that is a word in a bitmap font, dimmed while pressed: for the few controls (watch,
// skip, watch again) that need no pictures of their own.
// Required for: engine menu items and labels.
#pragma once

#include <string>

#include "engine/menu/MenuItem.h"

namespace engine {
class Label;
}

class TextButton : public engine::MenuItem {
public:
    static TextButton* create(const std::string& fontPath, const std::string& text, engine::MenuCallback callback);
    using MenuItem::init;  // an overload, not a replacement of the plain init()
    bool init(const std::string& fontPath, const std::string& text, engine::MenuCallback callback);

    void selected() override;
    void unselected() override;
    engine::Label* label() const { return label_; }

private:
    engine::Label* label_ = nullptr;
};
