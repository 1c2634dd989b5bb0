#include "apps/pondervale/PauseCard.h"

namespace desktop {

// Centred like the game's popups; the card itself carries its words.
PauseCard::PauseCard() { panel_.picture("desktop/paused.png", {144, 256}); }

}  // namespace desktop
