// The desktop's own touches of the game's look, shared by the window and the screenshots.
#pragma once

#include <SDL.h>

namespace desktop {

// The dark plum of the art's outlines: the bars beside the picture frame it like its own edge.
inline constexpr SDL_Color kBarColor{0x3b, 0x2a, 0x4a, 255};

}  // namespace desktop
