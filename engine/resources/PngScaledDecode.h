// A PNG decoded straight to a smaller copy: rows are inflated, unfiltered and averaged into the
// copy one at a time, so a 1440 x 2560 picture shown at 288 x 512 never sits in memory at its
// full size. The copy is the one scaledToFit makes from the full picture, pixel for pixel.
// Required for: zlib (streaming inflate, which also checks the data's checksum), PngCheck.
//
// Handles what the game ships (8-bit RGB and RGBA, not interlaced); any other file, a picture
// that fits already, or one that fails a check goes the whole way through decodePng (which says
// why it refuses a damaged file) and scaledToFit.
#pragma once

#include "engine/resources/TextureCache.h"

#include <string>

namespace engine {

Picture decodePngScaled(const std::string& bytes, const std::string& name, int maxWidth, int maxHeight);

}  // namespace engine
