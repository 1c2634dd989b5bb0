// Every stage's layout against the level catalogue: its number of rows, its blocks by kind and
// its goal point; and the rows of the stages we designed against the kinds of rows the game's
// stages are made of.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "game/play/ShotMath.h"
#include "game/play/layouts/StageLayout.h"

namespace {

// The kind columns count blocks, not rows: stage 10 has 2 rows that place 9 squares together.
struct CatalogueEntry {
    int stage, rows, squares, dynamic, rotating, circles, dynamicCircles;
    float goalX, goalY;
};

// The level catalogue (design units, goal y down from the top).
constexpr CatalogueEntry kCatalogue[] = {
    {10, 2, 9, 0, 0, 0, 0, 720, 920},    {11, 3, 19, 0, 0, 0, 0, 1105, 579},  {12, 5, 24, 0, 0, 0, 0, 521, 520},
    {13, 8, 27, 0, 0, 0, 0, 850, 300},   {14, 6, 17, 0, 0, 0, 0, 1120, 1675}, {15, 6, 14, 0, 0, 0, 0, 1180, 357},
    {16, 13, 28, 0, 0, 0, 0, 970, 1800}, {17, 8, 17, 0, 0, 0, 0, 1215, 417},  {18, 9, 26, 0, 0, 0, 0, 153, 485},
    {19, 9, 22, 0, 0, 0, 0, 1200, 400},  {20, 5, 14, 0, 0, 0, 0, 720, 1025},  {21, 7, 19, 0, 0, 0, 0, 850, 1280},
    {22, 8, 12, 0, 0, 0, 0, 720, 530},   {23, 10, 10, 0, 0, 0, 0, 720, 830},  {24, 9, 11, 0, 0, 0, 0, 720, 850},
    {25, 4, 8, 0, 0, 0, 0, 720, 520},    {26, 9, 16, 0, 0, 0, 0, 720, 600},   {27, 3, 15, 0, 0, 0, 0, 720, 700},
    {28, 9, 21, 0, 0, 0, 0, 720, 900},   {29, 8, 14, 0, 0, 0, 0, 720, 930},   {30, 12, 34, 2, 0, 0, 0, 720, 610},
    {31, 6, 26, 1, 0, 0, 0, 1070, 430},  {32, 8, 12, 6, 0, 0, 0, 720, 400},   {33, 9, 17, 1, 0, 0, 0, 380, 600},
    {34, 13, 27, 3, 0, 0, 0, 270, 1200}, {35, 8, 24, 2, 0, 0, 0, 1250, 530},  {36, 12, 24, 2, 0, 0, 0, 1070, 850},
    {37, 11, 25, 4, 0, 0, 0, 1160, 680}, {38, 9, 21, 1, 0, 0, 0, 900, 1800},  {39, 11, 21, 2, 0, 0, 0, 970, 850},
    {40, 1, 0, 0, 1, 0, 0, 720, 650},    {41, 5, 16, 0, 1, 0, 0, 1250, 1254}, {42, 6, 18, 0, 1, 0, 0, 1250, 710},
    {43, 8, 23, 0, 1, 0, 0, 1130, 500},  {44, 5, 8, 0, 3, 0, 0, 720, 500},    {45, 6, 14, 0, 2, 0, 0, 1120, 1675},
    {46, 11, 31, 0, 3, 0, 0, 1150, 430}, {47, 10, 17, 0, 2, 0, 0, 1180, 357}, {48, 16, 39, 0, 3, 0, 0, 320, 1885},
    {49, 8, 21, 0, 1, 0, 0, 1350, 780},  {50, 3, 10, 0, 0, 1, 0, 1120, 1185}, {51, 5, 9, 0, 0, 2, 0, 720, 500},
    {52, 10, 0, 0, 0, 10, 0, 720, 1000}, {53, 8, 8, 0, 0, 5, 0, 720, 900},    {54, 5, 14, 0, 0, 1, 0, 1120, 750},
    {55, 3, 5, 0, 0, 4, 0, 720, 1050},   {56, 6, 8, 0, 0, 4, 0, 720, 1150},   {57, 3, 5, 0, 0, 4, 0, 720, 800},
    {58, 5, 13, 0, 1, 2, 0, 720, 1000},  {59, 9, 4, 0, 0, 5, 0, 720, 550},    {60, 10, 21, 2, 0, 0, 0, 320, 600},
    {61, 12, 21, 1, 0, 1, 0, 900, 1600}, {62, 13, 23, 2, 0, 1, 0, 920, 585},  {63, 14, 29, 1, 2, 0, 0, 170, 860},
    {64, 11, 31, 1, 2, 0, 0, 320, 570},  {65, 12, 18, 0, 0, 0, 2, 720, 450},  {66, 10, 18, 1, 1, 0, 0, 1070, 750},
    {67, 8, 16, 0, 1, 1, 0, 850, 1660},  {68, 16, 32, 1, 1, 0, 0, 270, 1400}, {69, 15, 33, 0, 3, 0, 0, 850, 1450},
};

// The stages whose rows the catalogue gives in full; every other layout is ours.
const std::set<int> kGivenInFull = {10, 11, 22, 32, 44, 48, 59, 65};

// Stage 47 is entry 7 of group 4. The group must exist, as the pointer is used without a test.
const StageLayout& layoutOf(int stage) { return (*groupLayouts(stage / 10))[static_cast<std::size_t>(stage % 10)]; }

// Counts by walking the slots with the same helper that gives the block positions further down, so
// count and positions agree.
int blocksIn(const LayoutRow& row) {
    int n = 0;
    shot::forEachSlot(row.first_slot, row.end_slot, [&](float) { ++n; });
    return n;
}

TEST(LayoutCatalogue, EveryStageHasItsRowsBlocksAndGoal) {
    for (const CatalogueEntry& e : kCatalogue) {
        // Names the stage in each failure of this round, which the bare numbers would not.
        SCOPED_TRACE("stage " + std::to_string(e.stage));
        // ASSERT rather than EXPECT: layoutOf() would follow the null pointer next.
        ASSERT_NE(groupLayouts(e.stage / 10), nullptr);
        const StageLayout& layout = layoutOf(e.stage);
        int squares = 0, dynamic = 0, rotating = 0, circles = 0, dynamicCircles = 0, other = 0;
        for (const LayoutRow& row : layout.rows) {
            const int n = blocksIn(row);
            // Without a default, compiler warnings can point to a kind added later and not counted
            // here.
            switch (row.kind) {
                case BlockKind::Square: squares += n; break;
                case BlockKind::Dynamic: dynamic += n; break;
                case BlockKind::Rotation: rotating += n; break;
                case BlockKind::Circle: circles += n; break;
                case BlockKind::DynamicCircle: dynamicCircles += n; break;
                case BlockKind::Kinetic: other += n; break;
            }
        }
        EXPECT_EQ(static_cast<int>(layout.rows.size()), e.rows);
        EXPECT_EQ(squares, e.squares);
        EXPECT_EQ(dynamic, e.dynamic);
        EXPECT_EQ(rotating, e.rotating);
        EXPECT_EQ(circles, e.circles);
        EXPECT_EQ(dynamicCircles, e.dynamicCircles);
        EXPECT_EQ(other, 0) << "no stage places a kinetic block";
        // Exact comparison works because the catalogue's coordinates are whole numbers small
        // enough for a float to hold exactly.
        EXPECT_EQ(layout.goal.x, e.goalX);
        EXPECT_EQ(layout.goal.y, e.goalY);
    }
}

// The kinds a group may use.
bool kindAllowed(int stage, BlockKind kind) {
    // The tens of the stage number are the group. Stages 58 and 65 are the exceptions: the only
    // one in group 5 with a rotating bar, and the only one with dynamic circles.
    switch (stage / 10) {
        case 1:
        case 2: return kind == BlockKind::Square;
        case 3: return kind == BlockKind::Square || kind == BlockKind::Dynamic;
        case 4: return kind == BlockKind::Square || kind == BlockKind::Rotation;
        case 5: return kind == BlockKind::Square || kind == BlockKind::Circle || (stage == 58 && kind == BlockKind::Rotation);
        case 6: return kind != BlockKind::Kinetic && (kind != BlockKind::DynamicCircle || stage == 65);
        default: return false;
    }
}

// Why a designed row is not one of the game's kinds of row ("" when it is).
std::string rowProblem(const LayoutRow& r) {
    // The tests go from the general to the kind, and the first one that fails gives the text, so a
    // row reports one problem at a time.
    const int n = blocksIn(r);
    if (n < 1) return "an empty row";
    const bool smallSquare = r.width_factor == 0.1f && r.height_factor == 0.1f;
    // Distance between neighbours without its sign: step 100 with direction -1 gives 100,
    // direction 0 gives 0.
    const int sx = std::abs(r.step_x * r.dir_x), sy = std::abs(r.step_y * r.dir_y);
    const bool touching = (sx == 100 && sy == 0) || (sx == 0 && sy == 100) || (sx == 100 && sy == 100);
    // Only one side may be stretched; a 0.1 x 0.1 block counts as both wide and tall.
    const bool wide = r.height_factor == 0.1f && r.width_factor >= 0.1f && r.width_factor <= 1.0f;
    const bool tall = r.width_factor == 0.1f && r.height_factor >= 0.1f && r.height_factor <= 1.2f;
    // A lean to either side is held to the same limits: -30 and 30 both give 30.
    const float tilt = std::fabs(r.angle);
    switch (r.kind) {
        case BlockKind::Square:
            // Without a tilt, one block alone may be a long plank, and its step is not looked at;
            // two or more must be a wall of small touching squares.
            if (r.angle == 0) {
                if (n == 1) return wide || tall ? "" : "a single square neither wide nor tall";
                return smallSquare && touching ? "" : "a wall of squares that are not 0.1 x 0.1 and 100 apart";
            }
            if (tilt < 5 || tilt > 80) return "a deflector tilted outside 5..80 degrees";
            return wide || tall ? "" : "a deflector neither wide nor tall";
        // The braces are needed: a jump to a later case may not pass the initialisation of right
        // and up in the same scope.
        case BlockKind::Dynamic: {
            if (r.angle != 0) return "a tilted gliding block";
            if (!(wide || tall)) return "a gliding block neither wide nor tall";
            // The value divides, so 100 is a push 2.5 times as strong as 250. The other axis must
            // be an absolute 0, so a block is pushed along one axis only.
            const bool right = r.extra_x.base == RowExtra::Base::WidthMillionOver && r.extra_x.value >= 100 &&
                               r.extra_x.value <= 250 && r.extra_y.base == RowExtra::Base::Absolute &&
                               r.extra_y.value == 0;
            const bool up = r.extra_y.base == RowExtra::Base::HeightMillionOver && r.extra_y.value >= 150 &&
                            r.extra_y.value <= 350 && r.extra_x.base == RowExtra::Base::Absolute &&
                            r.extra_x.value == 0;
            return right || up ? "" : "a push that is neither W*1e6/100..250 right nor H*1e6/150..350 up";
        }
        case BlockKind::Rotation:
            if (r.width_factor < 0.05f || r.width_factor > 0.7f || r.height_factor < 0.1f || r.height_factor > 1.0f)
                return "a bar outside 0.05..0.7 x 0.1..1";
            // For a bar the angle is a speed in degrees per second, not a tilt, so its sign
            // matters and tilt is not used.
            if (r.angle < -60 || r.angle > 120) return "a bar turning outside -60..120 degrees/s";
            if (r.extra_x.value != 0 || r.extra_y.value != 0) return "a bar not turning about its centre";
            return "";
        case BlockKind::Circle:
            // Only the width factor counts for a circle; its height factor is not looked at.
            return r.width_factor >= 0.2f && r.width_factor <= 1.5f ? "" : "a circle radius outside 0.2..1.5";
        // Takes DynamicCircle as well: stage 65, which uses it, is given in full and so does not
        // get here.
        default: return "a kind no designed stage uses";
    }
}

TEST(LayoutCatalogue, DesignedStagesUseTheirGroupsKindsOfRows) {
    for (const CatalogueEntry& e : kCatalogue) {
        const StageLayout& layout = layoutOf(e.stage);
        for (std::size_t i = 0; i < layout.rows.size(); ++i) {
            const LayoutRow& row = layout.rows[i];
            SCOPED_TRACE("stage " + std::to_string(e.stage) + " row " + std::to_string(i + 1));
            EXPECT_TRUE(kindAllowed(e.stage, row.kind));
            // Stages given in full are checked for their kinds only, not for shape or place.
            if (kGivenInFull.count(e.stage)) continue;
            EXPECT_EQ(rowProblem(row), "");
            // Every block on the design canvas, below the top bar.
            shot::forEachSlot(row.first_slot, row.end_slot, [&](float k) {
                // Slot k lies k steps from the start: 720 with step 100 and direction -1 puts slot
                // 3 at 420.
                const float x = row.start_x + k * row.step_x * row.dir_x;
                const float y = row.start_y + k * row.step_y * row.dir_y;
                // Looks at the block's own point, not at how far its sides reach.
                EXPECT_TRUE(x >= 0 && x <= 1440 && y >= 210 && y <= 2480) << "block at (" << x << ", " << y << ")";
            });
        }
    }
}

}  // namespace
