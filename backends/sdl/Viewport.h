// Where the game's picture sits in the output: as large as fits, its shape kept, centred; the rest
// of the output is bars (left and right on a wide window, above and below on a tall one).
// Required for: engine/base/Geometry.h, SDL2 (points).
//
// The engine still reports its design size (the phone's exact fit); only this mapping of that
// view onto the desktop's pixels keeps the aspect. Drawing and input both go through it, so a
// click lands where the picture shows it, and a click on a bar lands nowhere.
#pragma once

#include "engine/base/Geometry.h"

#include <SDL.h>

#include <optional>

namespace sdl {

struct Viewport {
    engine::Size units;  // the game's window units (its design size)
    SDL_FRect pixels{};  // the picture's rectangle in output pixels, origin top-left

    static Viewport fit(engine::Size units, float outputWidth, float outputHeight);

    float pixelsPerUnit() const { return units.width > 0 ? pixels.w / units.width : 1.0f; }
    // Window units (origin bottom-left) to output pixels.
    SDL_FPoint toPixels(engine::Vec2 unit) const;
    // Output pixels to window units; nothing when the pixel is on a bar.
    std::optional<engine::Vec2> toUnits(SDL_FPoint pixel) const;
    // The same, with a pixel on a bar moved to the picture's nearest edge (a drag that leaves it).
    engine::Vec2 toUnitsClamped(SDL_FPoint pixel) const;
};

}  // namespace sdl
