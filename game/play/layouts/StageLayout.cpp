/*
 * Finds a stage's layout in the six group tables and reduces it to a checksum. A stage number
 * splits into group and position: 57 gives group 5, position 7. The checksum serialises the
 * stage's rows in table order, then its goal, and hashes the resulting bytes.
 */
#include "game/play/layouts/StageLayout.h"

#include <cstring>
#include <string>

#include "engine/base/Crc32.h"

// A namespace-scope const has internal linkage by default, so both these declarations and the
// definitions need extern to link.
extern const GroupLayouts kGroup1Layouts;
extern const GroupLayouts kGroup2Layouts;
extern const GroupLayouts kGroup3Layouts;
extern const GroupLayouts kGroup4Layouts;
extern const GroupLayouts kGroup5Layouts;
extern const GroupLayouts kGroup6Layouts;

const GroupLayouts* groupLayouts(int group) {
    switch (group) {
        case 1: return &kGroup1Layouts;
        case 2: return &kGroup2Layouts;
        case 3: return &kGroup3Layouts;
        case 4: return &kGroup4Layouts;
        case 5: return &kGroup5Layouts;
        case 6: return &kGroup6Layouts;
        default: return nullptr;
    }
}

// Each row adds 64 bytes and the goal 8, so the three rows of stage 50 hash 200 bytes. Changing
// the order or width of a field changes the checksums.
std::uint32_t layoutChecksum(int stage) {
    const GroupLayouts* group = groupLayouts(stage / 10);
    if (!group || stage < 10) return 0;
    const StageLayout& layout = (*group)[static_cast<std::size_t>(stage % 10)];
    // Every field as little-endian bytes, so padding and the host's byte order play no part.
    std::string bytes;
    auto add = [&bytes](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes += static_cast<char>(v >> (8 * i));
    };
    auto addFloat = [&add](float v) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        add(bits);
    };
    for (const LayoutRow& row : layout.rows) {
        add(static_cast<std::uint32_t>(row.kind));
        for (float v : {row.start_x, row.start_y, row.first_slot, row.end_slot, row.width_factor,
                        row.height_factor, row.angle}) {
            addFloat(v);
        }
        for (int v : {row.step_x, row.step_y, row.dir_x, row.dir_y}) add(static_cast<std::uint32_t>(v));
        // The base is hashed beside the unresolved value, so absolute(100) differs from
        // heightMillionOver(100) and the window size has no effect.
        for (const RowExtra& extra : {row.extra_x, row.extra_y}) {
            add(static_cast<std::uint32_t>(extra.base));
            addFloat(extra.value);
        }
    }
    addFloat(layout.goal.x);
    addFloat(layout.goal.y);
    return engine::crc32(bytes);
}
