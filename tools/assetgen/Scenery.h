// Full-canvas backgrounds: a sky gradient with the scenery of a group at the bottom and a few
// quiet details in the sky. The middle stays open, since the blocks are played there.
// Required for: game, menu, stage and start backgrounds. Depends on Draw and Palette.
#pragma once

#include "tools/assetgen/Dice.h"
#include "tools/assetgen/Draw.h"
#include "tools/assetgen/Palette.h"

#include <cstdint>
#include <memory>

namespace assetgen {

// Paints the whole canvas; `horizon` is the height (from the bottom) the scenery reaches.
std::unique_ptr<Picture> drawBackground(const GroupTheme& theme, uint32_t seed, double horizon = 520);

}  // namespace assetgen
