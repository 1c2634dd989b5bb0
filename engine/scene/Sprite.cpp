/*
 * Ties a picture's path and declared size to a node. Both init(picturePath) and later picture
 * changes go through setPicture, so path, picture size and content size change together; draw then
 * uses the stored values.
 */
#include "engine/scene/Sprite.h"

#include "engine/platform/Renderer.h"
#include "engine/resources/PictureInfo.h"

namespace engine {

Sprite* Sprite::create(const std::string& picturePath) { return makeAutoreleased<Sprite>(picturePath); }

Sprite* Sprite::create() { return makeAutoreleased<Sprite>(); }

bool Sprite::init() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

bool Sprite::init(const std::string& picturePath) {
    init();
    setPicture(picturePath);
    return true;
}

void Sprite::setPicture(const std::string& picturePath) {
    picturePath_ = picturePath;
    // An unreadable size becomes 0 × 0, which draw skips, so init still succeeds with a bad path.
    pictureSize_ = pictureSize(picturePath).value_or(Size());
    setContentSize(pictureSize_);
}

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWindow, float opacity) {
    if (picturePath_.empty() || pictureSize_.width <= 0 || pictureSize_.height <= 0) return;
    renderer.drawPicture(picturePath_, Rect(0, 0, pictureSize_.width, pictureSize_.height), nodeToWindow,
                         getColor(), opacity);
}

}  // namespace engine
