// Stage group 4 (stages 4-1 to 4-10): squares and rotating bars.
#include "game/play/layouts/StageLayout.h"

namespace {

// 4-1: a single bar turning low over the middle: the plain shot always meets its middle, a shot
// from either side passes it.
constexpr LayoutRow stage40[] = {
    rotation(720, 2000, 0, 1, 0, 0, 0.1f, 0.4f, 45, 1, 1, 0, 0),
};

// 4-2: the goal in a pocket on the right, open to the left and at its lower corner; a bar turns
// in front of the corner, and a wall on the left edge sends a ball across.
constexpr LayoutRow stage41[] = {
    square(1150, 1050, 0, 3, 100, 0, 0.1f, 0.1f, 0, 1, 1),
    square(1250, 1450, 3, 5, 100, 0, 0.1f, 0.1f, 0, 1, 1),
    square(1390, 1050, 5, 10, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    square(100, 700, 10, 16, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    rotation(1000, 1650, 16, 17, 0, 0, 0.1f, 0.4f, 90, 1, 1, 0, 0),
};

// 4-3: the goal's room in the top right with a window in its left wall at the goal's height; a
// turnstile spins before the window, and the left edge's wall banks a ball across to it.
constexpr LayoutRow stage42[] = {
    square(1050, 250, 0, 4, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    square(1050, 840, 4, 5, 0, 0, 0.1f, 0.1f, 0, 1, 1),
    square(1150, 1000, 5, 8, 100, 0, 0.1f, 0.1f, 0, 1, 1),
    square(1150, 250, 8, 11, 100, 0, 0.1f, 0.1f, 0, 1, 1),
    square(100, 600, 11, 18, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    rotation(850, 750, 18, 19, 0, 0, 0.05f, 0.3f, 70, 1, 1, 0, 0),
};

// 4-4: a paddle turns in the one gap of the floor under the goal, opening and shutting it.
constexpr LayoutRow stage43[] = {
    square(620, 900, 0, 4, 100, 0, 0.1f, 0.1f, 0, 1, 1),
    square(1292, 900, 4, 5, 0, 0, 0.1f, 0.1f, 0, 1, 1),
    square(520, 500, 5, 9, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    square(1390, 350, 9, 14, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    square(620, 250, 14, 17, 100, 0, 0.1f, 0.1f, 0, 1, 1),
    square(920, 250, 17, 20, 100, 0, 0.1f, 0.1f, 0, 1, 1),
    square(220, 1700, 20, 23, 100, 0, 0.1f, 0.1f, 0, 1, 1),
    rotation(1155, 900, 23, 24, 0, 0, 0.05f, 0.3f, 100, 1, 1, 0, 0),
};

// 4-6: the goal in an alcove on the right; a fast bar guards the way in from below and a slow
// long one turns in the open field.
constexpr LayoutRow stage45[] = {
    square(900, 1400, 0, 5, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    square(1000, 1400, 5, 9, 100, 0, 0.1f, 0.1f, 0, 1, 1),
    square(1000, 1950, 9, 11, 100, 0, 0.1f, 0.1f, 0, 1, 1),
    square(1390, 1500, 11, 14, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    rotation(1150, 2180, 14, 15, 0, 0, 0.05f, 0.3f, 120, 1, 1, 0, 0),
    rotation(600, 1000, 15, 16, 0, 0, 0.1f, 0.5f, -45, 1, 1, 0, 0),
};

// 4-7: a corridor up the right side to the goal, with three bars turning along its right-hand
// wall: the lowest reaches across the way up and must be passed while it stands on end.
constexpr LayoutRow stage46[] = {
    square(950, 600, 0, 5, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    square(950, 1100, 5, 10, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    square(950, 1600, 10, 15, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    square(1390, 600, 15, 21, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    square(1390, 1200, 21, 26, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    square(1050, 250, 26, 28, 100, 0, 0.1f, 0.1f, 0, 1, 1),
    square(1250, 250, 28, 30, 100, 0, 0.1f, 0.1f, 0, 1, 1),
    square(720, 1900, 30, 31, 0, 0, 0.1f, 0.1f, 0, 1, 1),
    rotation(1250, 1750, 31, 32, 0, 0, 0.05f, 0.16f, 60, 1, 1, 0, 0),
    rotation(1270, 1350, 32, 33, 0, 0, 0.05f, 0.12f, -50, 1, 1, 0, 0),
    rotation(1270, 950, 33, 34, 0, 0, 0.05f, 0.12f, 110, 1, 1, 0, 0),
};

// 4-8: two bars turning against each other like gears in the gap of the floor under the goal.
constexpr LayoutRow stage47[] = {
    square(320, 800, 0, 3, 100, 0, 0.1f, 0.1f, 0, 1, 1),
    square(620, 800, 3, 6, 100, 0, 0.1f, 0.1f, 0, 1, 1),
    square(900, 250, 6, 8, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    square(900, 450, 8, 10, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    square(100, 1200, 10, 12, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    square(100, 1500, 12, 14, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    square(620, 1800, 14, 16, 100, 0, 0.1f, 0.1f, 0, 1, 1),
    square(1300, 1500, 16, 17, 0, 0, 0.1f, 0.1f, 0, 1, 1),
    rotation(1025, 800, 17, 18, 0, 0, 0.05f, 0.32f, 90, 1, 1, 0, 0),
    rotation(1315, 800, 18, 19, 0, 0, 0.05f, 0.32f, -60, 1, 1, 0, 0),
};

// 4-10: the goal in a niche on the right edge; a hammer sweeps before it, and a shelf and a wall
// on the left lead a ball round to the niche.
constexpr LayoutRow stage49[] = {
    square(1250, 600, 0, 2, 100, 0, 0.1f, 0.1f, 0, 1, 1),
    square(1250, 950, 2, 4, 100, 0, 0.1f, 0.1f, 0, 1, 1),
    square(100, 600, 4, 10, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    square(420, 1300, 10, 15, 100, 0, 0.1f, 0.1f, 0, 1, 1),
    square(920, 1800, 15, 19, 100, 0, 0.1f, 0.1f, 0, 1, 1),
    square(720, 2100, 19, 20, 0, 0, 0.1f, 0.1f, 0, 1, 1),
    square(700, 500, 20, 21, 0, 0, 0.1f, 0.4f, 0, 1, 1),
    rotation(1050, 780, 21, 22, 0, 0, 0.05f, 0.4f, 100, 1, 1, 0, 0),
};

// 4-5: three bars spinning about their centres, the middle one anticlockwise.
constexpr LayoutRow stage44[] = {
    rotation(570, 980, 0, 1, 0, 0, 0.1f, 0.35f, 40, 1, 1, 0, 0),
    rotation(870, 1280, 1, 2, 0, 0, 0.1f, 0.35f, -60, 1, 1, 0, 0),
    rotation(570, 1580, 2, 3, 0, 0, 0.1f, 0.35f, 80, 1, 1, 0, 0),
    square(220, 1850, 3, 7, 100, 0, 0.1f, 0.1f, 0, 1, 1),
    square(920, 1850, 3, 7, 100, 0, 0.1f, 0.1f, 0, 1, 1),
};

// 4-9: columns and beams, tilted deflectors, a spinning bar and two arms on one pivot.
constexpr LayoutRow stage48[] = {
    square(170, 685, 0, 4, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    square(470, 685, 4, 6, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    square(970, 685, 6, 8, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    square(1270, 685, 10, 14, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    square(170, 1785, 14, 18, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    square(470, 1785, 18, 22, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    square(970, 1785, 22, 26, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    square(1270, 1785, 26, 30, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    square(570, 685, 32, 36, 100, 0, 0.1f, 0.1f, 0, 1, 1),
    square(570, 1785, 36, 40, 100, 0, 0.1f, 0.1f, 0, 1, 1),
    rotation(720, 355, 40, 41, 0, 0, 0.05f, 0.3f, 50, 1, 1, 0, 0),
    square(220, 435, 42, 43, 100, 0, 0.1f, 0.3f, -45, 1, 1),
    square(1220, 435, 43, 44, 100, 0, 0.1f, 0.3f, 45, 1, 1),
    rotation(720, 1255, 44, 45, 0, 0, 0.1f, 0.3f, 120, 1, 1, 0, -1.7f),
    rotation(720, 1255, 45, 46, 0, 0, 0.1f, 0.3f, 120, 1, 1, 0, 1.7f),
    square(320, 2085, 46, 47, 100, 0, 0.1f, 0.1f, 45, 1, 1),
};

}  // namespace

extern const GroupLayouts kGroup4Layouts = {{
    {stage40, {720, 650}},
    {stage41, {1250, 1254}},
    {stage42, {1250, 710}},
    {stage43, {1130, 500}},
    {stage44, {720, 500}},
    {stage45, {1120, 1675}},
    {stage46, {1150, 430}},
    {stage47, {1180, 357}},
    {stage48, {320, 1885}},
    {stage49, {1350, 780}},
}};
