/*
 * Maps between the game's units, which grow upwards, and output pixels, which grow downwards.
 * fit() computes one centred rectangle, and the conversions in both directions share it and its
 * single scale.
 */
#include "backends/sdl/Viewport.h"

#include <algorithm>
#include <cmath>

namespace sdl {

Viewport Viewport::fit(engine::Size units, float outputWidth, float outputHeight) {
    Viewport v;
    v.units = units;
    // With nothing to scale, the whole output becomes the picture, and the division below is
    // avoided.
    if (units.width <= 0 || units.height <= 0 || outputWidth <= 0 || outputHeight <= 0) {
        v.pixels = {0, 0, std::max(outputWidth, 0.0f), std::max(outputHeight, 0.0f)};
        return v;
    }
    // The tighter side decides: 320 x 480 units in 1280 x 720 give min(4, 1.5), so 480 x 720
    // pixels starting at x 400.
    const float scale = std::min(outputWidth / units.width, outputHeight / units.height);
    // Whole pixels, so the picture's edges are sharp and a screenshot's bars are exact.
    const float w = std::round(units.width * scale), h = std::round(units.height * scale);
    v.pixels = {std::floor((outputWidth - w) / 2), std::floor((outputHeight - h) / 2), w, h};
    return v;
}

SDL_FPoint Viewport::toPixels(engine::Vec2 p) const {
    const float k = pixelsPerUnit();
    return {pixels.x + p.x * k, pixels.y + pixels.h - p.y * k};
}

std::optional<engine::Vec2> Viewport::toUnits(SDL_FPoint pixel) const {
    if (pixel.x < pixels.x || pixel.y < pixels.y || pixel.x >= pixels.x + pixels.w || pixel.y >= pixels.y + pixels.h) {
        return std::nullopt;
    }
    return toUnitsClamped(pixel);
}

engine::Vec2 Viewport::toUnitsClamped(SDL_FPoint pixel) const {
    const float k = pixelsPerUnit();
    const float x = std::clamp((pixel.x - pixels.x) / k, 0.0f, units.width);
    const float y = std::clamp((pixels.y + pixels.h - pixel.y) / k, 0.0f, units.height);
    return {x, y};
}

}  // namespace sdl
