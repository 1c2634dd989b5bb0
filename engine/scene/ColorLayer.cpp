/*
 * Fills a layer's content rectangle with one colour. Each init passes on to the three-argument
 * one, which falls back on the window size and a fully transparent black where the caller gave
 * none.
 */
#include "engine/scene/ColorLayer.h"

#include "engine/director/Director.h"
#include "engine/platform/Renderer.h"

namespace engine {

ColorLayer* ColorLayer::create(Color4B color) { return makeAutoreleased<ColorLayer>(color); }

ColorLayer* ColorLayer::create(Color4B color, float width, float height) {
    return makeAutoreleased<ColorLayer>(color, width, height);
}

bool ColorLayer::init() { return init(Color4B{0, 0, 0, 0}); }

bool ColorLayer::init(Color4B color) {
    Size window = Director::getInstance().getWinSize();
    return init(color, window.width, window.height);
}

bool ColorLayer::init(Color4B color, float width, float height) {
    if (!Layer::init()) return false;
    fill_ = color;
    // Has to follow Layer::init, which sets the window size and would overwrite this one.
    setContentSize(Size(width, height));
    return true;
}

void ColorLayer::draw(Renderer& renderer, const AffineTransform& nodeToWindow, float opacity) {
    Size size = getContentSize();
    renderer.fillRect(Rect(0, 0, size.width, size.height), nodeToWindow, fill_, opacity);
}

}  // namespace engine
