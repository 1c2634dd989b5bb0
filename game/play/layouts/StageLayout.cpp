/*
 * Turns a one-based stage group number into the address of that group's constant table. The tables
 * have static storage, so a caller borrows the pointer and must not free it.
 */
#include "game/play/layouts/StageLayout.h"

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
