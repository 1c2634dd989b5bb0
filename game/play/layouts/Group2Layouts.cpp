// Stage group 2 (stages 2-1 to 2-10): squares only.
#include "game/play/layouts/StageLayout.h"

namespace {

// 2-1: a bar low in the middle and a post under the goal send the plain shot back; the goal
// stands between two walls under a little roof, open to shots from either side.
constexpr LayoutRow stage20[] = {
    square(570, 1900, 0, 4, 100, 0, 0.1f, 0.1f, 0, 1, 1),
    square(250, 750, 4, 8, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    square(1190, 750, 8, 12, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    square(720, 850, 12, 13, 0, 0, 0.3f, 0.1f, 0, 1, 1),
    square(720, 1350, 13, 14, 0, 0, 0.1f, 0.1f, 0, 1, 1),
};

// 2-2: the goal in a box open to the left and at its lower corner; bank off the broken wall on
// the left edge.
constexpr LayoutRow stage21[] = {
    square(750, 1100, 0, 3, 100, 0, 0.1f, 0.1f, 0, 1, 1),
    square(850, 1450, 3, 5, 100, 0, 0.1f, 0.1f, 0, 1, 1),
    square(1050, 1100, 5, 9, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    square(100, 600, 9, 12, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    square(100, 1150, 12, 15, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    square(200, 1900, 15, 18, 100, 0, 0.1f, 0.1f, 0, 1, 1),
    square(1300, 700, 18, 19, 0, 0, 0.1f, 0.3f, 0, 1, 1),
};

// 2-3: three diamonds (a turned square with a smaller one on the same point) and two short stairs.
constexpr LayoutRow stage22[] = {
    square(350, 1490, 0, 1, 0, 0, 0.3f, 0.3f, 45, 1, 1),
    square(1090, 1490, 1, 2, 0, 0, 0.3f, 0.3f, 45, 1, 1),
    square(720, 1900, 2, 3, 0, 0, 0.3f, 0.3f, 45, 1, 1),
    square(350, 1490, 3, 4, 0, 0, 0.2f, 0.2f, 45, 1, 1),
    square(1090, 1490, 4, 5, 0, 0, 0.2f, 0.2f, 45, 1, 1),
    square(720, 1900, 5, 6, 0, 0, 0.2f, 0.2f, 45, 1, 1),
    square(320, 530, 6, 9, 100, 100, 0.1f, 0.1f, 0, 1, -1),
    square(1120, 530, 9, 12, 100, 100, 0.1f, 0.1f, 0, -1, -1),
};

// 2-4: ten single pieces: a board under the goal, a ceiling over it, and tilted plates around
// that turn shots from the sides in.
constexpr LayoutRow stage23[] = {
    square(720, 1100, 0, 1, 0, 0, 0.3f, 0.1f, 0, 1, 1),
    square(420, 650, 1, 2, 0, 0, 0.1f, 0.4f, 45, 1, 1),
    square(1020, 650, 2, 3, 0, 0, 0.1f, 0.4f, -45, 1, 1),
    square(250, 1500, 3, 4, 0, 0, 0.1f, 0.4f, -45, 1, 1),
    square(1190, 1500, 4, 5, 0, 0, 0.1f, 0.4f, 45, 1, 1),
    square(100, 900, 5, 6, 0, 0, 0.1f, 0.5f, 0, 1, 1),
    square(1340, 900, 6, 7, 0, 0, 0.1f, 0.5f, 0, 1, 1),
    square(720, 400, 7, 8, 0, 0, 0.5f, 0.1f, 0, 1, 1),
    square(500, 2000, 8, 9, 0, 0, 0.1f, 0.1f, 0, 1, 1),
    square(940, 2000, 9, 10, 0, 0, 0.1f, 0.1f, 0, 1, 1),
};

// 2-5: a gate: two boards under the goal leave a gap to one side of the middle; plates high on
// either side offer a way round.
constexpr LayoutRow stage24[] = {
    square(450, 1200, 0, 1, 0, 0, 0.6f, 0.1f, 0, 1, 1),
    square(1100, 1200, 1, 2, 0, 0, 0.3f, 0.1f, 0, 1, 1),
    square(300, 700, 2, 3, 0, 0, 0.1f, 0.4f, 45, 1, 1),
    square(1140, 700, 3, 4, 0, 0, 0.1f, 0.4f, -45, 1, 1),
    square(670, 450, 4, 6, 100, 0, 0.1f, 0.1f, 0, 1, 1),
    square(100, 1500, 6, 8, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    square(1340, 1600, 8, 9, 0, 0, 0.1f, 0.1f, 0, 1, 1),
    square(720, 2100, 9, 10, 0, 0, 0.1f, 0.1f, 0, 1, 1),
    square(1000, 1700, 10, 11, 0, 0, 0.1f, 0.3f, 0, 1, 1),
};

// 2-6: a bridge across the middle; plates on either side turn a shot up the side inward.
constexpr LayoutRow stage25[] = {
    square(520, 1200, 0, 5, 100, 0, 0.1f, 0.1f, 0, 1, 1),
    square(200, 900, 5, 6, 0, 0, 0.1f, 0.4f, -30, 1, 1),
    square(1240, 900, 6, 7, 0, 0, 0.1f, 0.4f, 30, 1, 1),
    square(720, 300, 7, 8, 0, 0, 0.4f, 0.1f, 0, 1, 1),
};

// 2-7: a roof of two stairs meeting under the goal; walls and plates up the sides lead round it.
constexpr LayoutRow stage26[] = {
    square(420, 1300, 0, 3, 100, 100, 0.1f, 0.1f, 0, 1, -1),
    square(1020, 1300, 3, 6, 100, 100, 0.1f, 0.1f, 0, -1, -1),
    square(720, 1000, 6, 7, 0, 0, 0.1f, 0.1f, 0, 1, 1),
    square(100, 500, 7, 9, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    square(1340, 500, 9, 12, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    square(400, 350, 12, 13, 0, 0, 0.1f, 0.3f, 45, 1, 1),
    square(1040, 350, 13, 14, 0, 0, 0.1f, 0.3f, -45, 1, 1),
    square(720, 2000, 14, 15, 0, 0, 0.3f, 0.1f, 0, 1, 1),
    square(720, 1700, 15, 16, 0, 0, 0.1f, 0.1f, 0, 1, 1),
};

// 2-8: a shelf under the goal and a long ceiling over it: go round the shelf and come down.
constexpr LayoutRow stage27[] = {
    square(520, 1100, 0, 5, 100, 0, 0.1f, 0.1f, 0, 1, 1),
    square(320, 300, 5, 14, 100, 0, 0.1f, 0.1f, 0, 1, 1),
    square(720, 1900, 14, 15, 0, 0, 0.1f, 0.1f, 0, 1, 1),
};

// 2-9: the goal in a chamber with a narrow door low on either side; a plate on the right turns a
// rising ball level through the right door, a plate on the left sends wide shots away.
constexpr LayoutRow stage28[] = {
    square(520, 700, 0, 5, 100, 0, 0.1f, 0.1f, 0, 1, 1),
    square(520, 800, 5, 7, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    square(920, 857.5f, 7, 8, 0, 0, 0.1f, 0.215f, 0, 1, 1),
    square(620, 1200, 9, 12, 100, 0, 0.1f, 0.1f, 0, 1, 1),
    square(100, 600, 12, 16, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    square(1340, 600, 16, 19, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    square(250, 1500, 19, 20, 0, 0, 0.1f, 0.4f, -45, 1, 1),
    square(1190, 1000, 20, 21, 0, 0, 0.1f, 0.4f, 45, 1, 1),
    square(720, 1900, 21, 22, 0, 0, 0.3f, 0.1f, 0, 1, 1),
};

// 2-10: a chamber open on its right side, a plate high on the right and one low to climb to it.
constexpr LayoutRow stage29[] = {
    square(520, 750, 0, 4, 100, 0, 0.1f, 0.1f, 0, 1, 1),
    square(520, 1150, 4, 7, 100, 0, 0.1f, 0.1f, 0, 1, 1),
    square(520, 850, 7, 9, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    square(520, 1050, 9, 10, 0, 0, 0.1f, 0.1f, 0, 1, 1),
    square(1250, 500, 10, 11, 0, 0, 0.1f, 0.4f, 45, 1, 1),
    square(1300, 1500, 11, 12, 0, 0, 0.1f, 0.4f, -30, 1, 1),
    square(300, 1700, 12, 13, 0, 0, 0.5f, 0.1f, 0, 1, 1),
    square(720, 2050, 13, 14, 0, 0, 0.1f, 0.1f, 0, 1, 1),
};

}  // namespace

extern const GroupLayouts kGroup2Layouts = {{
    {stage20, {720, 1025}},
    {stage21, {850, 1280}},
    {stage22, {720, 530}},
    {stage23, {720, 830}},
    {stage24, {720, 850}},
    {stage25, {720, 520}},
    {stage26, {720, 600}},
    {stage27, {720, 700}},
    {stage28, {720, 900}},
    {stage29, {720, 930}},
}};
