// The pixel size of a picture file, read from its header only (no pixels are decoded).
// Required for: Sprite content sizes, which the game reads whatever the backend draws with.
#pragma once

#include "engine/base/Geometry.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Cached by path, failures too (one "IMAGE: ..." log line per bad file, not one per sprite).
std::optional<Size> pictureSize(const std::string& path);

// The size a picture file's first bytes declare; nothing (and one "IMAGE: ..." line naming
// `name`) when they are not a PNG file's or do not say.
std::optional<Size> pictureSizeOf(std::string_view head, const std::string& name);

}  // namespace engine
