// The drawing interface a backend implements (SDL draws pixels, headless records nothing or counts).
// Required for: Node::visit, Sprite and ColorLayer drawing.
//
// Everything is given in window units with the origin at the bottom-left corner; the backend maps
// window units to its pixels with the view's factors. No backend header is ever included here.
#pragma once

#include "engine/base/Geometry.h"

#include <string>

namespace engine {

class Renderer {
public:
    virtual ~Renderer() = default;

    virtual void beginFrame() = 0;
    // Draws the region `sourceInPicturePixels` of the picture over the content rectangle
    // (0, 0, source width, source height), mapped to the window by `contentToWindow`.
    virtual void drawPicture(const std::string& path, const Rect& sourceInPicturePixels,
                             const AffineTransform& contentToWindow, Color3B tint, float opacity) = 0;
    // Fills `rectInContent` (content units) mapped by `contentToWindow`; `opacity` (0..1)
    // multiplies the colour's own alpha.
    virtual void fillRect(const Rect& rectInContent, const AffineTransform& contentToWindow,
                          Color4B color, float opacity) = 0;
    virtual void endFrame() = 0;

    // A renderer that readies pictures ahead (decodes and uploads them while other frames are
    // shown) says so; it is then handed, during a frame, each picture a scene about to be shown
    // will draw. Nothing is drawn.
    virtual bool preparesPictures() const { return false; }
    virtual void preparePicture(const std::string& /*path*/) {}
};

}  // namespace engine
