// Stage group 4 (stages 4-1 to 4-10): squares and rotating bars.
#include "game/play/layouts/StageLayout.h"

namespace {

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
    {{}, {720, 650}},
    {{}, {1250, 1254}},
    {{}, {1250, 710}},
    {{}, {1130, 500}},
    {stage44, {720, 500}},
    {{}, {1120, 1675}},
    {{}, {1150, 430}},
    {{}, {1180, 357}},
    {stage48, {320, 1885}},
    {{}, {1350, 780}},
}};
