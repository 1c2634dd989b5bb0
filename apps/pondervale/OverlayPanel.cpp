/*
 * Holds one root node that the picture, button and text calls fill and that draw() visits
 * directly. Buttons are told apart from the other children by a non-empty name, which is also the
 * stem of their two pictures. Positions are window units because the root is drawn with the
 * identity transform.
 */
#include "apps/pondervale/OverlayPanel.h"

#include "engine/platform/Renderer.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"

#include <algorithm>

namespace desktop {

namespace {
constexpr engine::Color4B kDim{0, 0, 0, 150};
const std::string kNormal = "_0.png";
const std::string kPressed = "_1.png";
}  // namespace

OverlayPanel::OverlayPanel() { clear(); }

// Replacing the root lets go of the old tree, so pointers returned earlier must not be used
// afterwards.
void OverlayPanel::clear() { root_ = engine::Node::create(); }

engine::Sprite* OverlayPanel::picture(const std::string& path, engine::Vec2 centre, float scale) {
    engine::Sprite* sprite = engine::Sprite::create(path);
    sprite->setPosition(centre.x, centre.y);
    sprite->setScale(scale);
    root_->addChild(sprite);
    return sprite;
}

engine::Sprite* OverlayPanel::button(const std::string& stem, engine::Vec2 centre) {
    engine::Sprite* sprite = picture(stem + kNormal, centre);
    sprite->setName(stem);
    return sprite;
}

engine::Label* OverlayPanel::text(const char* font, const std::string& words, engine::Vec2 centre, float height,
                                  engine::Color3B color, float maxWidth, bool leftAligned) {
    engine::Label* label = engine::Label::createWithBMFont(font, words);
    const engine::Size size = label->getContentSize();
    float scale = size.height > 0 ? height / size.height : 1.0f;
    // Narrowing shrinks the height too: a 400 x 50 label at height 8 gets scale 0.16 and is 64
    // wide; with maxWidth 32 the scale becomes 0.08 and the height 4.
    if (maxWidth > 0 && size.width * scale > maxWidth) scale = maxWidth / size.width;
    label->setScale(scale);
    label->setColor(color);
    if (leftAligned) label->setAnchorPoint({0.0f, 0.5f});
    label->setPosition(centre.x, centre.y);
    root_->addChild(label);
    return label;
}

void OverlayPanel::press(engine::Vec2 point) {
    for (engine::Node* child : root_->getChildren()) {
        if (child->getName().empty()) continue;
        // The cast is unchecked, so only sprites may carry a name in this tree.
        auto* sprite = static_cast<engine::Sprite*>(child);
        sprite->setPicture(child->getName() + (hits(child, point) ? kPressed : kNormal));
    }
}

// A point this far outside the window hits no button, so press() puts the normal picture back on
// each.
void OverlayPanel::releaseButtons() { press({-1.0e6f, -1.0e6f}); }

void OverlayPanel::draw(engine::Renderer& renderer, engine::Size window, bool dim) const {
    if (dim) renderer.fillRect({0, 0, window.width, window.height}, engine::AffineTransform::identity(), kDim, 1.0f);
    root_->visit(renderer, engine::AffineTransform::identity(), 1.0f);
}

bool OverlayPanel::hits(const engine::Node* node, engine::Vec2 point, float margin) {
    const engine::Rect box = node->getBoundingBox();
    return point.x >= box.minX() - margin && point.x <= box.maxX() + margin && point.y >= box.minY() - margin &&
           point.y <= box.maxY() + margin;
}

}  // namespace desktop
