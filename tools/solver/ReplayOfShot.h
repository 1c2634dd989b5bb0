// The solver's stored shots as the game's replays: the same touches at the same frames, so every
// stage's proof can be watched in the game (solver --replay writes the codes).
// Required for: the solver's --replay, the test that plays every stored shot as a replay.
#pragma once

#include <string>
#include <vector>

#include "game/replay/ReplayShot.h"
#include "tools/solver/Shot.h"

namespace solver {

// The shot's six touches (touchesOf) come one a frame from its delay: the ball is set down two
// frames after the first and launched three after that. The layout is the stage's as built now.
ReplayShot replayOf(int stage, const Shot& shot);

// Prints the replay code of each stage's stored shot in `solutionsFile`, one a line, in the order
// asked (every stored shot when `stages` is empty). 1 when a stage has no stored shot or the file
// cannot be read, else 0.
int printReplayCodes(const std::string& solutionsFile, const std::vector<int>& stages);

}  // namespace solver
