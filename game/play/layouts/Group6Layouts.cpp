// Stage group 6 (stages 6-1 to 6-10): every kind but the kinetic block; dynamic circles in 6-6.
#include "game/play/layouts/StageLayout.h"

namespace {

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
    {{}, {320, 600}},
    {{}, {900, 1600}},
    {{}, {920, 585}},
    {{}, {170, 860}},
    {{}, {320, 570}},
    {stage65, {720, 450}},
    {{}, {1070, 750}},
    {{}, {850, 1660}},
    {{}, {270, 1400}},
    {{}, {850, 1450}},
}};
