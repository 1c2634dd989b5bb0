// Stage group 3 (stages 3-1 to 3-10): squares and gliding (dynamic) blocks.
#include "game/play/layouts/StageLayout.h"

namespace {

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
    {{}, {720, 610}},
    {{}, {1070, 430}},
    {stage32, {720, 400}},
    {{}, {380, 600}},
    {{}, {270, 1200}},
    {{}, {1250, 530}},
    {{}, {1070, 850}},
    {{}, {1160, 680}},
    {{}, {900, 1800}},
    {{}, {970, 850}},
}};
