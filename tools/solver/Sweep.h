// The random-shot sweep: many shots a player might make on a stage, drawn from a fixed seed, played
// to their end by the game's own rules, to count the flights that would never end (the ones the
// flight bound, game/play/FlightBound.h, ends as lost) and how long the clearing ones take; and
// the same for the hand model's shots around the stage's stored shot.
// Required for: solver --sweep. Depends on Evaluator, Hand.
#pragma once

#include <cstdint>
#include <optional>

#include "tools/solver/Evaluator.h"
#include "tools/solver/Hand.h"

namespace solver {

struct SweepFigures {
    int stage = 0;
    long shots = 0;         // random shots that launched
    long goals = 0;
    long edge = 0;          // left the field
    long outlasted = 0;     // flew out their time without goal or edge: trapped
    long stillFlying = 0;   // no outcome a frame past the bound (the game must leave none)
    int longestClear = 0;   // frames of flight of the slowest clearing random shot
    long handShots = 0;     // the hand model around the stored shot
    long handOutlasted = 0;
    int longestHandClear = 0;
};

// Random start (anywhere the ball may stand), aim (up to 85 degrees from straight up), drag (from a
// tap's length to the longest) and, where something moves, moment (the first 5 s after the ball
// is ready). The same seed gives the same shots.
SweepFigures sweepStage(int stage, const SearchOptions& options, int shots, std::optional<Shot> stored,
                        std::uint64_t seed = 0x5EEB);

}  // namespace solver
