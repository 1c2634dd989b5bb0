// Stage group 5 (stages 5-1 to 5-10): squares, circles and, in 5-9, one rotating bar.
#include "game/play/layouts/StageLayout.h"

namespace {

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
    {{}, {1120, 1185}},
    {{}, {720, 500}},
    {{}, {720, 1000}},
    {{}, {720, 900}},
    {{}, {1120, 750}},
    {{}, {720, 1050}},
    {{}, {720, 1150}},
    {{}, {720, 800}},
    {{}, {720, 1000}},
    {stage59, {720, 550}},
}};
