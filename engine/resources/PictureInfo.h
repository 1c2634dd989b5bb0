// The pixel size of a picture file, read from its header only (no pixels are decoded).
// Required for: Sprite content sizes, which the game reads whatever the backend draws with.
#pragma once

#include "engine/base/Geometry.h"

#include <optional>
#include <string>

namespace engine {

// Cached by path, failures too (one "IMAGE: ..." log line per bad file, not one per sprite).
std::optional<Size> pictureSize(const std::string& path);

}  // namespace engine
