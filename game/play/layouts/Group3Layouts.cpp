// Stage group 3 (stages 3-1 to 3-10): squares and gliding (dynamic) blocks.
#include "game/play/layouts/StageLayout.h"

namespace {

// 3-1: the goal in a chamber with a wide door below; two gliding blocks slide to and fro at their
// own pace in a rail under the door, and a post keeps the plain shot out.
constexpr LayoutRow stage30[] = {
    square(520, 350, 0, 5, 100, 0, 0.1f, 0.1f, 0, 1, 1),
    square(420, 350, 5, 11, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    square(1020, 350, 11, 17, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    square(520, 850, 17, 18, 0, 0, 0.2f, 0.1f, 0, 1, 1),
    square(920, 850, 18, 19, 0, 0, 0.2f, 0.1f, 0, 1, 1),
    square(720, 1450, 19, 20, 0, 0, 0.1f, 0.1f, 0, 1, 1),
    square(220, 1050, 20, 22, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    square(1220, 1050, 22, 24, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    square(100, 900, 24, 29, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    square(1340, 300, 29, 34, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    dynamic(620, 1150, 34, 35, 0, 0, 0.3f, 0.1f, 0, 1, 1, widthMillionOver(220), absolute(0)),
    dynamic(820, 1000, 35, 36, 0, 0, 0.2f, 0.1f, 0, 1, 1, widthMillionOver(130), absolute(0)),
};

// 3-2: the goal's room high on the right, walled on its left and floored; an elevator rises and
// falls across its open corner between a low stop and a short ceiling.
constexpr LayoutRow stage31[] = {
    square(870, 250, 0, 8, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    square(870, 1050, 8, 10, 100, 0, 0.1f, 0.1f, 0, 1, 1),
    square(1170, 250, 12, 15, 100, 0, 0.1f, 0.1f, 0, 1, 1),
    square(100, 800, 14, 26, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    square(1330, 2270, 26, 27, 0, 0, 0.3f, 0.1f, 0, 1, 1),
    dynamic(1330, 1900, 26, 27, 0, 0, 0.2f, 0.1f, 0, 1, 1, absolute(0), heightMillionOver(250)),
};

// 3-4: the goal under a roof against the left wall; a gliding block crosses below it between two
// posts, a moving board to bank off or to wait out.
constexpr LayoutRow stage33[] = {
    square(230, 400, 0, 4, 100, 0, 0.1f, 0.1f, 0, 1, 1),
    square(100, 500, 4, 8, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    square(330, 900, 8, 10, 100, 0, 0.1f, 0.1f, 0, 1, 1),
    square(150, 1300, 10, 11, 0, 0, 0.1f, 0.1f, 0, 1, 1),
    square(1050, 1300, 11, 12, 0, 0, 0.1f, 0.1f, 0, 1, 1),
    square(620, 1900, 12, 15, 100, 0, 0.1f, 0.1f, 0, 1, 1),
    square(1200, 800, 15, 16, 0, 0, 0.1f, 0.5f, 0, 1, 1),
    square(720, 600, 16, 17, 0, 0, 0.1f, 0.1f, 0, 1, 1),
    dynamic(400, 1300, 17, 18, 0, 0, 0.2f, 0.1f, 0, 1, 1, widthMillionOver(180), absolute(0)),
};

// 3-5: the goal in a niche on the left, reached only by a level run from the right that a plate
// starts; three elevators rise and fall across the run at their own pace.
constexpr LayoutRow stage34[] = {
    square(170, 1000, 0, 3, 100, 0, 0.1f, 0.1f, 0, 1, 1),
    square(170, 1400, 3, 6, 100, 0, 0.1f, 0.1f, 0, 1, 1),
    square(70, 1150, 6, 8, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    square(1340, 1200, 8, 9, 0, 0, 0.1f, 0.4f, 45, 1, 1),
    square(450, 700, 9, 12, 100, 0, 0.1f, 0.1f, 0, 1, 1),
    square(700, 600, 12, 15, 100, 0, 0.1f, 0.1f, 0, 1, 1),
    square(950, 700, 15, 18, 100, 0, 0.1f, 0.1f, 0, 1, 1),
    square(450, 1750, 18, 21, 100, 0, 0.1f, 0.1f, 0, 1, 1),
    square(700, 1850, 21, 24, 100, 0, 0.1f, 0.1f, 0, 1, 1),
    square(950, 1750, 24, 27, 100, 0, 0.1f, 0.1f, 0, 1, 1),
    dynamic(550, 1600, 27, 28, 0, 0, 0.2f, 0.1f, 0, 1, 1, absolute(0), heightMillionOver(200)),
    dynamic(800, 1300, 28, 29, 0, 0, 0.2f, 0.1f, 0, 1, 1, absolute(0), heightMillionOver(260)),
    dynamic(1050, 1000, 29, 30, 0, 0, 0.2f, 0.1f, 0, 1, 1, absolute(0), heightMillionOver(320)),
};

// 3-6: the goal high on the right above a long floor; a ceiling on the left turns a steep shot
// across, and two gliding blocks sweep the way between the walls.
constexpr LayoutRow stage35[] = {
    square(820, 800, 0, 7, 100, 0, 0.1f, 0.1f, 0, 1, 1),
    square(220, 300, 7, 14, 100, 0, 0.1f, 0.1f, 0, 1, 1),
    square(100, 400, 14, 17, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    square(1390, 300, 17, 19, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    square(620, 1800, 19, 22, 100, 0, 0.1f, 0.1f, 0, 1, 1),
    square(300, 1300, 22, 24, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    dynamic(300, 600, 24, 25, 0, 0, 0.2f, 0.1f, 0, 1, 1, widthMillionOver(150), absolute(0)),
    dynamic(700, 1000, 25, 26, 0, 0, 0.2f, 0.1f, 0, 1, 1, widthMillionOver(230), absolute(0)),
};

// 3-7: the goal in a box open at the left; a gliding block shuttles in front of the door and an
// elevator on the left wall, over a low stop, turns a rising ball in.
constexpr LayoutRow stage36[] = {
    square(970, 650, 0, 4, 100, 0, 0.1f, 0.1f, 0, 1, 1),
    square(970, 1050, 4, 8, 100, 0, 0.1f, 0.1f, 0, 1, 1),
    square(1270, 750, 8, 11, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    square(470, 750, 11, 12, 0, 0, 0.1f, 0.1f, 0, 1, 1),
    square(470, 950, 12, 13, 0, 0, 0.1f, 0.1f, 0, 1, 1),
    square(100, 500, 13, 17, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    square(100, 1200, 17, 20, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    square(300, 350, 20, 21, 0, 0, 0.1f, 0.3f, -45, 1, 1),
    square(250, 2270, 21, 22, 0, 0, 0.3f, 0.1f, 0, 1, 1),
    square(1200, 1600, 22, 24, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    dynamic(620, 850, 24, 25, 0, 0, 0.2f, 0.1f, 0, 1, 1, widthMillionOver(250), absolute(0)),
    dynamic(250, 1700, 25, 26, 0, 0, 0.2f, 0.1f, 0, 1, 1, absolute(0), heightMillionOver(300)),
};

// 3-8: a shutter of four gliding slats under the goal, each at its own speed between two walls:
// the way up through them opens and shuts.
constexpr LayoutRow stage37[] = {
    square(950, 950, 0, 4, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    square(950, 1350, 4, 8, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    square(1390, 950, 8, 12, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    square(1390, 1350, 12, 16, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    square(100, 1000, 16, 21, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    square(420, 700, 21, 24, 100, 0, 0.1f, 0.1f, 0, 1, 1),
    square(300, 400, 24, 25, 0, 0, 0.1f, 0.1f, 0, 1, 1),
    dynamic(1100, 1000, 25, 26, 0, 0, 0.2f, 0.1f, 0, 1, 1, widthMillionOver(240), absolute(0)),
    dynamic(1150, 1200, 26, 27, 0, 0, 0.2f, 0.1f, 0, 1, 1, widthMillionOver(190), absolute(0)),
    dynamic(1200, 1400, 27, 28, 0, 0, 0.2f, 0.1f, 0, 1, 1, widthMillionOver(150), absolute(0)),
    dynamic(1100, 1600, 28, 29, 0, 0, 0.2f, 0.1f, 0, 1, 1, widthMillionOver(120), absolute(0)),
};

// 3-9: the goal low in the middle in a room open only on its right; a plate low on the right
// turns a ball in, and an elevator rising and falling over the plate shuts the way by turns.
constexpr LayoutRow stage38[] = {
    square(520, 1550, 0, 7, 100, 0, 0.1f, 0.1f, 0, 1, 1),
    square(520, 1650, 7, 11, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    square(1120, 1650, 11, 12, 0, 0, 0.1f, 0.1f, 0, 1, 1),
    square(620, 2050, 12, 17, 100, 0, 0.1f, 0.1f, 0, 1, 1),
    square(1350, 2200, 17, 18, 0, 0, 0.1f, 0.3f, -30, 1, 1),
    square(1320, 900, 18, 19, 0, 0, 0.4f, 0.1f, 0, 1, 1),
    square(720, 700, 19, 20, 0, 0, 0.5f, 0.1f, 0, 1, 1),
    square(350, 1200, 20, 21, 0, 0, 0.1f, 0.3f, -45, 1, 1),
    dynamic(1300, 1900, 21, 22, 0, 0, 0.3f, 0.1f, 0, 1, 1, absolute(0), heightMillionOver(220)),
};

// 3-10: two gates in the goal's floor, each shut in turn by a gliding block; walls below send a
// ball back and forth, and a low floor over the middle sends the plain shot back.
constexpr LayoutRow stage39[] = {
    square(770, 600, 0, 4, 100, 0, 0.1f, 0.1f, 0, 1, 1),
    square(670, 600, 4, 8, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    square(1170, 700, 8, 11, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    square(770, 1100, 11, 12, 0, 0, 0.1f, 0.1f, 0, 1, 1),
    square(1070, 1100, 12, 13, 0, 0, 0.1f, 0.1f, 0, 1, 1),
    square(420, 1200, 13, 16, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    square(1370, 1200, 16, 18, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    square(920, 1650, 18, 19, 0, 0, 0.1f, 0.1f, 0, 1, 1),
    square(670, 2000, 19, 21, 100, 0, 0.1f, 0.1f, 0, 1, 1),
    dynamic(570, 1250, 21, 22, 0, 0, 0.2f, 0.1f, 0, 1, 1, widthMillionOver(210), absolute(0)),
    dynamic(1000, 1350, 22, 23, 0, 0, 0.2f, 0.1f, 0, 1, 1, widthMillionOver(140), absolute(0)),
};

// 3-3: six gliding blocks pushed to the right between two columns of squares.
constexpr LayoutRow stage32[] = {
    square(1290, 630, 0, 6, 0, 300, 0.1f, 0.1f, 0, 1, 1),
    square(150, 630, 0, 6, 0, 300, 0.1f, 0.1f, 0, 1, 1),
    dynamic(420, 630, 2, 3, 0, 0, 0.2f, 0.1f, 0, 1, 1, widthMillionOver(200), absolute(0)),
    dynamic(520, 930, 3, 4, 0, 0, 0.2f, 0.1f, 0, 1, 1, widthMillionOver(100), absolute(0)),
    dynamic(620, 1230, 4, 5, 0, 0, 0.2f, 0.1f, 0, 1, 1, widthMillionOver(150), absolute(0)),
    dynamic(520, 1530, 5, 6, 0, 0, 0.2f, 0.1f, 0, 1, 1, widthMillionOver(180), absolute(0)),
    dynamic(520, 1830, 5, 6, 0, 0, 0.2f, 0.1f, 0, 1, 1, widthMillionOver(165), absolute(0)),
    dynamic(520, 2130, 5, 6, 0, 0, 0.2f, 0.1f, 0, 1, 1, widthMillionOver(130), absolute(0)),
};

}  // namespace

extern const GroupLayouts kGroup3Layouts = {{
    {stage30, {720, 610}},
    {stage31, {1070, 430}},
    {stage32, {720, 400}},
    {stage33, {380, 600}},
    {stage34, {270, 1200}},
    {stage35, {1250, 530}},
    {stage36, {1070, 850}},
    {stage37, {1160, 680}},
    {stage38, {900, 1800}},
    {stage39, {970, 850}},
}};
