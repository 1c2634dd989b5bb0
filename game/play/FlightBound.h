// How long a shot may fly. The world has no gravity and its bounces lose nothing, so a ball caught
// between the ground and a row of blocks would fly for ever; a flight that has neither scored nor
// left the field this long after the launch ends as a lost ball does. The stored shots clear within
// 3.3 s and their hand-model variants within 4.5 s; the figures behind 15 s: levels/README.md.
// Required for: the stage's frame step, and everyone who plays its shots by the same rule (the
// solver, its hand model, the atlas, the random-shot sweep). Depends on nothing.
#pragma once

namespace flight_bound {

inline constexpr float kSeconds = 15.0f;
// The same bound in frames of the game's fixed 60 a second: the frame on which it ends the flight,
// counted from the one that launched it.
inline constexpr int kFrames = 15 * 60;

// Has a flight that has lasted `seconds` of game time (the sum of its frames' dt) run out? A hair
// below the bound, so 900 frames of 1/60 s reach it whatever the rounding of their sum.
constexpr bool outlasted(double seconds) { return seconds >= kSeconds - 1e-4; }

}  // namespace flight_bound
