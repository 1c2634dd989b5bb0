// Stage group 2 (stages 2-1 to 2-10): squares only.
#include "game/play/layouts/StageLayout.h"

namespace {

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

}  // namespace

extern const GroupLayouts kGroup2Layouts = {{
    {{}, {720, 1025}},
    {{}, {850, 1280}},
    {stage22, {720, 530}},
    {{}, {720, 830}},
    {{}, {720, 850}},
    {{}, {720, 520}},
    {{}, {720, 600}},
    {{}, {720, 700}},
    {{}, {720, 900}},
    {{}, {720, 930}},
}};
