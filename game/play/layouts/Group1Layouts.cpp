// Stage group 1 (stages 1-1 to 1-10): squares only.
#include "game/play/layouts/StageLayout.h"

namespace {

// 1-1: a roof of two rows over the goal.
constexpr LayoutRow stage10[] = {
    square(720, 615, 0, 5, 100, 100, 0.1f, 0.1f, 0, -1, 1),
    square(820, 715, 5, 9, 100, 100, 0.1f, 0.1f, 0, 1, 1),
};

// 1-2: two staircases of overlapping squares and one wide square.
constexpr LayoutRow stage11[] = {
    square(320, 1735, 0, 9, 50, 100, 0.1f, 0.1f, 0, 1, -1),
    square(700, 1925, 9, 18, 50, 100, 0.1f, 0.1f, 0, 1, -1),
    square(1250, 1025, 18, 19, 100, 100, 0.3f, 0.1f, 0, 1, 1),
};

// 1-3: the goal under a roof in the corner of a wall; a right-hand wall and a board to bank off.
constexpr LayoutRow stage12[] = {
    square(321, 350, 0, 5, 100, 0, 0.1f, 0.1f, 0, 1, 1),
    square(221, 350, 5, 11, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    square(1000, 1300, 11, 14, 100, 0, 0.1f, 0.1f, 0, 1, 1),
    square(1290, 600, 14, 20, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    square(570, 1700, 20, 24, 100, 0, 0.1f, 0.1f, 0, 1, 1),
};

// 1-4: a chimney up to the goal, fed by a funnel, a baffle in its throat, a floor over the middle.
constexpr LayoutRow stage13[] = {
    square(550, 400, 0, 6, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    square(1150, 400, 6, 12, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    square(450, 1000, 12, 17, 100, 100, 0.1f, 0.1f, 0, -1, 1),
    square(1250, 1000, 17, 19, 100, 100, 0.1f, 0.1f, 0, 1, 1),
    square(850, 750, 19, 20, 0, 0, 0.2f, 0.1f, 0, 1, 1),
    square(520, 1900, 20, 25, 100, 0, 0.1f, 0.1f, 0, 1, 1),
    square(250, 1700, 25, 26, 0, 0, 0.1f, 0.1f, 0, 1, 1),
    square(1190, 1700, 26, 27, 0, 0, 0.1f, 0.1f, 0, 1, 1),
};

// 1-5: the goal in an alcove on the right, roofed and walled; two boards high up to bank off.
constexpr LayoutRow stage14[] = {
    square(900, 1400, 0, 6, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    square(1000, 1400, 6, 10, 100, 0, 0.1f, 0.1f, 0, 1, 1),
    square(1000, 1950, 10, 12, 100, 0, 0.1f, 0.1f, 0, 1, 1),
    square(1390, 1500, 12, 15, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    square(350, 700, 15, 16, 0, 0, 0.5f, 0.1f, 0, 1, 1),
    square(1000, 500, 16, 17, 0, 0, 0.5f, 0.1f, 0, 1, 1),
};

// 1-6: the goal in a cup open downward with a board under it: shoot past the board, aslant.
constexpr LayoutRow stage15[] = {
    square(1000, 300, 0, 4, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    square(1390, 300, 4, 8, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    square(500, 1100, 8, 11, 100, 0, 0.1f, 0.1f, 0, 1, 1),
    square(1200, 1500, 11, 12, 0, 0, 0.3f, 0.1f, 0, 1, 1),
    square(200, 800, 12, 13, 0, 0, 0.1f, 0.3f, 0, 1, 1),
    square(720, 2000, 13, 14, 0, 0, 0.1f, 0.1f, 0, 1, 1),
};

// 1-7: a low shelf holds the goal under a long roof; a ladder of steps on the left and posts
// across the field make a maze of short bounces.
constexpr LayoutRow stage16[] = {
    square(670, 1650, 0, 6, 100, 0, 0.1f, 0.1f, 0, 1, 1),
    square(570, 1650, 6, 9, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    square(1270, 1650, 9, 11, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    square(770, 1950, 11, 14, 100, 0, 0.1f, 0.1f, 0, 1, 1),
    square(150, 900, 14, 17, 100, 100, 0.1f, 0.1f, 0, 1, 1),
    square(450, 1200, 17, 18, 0, 0, 0.1f, 0.1f, 0, 1, 1),
    square(1000, 700, 18, 19, 0, 0, 0.4f, 0.1f, 0, 1, 1),
    square(1300, 1000, 19, 21, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    square(700, 400, 21, 22, 0, 0, 0.1f, 0.1f, 0, 1, 1),
    square(300, 500, 22, 23, 0, 0, 0.1f, 0.1f, 0, 1, 1),
    square(1100, 1300, 23, 25, 100, 0, 0.1f, 0.1f, 0, 1, 1),
    square(720, 2150, 25, 27, 100, 0, 0.1f, 0.1f, 0, 1, 1),
    square(100, 1700, 27, 28, 0, 0, 0.1f, 0.1f, 0, 1, 1),
};

// 1-8: the goal between a lip and a tall right-hand wall over a short floor: come in from
// below on the left of the floor, or bank off the wall.
constexpr LayoutRow stage17[] = {
    square(1390, 250, 0, 4, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    square(1390, 650, 4, 7, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    square(1000, 250, 7, 10, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    square(1250, 750, 10, 12, 100, 0, 0.1f, 0.1f, 0, 1, 1),
    square(500, 1100, 12, 13, 0, 0, 0.7f, 0.1f, 0, 1, 1),
    square(200, 700, 13, 15, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    square(720, 1900, 15, 16, 0, 0, 0.3f, 0.1f, 0, 1, 1),
    square(1200, 1500, 16, 17, 0, 0, 0.1f, 0.5f, 0, 1, 1),
};

// 1-9: the goal tucked high against the left edge, walled on its right: a steep shot up the
// edge, under a ceiling that sends wide shots back.
constexpr LayoutRow stage18[] = {
    square(350, 250, 0, 6, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    square(600, 1000, 6, 10, 100, 0, 0.1f, 0.1f, 0, 1, 1),
    square(450, 250, 10, 16, 100, 0, 0.1f, 0.1f, 0, 1, 1),
    square(1350, 400, 16, 20, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    square(800, 1300, 20, 21, 0, 0, 0.6f, 0.1f, 0, 1, 1),
    square(720, 2000, 21, 22, 0, 0, 0.2f, 0.1f, 0, 1, 1),
    square(1050, 800, 22, 24, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    square(1150, 1600, 24, 25, 0, 0, 0.1f, 0.4f, 0, 1, 1),
    square(550, 1700, 25, 26, 0, 0, 0.1f, 0.1f, 0, 1, 1),
};

// 1-10: the first deflectors: a plate low on the left turns a shot straight up into a level run
// across, and a plate under the goal's box turns it up again; a shelf keeps the box shut below.
constexpr LayoutRow stage19[] = {
    square(1000, 250, 0, 5, 100, 0, 0.1f, 0.1f, 0, 1, 1),
    square(1000, 350, 5, 8, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    square(1400, 350, 8, 11, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    square(900, 1300, 11, 16, 100, 0, 0.1f, 0.1f, 0, 1, 1),
    square(250, 1050, 16, 17, 0, 0, 0.1f, 0.4f, -45, 1, 1),
    square(1200, 1050, 17, 18, 0, 0, 0.1f, 0.4f, -45, 1, 1),
    square(620, 1800, 18, 20, 100, 0, 0.1f, 0.1f, 0, 1, 1),
    square(1390, 1000, 20, 21, 0, 0, 0.1f, 0.3f, 0, 1, 1),
    square(500, 600, 21, 22, 0, 0, 0.3f, 0.1f, 0, 1, 1),
};

}  // namespace

extern const GroupLayouts kGroup1Layouts = {{
    {stage10, {720, 920}},
    {stage11, {1105, 579}},
    {stage12, {521, 520}},
    {stage13, {850, 300}},
    {stage14, {1120, 1675}},
    {stage15, {1180, 357}},
    {stage16, {970, 1800}},
    {stage17, {1215, 417}},
    {stage18, {153, 485}},
    {stage19, {1200, 400}},
}};
