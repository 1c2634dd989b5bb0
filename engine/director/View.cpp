/*
 * Keeps the frame and design sizes and converts between them with one factor per axis.
 */
#include "engine/director/View.h"

namespace engine {

View* View::create(const std::string& name, Size framePixels) { return makeAutoreleased<View>(name, framePixels); }

bool View::init(const std::string& name, Size framePixels) {
    name_ = name;
    frameSize_ = framePixels;
    designSize_ = framePixels;
    return true;
}

void View::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    designSize_ = Size(width, height);
    policy_ = policy;
}

// Without a design width the factor is 1, which avoids a division by zero.
float View::getScaleX() const { return designSize_.width > 0 ? frameSize_.width / designSize_.width : 1.0f; }

float View::getScaleY() const { return designSize_.height > 0 ? frameSize_.height / designSize_.height : 1.0f; }

// Flips y, then scales: with a 576 × 1024 frame and a 288 × 512 design, pixel (100, 24) from the
// top becomes (50, 500).
Vec2 View::frameToWindow(Vec2 framePixelFromTop) const {
    return {framePixelFromTop.x / getScaleX(), (frameSize_.height - framePixelFromTop.y) / getScaleY()};
}

}  // namespace engine
