// A shot as a player makes it: where the ball starts, where the finger lifts after aiming, and
// how long after the ball is ready the first touch comes. Touch points are kept to 0.01 window
// units so a shot written as text is the very same shot when it is read back (by this tool, by
// the atlas, or by pondervale-headless through a generated scenario).
// Required for: the solver, the atlas and the replay scenarios. Depends on engine/input only.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Geometry.h"
#include "engine/input/Touch.h"

namespace solver {

struct Shot {
    float start_x = 144.0f;           // the ball's centre after the first touch, window units
    engine::Vec2 release{144, 300};   // where the aiming touch ends
    int delay = 0;                    // frames after the ball is ready before the first touch

    bool operator==(const Shot&) const = default;
};

struct TouchStep {
    engine::TouchPhase phase;
    engine::Vec2 at;
};

// The six touches of a shot, one per frame: touch low in the middle, slide the ball to start_x
// and lift, then touch again, drag to the release point and lift. Only the slide's x and the
// release point matter to the game; the rest are fixed so a written scenario repeats them.
inline constexpr float kSlideY = 40.0f;
std::array<TouchStep, 6> touchesOf(const Shot& shot);
// The first three of them place the ball; the rest aim and launch it.
inline constexpr std::size_t kPlacingTouches = 3;

// The shot whose aim points from `ball` at `angleDegrees` (0 up, positive to the right) with a
// drag of `drag` window units; the release point is pulled back inside the window if needed
// (a finger cannot leave the screen) and rounded to the 0.01 grid.
Shot aimedShot(float start_x, float ballY, float angleDegrees, float drag, int delay,
               engine::Size window);

// A value on the 0.01 grid, as text and back gives the same float (std::from_chars).
float onGrid(double value);
std::string gridText(float value);

// One line of levels/solutions.txt: "STAGE START_X RELEASE_X RELEASE_Y DELAY [# note]".
std::string formatSolution(int stage, const Shot& shot, const std::string& note);
struct StoredSolution {
    int stage = 0;
    Shot shot;
};
// nullopt for blank and comment lines and for lines that do not parse.
std::optional<StoredSolution> parseSolution(std::string_view line);

}  // namespace solver
