// Writes an SDL surface (as the offscreen software renderer fills it) to a PNG file.
#pragma once

#include <SDL.h>

#include <string>

namespace sdl {

// An offscreen picture a software renderer draws into: RGBA, `width` × `height` pixels.
struct OffscreenTarget {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;

    OffscreenTarget(int width, int height);
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;
    explicit operator bool() const { return renderer != nullptr; }

    // The pixel at (x, y) from the top-left corner, as RGBA.
    SDL_Color pixel(int x, int y) const;
};

bool writePng(const SDL_Surface* surface, const std::string& path);

}  // namespace sdl
