// The stages as data: each stage is an ordered list of rows (one row-builder call each) and the
// point where the goal stands. One table per stage group lives beside this file
// (Group1Layouts.cpp ... Group6Layouts.cpp), so a level-design tool can rewrite one group's
// file without touching the code that lays the rows.
// Required for: GameScene_Stage::init_blocks, the level tools.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "engine/base/Geometry.h"

enum class BlockKind : std::uint8_t { Square, Kinetic, Dynamic, Circle, Rotation, DynamicCircle };

// An impulse or anchor component: a plain number, or the window width or height times one
// million divided by `value` (single precision, in that order), so pushes follow the window.
struct RowExtra {
    enum class Base : std::uint8_t { Absolute, WidthMillionOver, HeightMillionOver };
    Base base = Base::Absolute;
    float value = 0.0f;

    constexpr float resolve(engine::Size window) const {
        switch (base) {
            case Base::WidthMillionOver: return window.width * 1000000.0f / value;
            case Base::HeightMillionOver: return window.height * 1000000.0f / value;
            case Base::Absolute: break;
        }
        return value;
    }
};

constexpr RowExtra absolute(float v) { return {RowExtra::Base::Absolute, v}; }
constexpr RowExtra widthMillionOver(float divisor) { return {RowExtra::Base::WidthMillionOver, divisor}; }
constexpr RowExtra heightMillionOver(float divisor) { return {RowExtra::Base::HeightMillionOver, divisor}; }

// One row, holding the arguments of its kind's row-builder. Design units, y down from the top.
struct LayoutRow {
    BlockKind kind = BlockKind::Square;
    float start_x = 0, start_y = 0;
    float first_slot = 0, end_slot = 0;
    int step_x = 0, step_y = 0;
    float width_factor = 0, height_factor = 0;  // circles: radius in metres in width_factor
    float angle = 0;                            // rotating bars: motor speed, degrees/s clockwise
    int dir_x = 0, dir_y = 0;
    RowExtra extra_x, extra_y;                  // velocity, impulse or anchor, by kind
};

// The table entries read like the row-builder calls they stand for, arguments in the same order.
constexpr LayoutRow square(float start_x, float start_y, float first_slot, float end_slot, int step_x,
                           int step_y, float width_factor, float height_factor, float angle, int dir_x,
                           int dir_y) {
    return {BlockKind::Square, start_x, start_y, first_slot, end_slot, step_x, step_y,
            width_factor, height_factor, angle, dir_x, dir_y, {}, {}};
}
constexpr LayoutRow kinetic(float start_x, float start_y, float first_slot, float end_slot, int step_x,
                            int step_y, float width_factor, float height_factor, float angle, int dir_x,
                            int dir_y, int velocity_x, int velocity_y) {
    return {BlockKind::Kinetic, start_x, start_y, first_slot, end_slot, step_x, step_y,
            width_factor, height_factor, angle, dir_x, dir_y,
            absolute(static_cast<float>(velocity_x)), absolute(static_cast<float>(velocity_y))};
}
constexpr LayoutRow dynamic(float start_x, float start_y, float first_slot, float end_slot, int step_x,
                            int step_y, float width_factor, float height_factor, float angle, int dir_x,
                            int dir_y, RowExtra impulse_x, RowExtra impulse_y) {
    return {BlockKind::Dynamic, start_x, start_y, first_slot, end_slot, step_x, step_y,
            width_factor, height_factor, angle, dir_x, dir_y, impulse_x, impulse_y};
}
constexpr LayoutRow rotation(float start_x, float start_y, float first_slot, float end_slot, int step_x,
                             int step_y, float width_factor, float height_factor, float speed, int dir_x,
                             int dir_y, float anchor_x, float anchor_y) {
    return {BlockKind::Rotation, start_x, start_y, first_slot, end_slot, step_x, step_y,
            width_factor, height_factor, speed, dir_x, dir_y, absolute(anchor_x), absolute(anchor_y)};
}
constexpr LayoutRow circle(float start_x, float start_y, float first_slot, float end_slot, int step_x,
                           int step_y, float radius, int dir_x, int dir_y) {
    return {BlockKind::Circle, start_x, start_y, first_slot, end_slot, step_x, step_y,
            radius, 0, 0, dir_x, dir_y, {}, {}};
}
constexpr LayoutRow circleDynamic(float start_x, float start_y, float first_slot, float end_slot,
                                  int step_x, int step_y, float radius, int dir_x, int dir_y,
                                  RowExtra impulse_x, RowExtra impulse_y) {
    return {BlockKind::DynamicCircle, start_x, start_y, first_slot, end_slot, step_x, step_y,
            radius, 0, 0, dir_x, dir_y, impulse_x, impulse_y};
}

// A stage: its rows in call order, then the goal's design point (y down from the top).
struct StageLayout {
    std::span<const LayoutRow> rows;
    engine::Vec2 goal;
};

using GroupLayouts = std::array<StageLayout, 10>;

// The ten layouts of stage group 1..6 (position 0 is the group's first stage); nullptr otherwise.
const GroupLayouts* groupLayouts(int group);

// A CRC-32 over stage N's rows and goal, field by field: a replay made on another layout of the
// stage is refused by it. 0 when N is no stage.
std::uint32_t layoutChecksum(int stage);
