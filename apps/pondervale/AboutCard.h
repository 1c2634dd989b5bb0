// The About card the settings panel opens: the game's version, its licence and the libraries it
// is built with and theirs (CREDITS), in the game's cards and fonts.
// Required for: apps/pondervale/OverlayPanel.h.
#pragma once

#include "apps/pondervale/OverlayPanel.h"

namespace desktop {

// Fills `panel` with the card centred on `centre` (window units); the caller adds its buttons.
void buildAboutCard(OverlayPanel& panel, engine::Vec2 centre);

}  // namespace desktop
