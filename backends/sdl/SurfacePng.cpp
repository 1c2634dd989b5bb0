/*
 * Creates a 32-bit offscreen surface with a software renderer bound to it, reads single pixels
 * back and writes a surface out as a PNG.
 */
#include "backends/sdl/SurfacePng.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace sdl {

OffscreenTarget::OffscreenTarget(int width, int height) {
    // On a little-endian machine this format lies in memory as R, G, B, A, the byte order pixel()
    // and writePng() read.
    surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ABGR8888);
    if (surface) renderer = SDL_CreateSoftwareRenderer(surface);
}

OffscreenTarget::~OffscreenTarget() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
}

SDL_Color OffscreenTarget::pixel(int x, int y) const {
    const auto* row = static_cast<const Uint8*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch;
    const Uint8* p = row + static_cast<std::ptrdiff_t>(x) * 4;
    return SDL_Color{p[0], p[1], p[2], p[3]};
}

bool writePng(const SDL_Surface* surface, const std::string& path) {
    return stbi_write_png(path.c_str(), surface->w, surface->h, 4, surface->pixels, surface->pitch) != 0;
}

}  // namespace sdl
