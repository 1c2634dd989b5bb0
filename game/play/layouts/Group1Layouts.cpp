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

}  // namespace

extern const GroupLayouts kGroup1Layouts = {{
    {stage10, {720, 920}},
    {stage11, {1105, 579}},
    {{}, {521, 520}},
    {{}, {850, 300}},
    {{}, {1120, 1675}},
    {{}, {1180, 357}},
    {{}, {970, 1800}},
    {{}, {1215, 417}},
    {{}, {153, 485}},
    {{}, {1200, 400}},
}};
