// A layer filled with one colour (popup backdrops). The fill colour's alpha is the fill's own;
// the node's opacity starts at 255 so children are not dimmed with the backdrop.
#pragma once

#include "engine/scene/Layer.h"

namespace engine {

class ColorLayer : public Layer {
public:
    static ColorLayer* create(Color4B color);
    static ColorLayer* create(Color4B color, float width, float height);
    bool init() override;
    bool init(Color4B color);
    bool init(Color4B color, float width, float height);

    Color4B getFillColor() const { return fill_; }
    void setFillColor(Color4B color) { fill_ = color; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWindow, float opacity) override;

private:
    Color4B fill_;
};

}  // namespace engine
