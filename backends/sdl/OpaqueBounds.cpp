/*
 * Scans the alpha bytes once for the edges of what shows and counts the pixels that decide whether
 * the box is solid.
 */
#include "backends/sdl/OpaqueBounds.h"

#include <algorithm>

namespace sdl {

PixelBox opaqueBounds(const engine::Picture& picture) {
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.rgba.size() < static_cast<std::size_t>(picture.width) * picture.height * 4) {
        return {};
    }
    // The edges start inside out, so the first showing pixel sets all four; with none, right stays
    // -1 and the box comes back empty.
    int left = picture.width, top = picture.height, right = -1, bottom = -1;
    std::size_t showing = 0, opaque = 0;
    for (int y = 0; y < picture.height; ++y) {
        const std::uint8_t* row = &picture.rgba[static_cast<std::size_t>(y) * picture.width * 4];
        for (int x = 0; x < picture.width; ++x) {
            if (row[x * 4 + 3] == 0) continue;
            ++showing;
            if (row[x * 4 + 3] == 255) ++opaque;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < left) return {};
    // Both edges are inclusive, hence the + 1: columns 2 to 4 are 3 wide.
    const int w = right - left + 1, h = bottom - top + 1;
    // Pixels outside the box are all transparent: it is solid when all it holds is opaque.
    return {left, top, w, h, opaque == showing && opaque == static_cast<std::size_t>(w) * h};
}

}  // namespace sdl
