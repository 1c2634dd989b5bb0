// The part of a picture that shows: the box around every pixel that is not fully transparent.
// Required for: engine/resources/TextureCache.h (the picture).
//
// Found once per picture before it is uploaded (on a prefetch worker where there is one), so the
// texture holds only that part.
#pragma once

#include "engine/resources/TextureCache.h"

namespace sdl {

// In the picture's pixels, y down; empty (w and h 0) when nothing shows. Solid when every pixel
// in it is fully opaque (it may then be drawn without blending).
struct PixelBox {
    int x = 0, y = 0, w = 0, h = 0;
    bool solid = false;
    bool empty() const { return w <= 0 || h <= 0; }
};

PixelBox opaqueBounds(const engine::Picture& picture);

}  // namespace sdl
