// Stage group 5 (stages 5-1 to 5-10): squares, circles and, in 5-9, one rotating bar.
#include "game/play/layouts/StageLayout.h"

namespace {

// 5-1: the goal under a roof and beside a wall, a bumper right below it: go round the bumper.
constexpr LayoutRow stage50[] = {
    square(900, 900, 0, 5, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    square(1000, 900, 5, 10, 100, 0, 0.1f, 0.1f, 0, 1, 1),
    circle(1120, 1600, 10, 11, 0, 0, 0.8f, 1, 1),
};

// 5-2: the goal high in the middle under a board, two bumpers below it with a narrow way between
// them; walls up both edges and a post low in the middle that stops the plain shot.
constexpr LayoutRow stage51[] = {
    circle(530, 1100, 0, 2, 380, 0, 0.7f, 1, 1),
    square(720, 350, 2, 3, 0, 0, 0.3f, 0.1f, 0, 1, 1),
    square(100, 500, 3, 6, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    square(1340, 500, 6, 10, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    square(720, 1650, 10, 11, 0, 0, 0.1f, 0.1f, 0, 1, 1),
};

// 5-3: ten circles and nothing else: a ring of small ones round the goal with gaps between,
// two big ones above and below it.
constexpr LayoutRow stage52[] = {
    circle(1070, 1000, 0, 1, 0, 0, 0.52f, 1, 1),
    circle(967, 753, 1, 2, 0, 0, 0.52f, 1, 1),
    circle(720, 650, 2, 3, 0, 0, 0.52f, 1, 1),
    circle(473, 753, 3, 4, 0, 0, 0.52f, 1, 1),
    circle(370, 1000, 4, 5, 0, 0, 0.52f, 1, 1),
    circle(473, 1247, 5, 6, 0, 0, 0.52f, 1, 1),
    circle(720, 1350, 6, 7, 0, 0, 0.52f, 1, 1),
    circle(967, 1247, 7, 8, 0, 0, 0.52f, 1, 1),
    circle(720, 1850, 8, 9, 0, 0, 0.6f, 1, 1),
    circle(720, 350, 9, 10, 0, 0, 0.6f, 1, 1),
};

// 5-4: five bumpers in a V under the goal, walls up the edges and a lid over it.
constexpr LayoutRow stage53[] = {
    circle(720, 1500, 0, 1, 0, 0, 0.7f, 1, 1),
    circle(470, 1300, 1, 2, 0, 0, 0.6f, 1, 1),
    circle(970, 1300, 2, 3, 0, 0, 0.6f, 1, 1),
    circle(300, 1000, 3, 4, 0, 0, 0.5f, 1, 1),
    circle(1140, 1000, 4, 5, 0, 0, 0.5f, 1, 1),
    square(100, 800, 5, 8, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    square(1340, 800, 8, 11, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    square(670, 600, 11, 13, 100, 0, 0.1f, 0.1f, 0, 1, 1),
};

// 5-5: the goal's room on the right has its door at the lower left, where a bumper stands guard.
constexpr LayoutRow stage54[] = {
    square(900, 500, 0, 5, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    square(1200, 1000, 5, 8, 100, 0, 0.1f, 0.1f, 0, 1, 1),
    square(1000, 400, 8, 12, 100, 0, 0.1f, 0.1f, 0, 1, 1),
    circle(1050, 1250, 12, 13, 0, 0, 0.5f, 1, 1),
    square(620, 1900, 13, 15, 100, 0, 0.1f, 0.1f, 0, 1, 1),
};

// 5-6: a row of four bumpers across the field with the goal above it, a lid over the goal and a
// short wall: the plain shot meets a bumper, a slanted one finds a gap.
constexpr LayoutRow stage55[] = {
    circle(350, 1500, 0, 4, 268, 0, 0.5f, 1, 1),
    square(620, 850, 4, 7, 100, 0, 0.1f, 0.1f, 0, 1, 1),
    square(100, 900, 7, 9, 0, 100, 0.1f, 0.1f, 0, 1, 1),
};

// 5-7: four bumpers round the goal, the lower two too close to pass between; a floor under them
// and walls at the edges.
constexpr LayoutRow stage56[] = {
    circle(520, 950, 0, 2, 400, 0, 0.7f, 1, 1),
    circle(570, 1350, 2, 4, 300, 0, 0.7f, 1, 1),
    square(670, 1650, 4, 6, 100, 0, 0.1f, 0.1f, 0, 1, 1),
    square(100, 1000, 6, 9, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    square(1340, 1000, 9, 11, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    square(1340, 1400, 11, 12, 0, 0, 0.1f, 0.1f, 0, 1, 1),
};

// 5-8: two big bumpers beside the goal, two small ones over it and a floor under it.
constexpr LayoutRow stage57[] = {
    circle(420, 1000, 0, 2, 600, 0, 0.8f, 1, 1),
    circle(620, 550, 2, 4, 200, 0, 0.3f, 1, 1),
    square(520, 1500, 4, 9, 100, 0, 0.1f, 0.1f, 0, 1, 1),
};

// 5-9: a spinner below the goal between two bumpers, walls up the edges and a ceiling.
constexpr LayoutRow stage58[] = {
    rotation(720, 1350, 0, 1, 0, 0, 0.1f, 0.7f, 110, 1, 1, 0, 0),
    circle(400, 1000, 1, 3, 640, 0, 0.7f, 1, 1),
    square(100, 600, 3, 8, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    square(1340, 600, 8, 13, 0, 100, 0.1f, 0.1f, 0, 1, 1),
    square(620, 600, 13, 16, 100, 0, 0.1f, 0.1f, 0, 1, 1),
};

// 5-10: five circles of falling radius down the middle and four tilted squares.
constexpr LayoutRow stage59[] = {
    circle(720, 200, 0, 1, 1200, 0, 1.5f, 1, 1),
    circle(720, 850, 0, 1, 1200, 0, 1.2f, 1, 1),
    circle(720, 1300, 0, 1, 1200, 0, 0.9f, 1, 1),
    circle(720, 1650, 0, 1, 1200, 0, 0.6f, 1, 1),
    circle(720, 1900, 0, 1, 1200, 0, 0.3f, 1, 1),
    square(170, 650, 0, 1, 0, 100, 0.1f, 0.3f, 20, 1, 1),
    square(1270, 650, 0, 1, 0, 100, 0.1f, 0.3f, -20, 1, 1),
    square(170, 1500, 0, 1, 0, 100, 0.1f, 0.3f, 40, 1, 1),
    square(1270, 1500, 0, 1, 0, 100, 0.1f, 0.3f, -40, 1, 1),
};

}  // namespace

extern const GroupLayouts kGroup5Layouts = {{
    {stage50, {1120, 1185}},
    {stage51, {720, 500}},
    {stage52, {720, 1000}},
    {stage53, {720, 900}},
    {stage54, {1120, 750}},
    {stage55, {720, 1050}},
    {stage56, {720, 1150}},
    {stage57, {720, 800}},
    {stage58, {720, 1000}},
    {stage59, {720, 550}},
}};
