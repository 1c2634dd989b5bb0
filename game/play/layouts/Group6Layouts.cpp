// Stage group 6 (stages 6-1 to 6-10): every kind but the kinetic block; dynamic circles in 6-6.
#include "game/play/layouts/StageLayout.h"

namespace {

// 6-1: the goal in a room high on the left, open below, where a gliding block shuttles between
// two posts; on the right an elevator rises and falls between a low stop and a ceiling.
constexpr LayoutRow stage60[] = {
    square(170, 400, 0, 4, 100, 0, 0.1f, 0.1f, 0, 1, 1),
    square(570, 400, 4, 8, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    square(50, 1000, 8, 9, 0, 0, 0.1f, 0.1f, 0, 1, 1),
    square(770, 1000, 9, 10, 0, 0, 0.1f, 0.1f, 0, 1, 1),
    square(1100, 500, 10, 13, 100, 0, 0.1f, 0.1f, 0, 1, 1),
    square(1390, 600, 13, 17, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    square(1250, 2270, 17, 18, 0, 0, 0.3f, 0.1f, 0, 1, 1),
    square(620, 1900, 18, 21, 100, 0, 0.1f, 0.1f, 0, 1, 1),
    dynamic(300, 1000, 21, 22, 0, 0, 0.35f, 0.1f, 0, 1, 1, widthMillionOver(150), absolute(0)),
    dynamic(1250, 2000, 22, 23, 0, 0, 0.2f, 0.1f, 0, 1, 1, absolute(0), heightMillionOver(260)),
};

// 6-2: the goal in a room low on the right, its door at the lower right; a bumper stands before
// the door and a gliding block shuttles across it; pegs and walls on the left.
constexpr LayoutRow stage61[] = {
    square(750, 1400, 0, 4, 100, 0, 0.1f, 0.1f, 0, 1, 1),
    square(650, 1400, 4, 8, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    square(1150, 1480, 8, 10, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    square(750, 1850, 10, 13, 100, 0, 0.1f, 0.1f, 0, 1, 1),
    square(1390, 1800, 13, 14, 0, 0, 0.1f, 0.1f, 0, 1, 1),
    square(100, 1000, 14, 16, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    square(100, 1300, 16, 18, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    square(220, 700, 18, 19, 0, 0, 0.1f, 0.1f, 0, 1, 1),
    square(420, 700, 19, 20, 0, 0, 0.1f, 0.1f, 0, 1, 1),
    square(620, 700, 20, 21, 0, 0, 0.1f, 0.1f, 0, 1, 1),
    circle(1250, 2100, 21, 22, 0, 0, 0.8f, 1, 1),
    dynamic(1150, 1800, 22, 23, 0, 0, 0.25f, 0.1f, 0, 1, 1, widthMillionOver(180), absolute(0)),
};

// 6-3: the goal in a room high in the middle, open below, where a bumper sits; two elevators rise
// and fall on either side between their own stops and ceilings.
constexpr LayoutRow stage62[] = {
    square(820, 350, 0, 3, 100, 0, 0.1f, 0.1f, 0, 1, 1),
    square(720, 350, 3, 7, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    square(1120, 350, 7, 11, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    square(450, 1000, 11, 12, 0, 0, 0.3f, 0.1f, 0, 1, 1),
    square(1290, 1000, 12, 13, 0, 0, 0.3f, 0.1f, 0, 1, 1),
    square(100, 1200, 13, 17, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    square(450, 2270, 17, 18, 0, 0, 0.3f, 0.1f, 0, 1, 1),
    square(620, 1700, 18, 21, 100, 0, 0.1f, 0.1f, 0, 1, 1),
    square(1290, 2270, 21, 22, 0, 0, 0.3f, 0.1f, 0, 1, 1),
    circle(895, 900, 22, 23, 0, 0, 0.66f, 1, 1),
    dynamic(450, 2000, 23, 24, 0, 0, 0.2f, 0.1f, 0, 1, 1, absolute(0), heightMillionOver(230)),
    dynamic(1290, 2000, 24, 25, 0, 0, 0.2f, 0.1f, 0, 1, 1, absolute(0), heightMillionOver(300)),
    square(1300, 700, 25, 26, 0, 0, 0.1f, 0.1f, 0, 1, 1),
};

// 6-4: the goal behind a narrow slot at the left end of a tall tunnel, a fan turning in its
// floor; a plate at the tunnel's mouth turns a rising ball in, a second fan turns beside the way
// up, and an elevator climbs between a stop and the tunnel.
constexpr LayoutRow stage63[] = {
    square(120, 753, 0, 4, 100, 0, 0.1f, 0.1f, 0, 1, 1),
    square(520, 650, 4, 8, 100, 0, 0.1f, 0.1f, 0, 1, 1),
    square(120, 965, 8, 12, 100, 0, 0.1f, 0.1f, 0, 1, 1),
    square(520, 1200, 12, 16, 100, 0, 0.1f, 0.1f, 0, 1, 1),
    square(1050, 700, 16, 17, 0, 0, 0.1f, 0.4f, 45, 1, 1),
    square(1390, 300, 17, 20, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    square(1390, 600, 20, 23, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    square(1290, 1900, 23, 25, 100, 0, 0.1f, 0.1f, 0, 1, 1),
    square(220, 1500, 25, 27, 100, 0, 0.1f, 0.1f, 0, 1, 1),
    square(420, 1500, 27, 28, 0, 0, 0.1f, 0.1f, 0, 1, 1),
    square(620, 2270, 28, 29, 0, 0, 0.3f, 0.1f, 0, 1, 1),
    rotation(670, 1000, 29, 30, 0, 0, 0.05f, 0.28f, 90, 1, 1, 0, 0),
    rotation(1230, 1400, 30, 31, 0, 0, 0.05f, 0.25f, -60, 1, 1, 0, 0),
    dynamic(620, 2100, 31, 32, 0, 0, 0.2f, 0.1f, 0, 1, 1, absolute(0), heightMillionOver(280)),
};

// 6-5: the goal's room high on the left with its door on the right side; two fans turn before
// the door and a gliding block sweeps the whole width under a shelf.
constexpr LayoutRow stage64[] = {
    square(170, 350, 0, 4, 100, 0, 0.1f, 0.1f, 0, 1, 1),
    square(570, 420, 4, 6, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    square(170, 775, 6, 10, 100, 0, 0.1f, 0.1f, 0, 1, 1),
    square(1390, 300, 10, 15, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    square(1390, 800, 15, 19, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    square(720, 1400, 19, 23, 100, 0, 0.1f, 0.1f, 0, 1, 1),
    square(1120, 1400, 23, 26, 100, 0, 0.1f, 0.1f, 0, 1, 1),
    square(100, 1000, 26, 31, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    rotation(800, 700, 31, 32, 0, 0, 0.05f, 0.35f, 90, 1, 1, 0, 0),
    rotation(1100, 1000, 32, 33, 0, 0, 0.05f, 0.4f, -60, 1, 1, 0, 0),
    dynamic(400, 1250, 33, 34, 0, 0, 0.3f, 0.1f, 0, 1, 1, widthMillionOver(160), absolute(0)),
};

// 6-7: the goal in a room whose floor has one gap right under it, where a spinner turns; a long
// gliding block shuttles fast under the room.
constexpr LayoutRow stage66[] = {
    square(920, 500, 0, 2, 100, 0, 0.1f, 0.1f, 0, 1, 1),
    square(1120, 500, 2, 4, 100, 0, 0.1f, 0.1f, 0, 1, 1),
    square(820, 500, 4, 9, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    square(1320, 500, 9, 13, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    square(870, 1000, 13, 14, 100, 0, 0.1f, 0.1f, 0, 1, 1),
    square(1270, 1000, 14, 16, 100, 0, 0.1f, 0.1f, 0, 1, 1),
    square(150, 1200, 16, 17, 0, 0, 0.1f, 0.1f, 0, 1, 1),
    square(1390, 1200, 17, 18, 0, 0, 0.1f, 0.1f, 0, 1, 1),
    rotation(1070, 1000, 18, 19, 0, 0, 0.05f, 0.28f, 120, 1, 1, 0, 0),
    dynamic(700, 1200, 19, 20, 0, 0, 0.4f, 0.1f, 0, 1, 1, widthMillionOver(100), absolute(0)),
};

// 6-8: the goal in a nook low in the middle with a short lip on its right: a bumper below it, and
// beside the bumper a fast spinner sweeping the way in from the lower right.
constexpr LayoutRow stage67[] = {
    square(750, 1450, 0, 4, 100, 0, 0.1f, 0.1f, 0, 1, 1),
    square(650, 1450, 4, 8, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    square(1390, 1000, 8, 10, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    square(1390, 1200, 10, 12, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    square(220, 1000, 12, 14, 100, 0, 0.1f, 0.1f, 0, 1, 1),
    square(1050, 1600, 14, 16, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    circle(800, 2000, 16, 17, 0, 0, 0.75f, 1, 1),
    rotation(1060, 2000, 17, 18, 0, 0, 0.05f, 0.26f, 120, 1, 1, 0, 0),
};

// 6-9: the goal in a narrow pocket on the left between two shelves; go up the right past the
// low shelf, off the plate across the middle, past a fan, while an elevator climbs between a stop
// and the shelf.
constexpr LayoutRow stage68[] = {
    square(120, 1275, 0, 3, 100, 0, 0.1f, 0.1f, 0, 1, 1),
    square(120, 1477, 3, 5, 100, 0, 0.1f, 0.1f, 0, 1, 1),
    square(320, 1477, 5, 6, 0, 0, 0.1f, 0.1f, 0, 1, 1),
    square(420, 1800, 6, 13, 100, 0, 0.1f, 0.1f, 0, 1, 1),
    square(800, 2270, 13, 14, 0, 0, 0.3f, 0.1f, 0, 1, 1),
    square(220, 1000, 14, 16, 100, 0, 0.1f, 0.1f, 0, 1, 1),
    square(420, 1000, 16, 18, 100, 0, 0.1f, 0.1f, 0, 1, 1),
    square(620, 1000, 18, 20, 100, 0, 0.1f, 0.1f, 0, 1, 1),
    square(820, 1000, 20, 22, 100, 0, 0.1f, 0.1f, 0, 1, 1),
    square(1340, 1400, 22, 23, 0, 0, 0.1f, 0.4f, 45, 1, 1),
    square(1390, 500, 23, 26, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    square(1390, 800, 26, 28, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    square(100, 1700, 28, 30, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    square(100, 1900, 30, 32, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    rotation(800, 1250, 32, 33, 0, 0, 0.05f, 0.35f, 110, 1, 1, 0, 0),
    dynamic(800, 2100, 33, 34, 0, 0, 0.3f, 0.1f, 0, 1, 1, absolute(0), heightMillionOver(250)),
};

// 6-10: the goal in a cage with a door on the left and one on top, each guarded by its own
// windmill, and only a slot on the right behind a third; walls up both edges, a floor below.
constexpr LayoutRow stage69[] = {
    square(700, 1200, 0, 1, 0, 0, 0.1f, 0.1f, 0, 1, 1),
    square(1000, 1200, 1, 2, 0, 0, 0.1f, 0.1f, 0, 1, 1),
    square(700, 1700, 2, 6, 100, 0, 0.1f, 0.1f, 0, 1, 1),
    square(600, 1200, 6, 8, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    square(600, 1600, 8, 10, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    square(1100, 1200, 10, 12, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    square(1100, 1500, 12, 15, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    square(100, 700, 14, 18, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    square(100, 1100, 18, 22, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    square(1340, 700, 22, 26, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    square(1340, 1100, 26, 30, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    square(620, 2100, 31, 33, 100, 0, 0.1f, 0.1f, 0, 1, 1),
    rotation(420, 1450, 33, 34, 0, 0, 0.05f, 0.3f, 100, 1, 1, 0, 0),
    rotation(1280, 1450, 34, 35, 0, 0, 0.05f, 0.3f, -60, 1, 1, 0, 0),
    rotation(850, 1000, 35, 36, 0, 0, 0.05f, 0.3f, 60, 1, 1, 0, 0),
};

// 6-6: two heavy circles pushed upward.
constexpr LayoutRow stage65[] = {
    square(370, 800, 6, 7, 100, 0, 0.1f, 0.1f, 0, 1, 1),
    square(1070, 800, 6, 7, 100, 0, 0.1f, 0.1f, 0, 1, 1),
    square(270, 1900, 21, 22, 0, 100, 0.145f, 0.28f, -45, 1, 1),
    square(1070, 2000, 22, 23, 0, 100, 0.145f, 0.28f, -45, 1, 1),
    square(170, 1800, 23, 26, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    square(1370, 1800, 28, 29, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    square(1170, 1900, 23, 26, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    square(520, 1800, 28, 29, 100, 0, 0.6f, 0.1f, 0, 1, 1),
    square(1195, 1800, 33, 34, 100, 0, 0.25f, 0.1f, 0, 1, 1),
    square(670, 2100, 34, 39, 100, 0, 0.1f, 0.1f, 0, 1, 1),
    circleDynamic(370, 1400, 39, 40, 0, 0, 1, 1, 1, absolute(0), heightMillionOver(100)),
    circleDynamic(1070, 1470, 40, 41, 0, 0, 1, 1, 1, absolute(0), heightMillionOver(123)),
};

}  // namespace

extern const GroupLayouts kGroup6Layouts = {{
    {stage60, {320, 600}},
    {stage61, {900, 1600}},
    {stage62, {920, 585}},
    {stage63, {170, 860}},
    {stage64, {320, 570}},
    {stage65, {720, 450}},
    {stage66, {1070, 750}},
    {stage67, {850, 1660}},
    {stage68, {270, 1400}},
    {stage69, {850, 1450}},
}};
