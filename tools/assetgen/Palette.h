// One palette per stage group: the background, its menu bar and its page of stage buttons share it,
// so a player can tell the six groups apart at a glance. Backgrounds stay light so the red, green,
// blue and yellow tints of the blocks keep their contrast.
// Required for: GameArt, StageArt. Depends on Draw.
#pragma once

#include "tools/assetgen/Draw.h"

namespace assetgen {

enum class Scenery { Meadow, Sunset, Lagoon, Dusk, Desert, Snow, Space };

struct GroupTheme {
    const char* name;
    Rgb skyTop, skyBottom;  // background gradient
    Rgb far, near;          // the two bands of scenery at the bottom
    Rgb bar;                // menu bar and stage buttons
    Scenery scenery;
};

inline const GroupTheme& groupTheme(int group) {
    static const GroupTheme themes[] = {
        {"Meadow", hex(0x86cfff), hex(0xe8f8ff), hex(0xc4ecae), hex(0xa2dc86), hex(0x4cae4f), Scenery::Meadow},
        {"Sunset", hex(0xffa98a), hex(0xfff1d8), hex(0xffd2a6), hex(0xf7b487), hex(0xf57c2b), Scenery::Sunset},
        {"Lagoon", hex(0x74dcdc), hex(0xe2fffa), hex(0xa6ece4), hex(0x7fd9d2), hex(0x1a9e9e), Scenery::Lagoon},
        {"Dusk", hex(0xb7a2f2), hex(0xf3edff), hex(0xd4c6f7), hex(0xbba9ee), hex(0x7b55c7), Scenery::Dusk},
        {"Desert", hex(0xffd36c), hex(0xfff7df), hex(0xf8dca4), hex(0xefc584), hex(0xd99a1c), Scenery::Desert},
        {"Snow", hex(0xa4d4ff), hex(0xf7fbff), hex(0xeef5ff), hex(0xdae8f8), hex(0x3d7ad6), Scenery::Snow},
        {"Soon", hex(0x6f6a8f), hex(0xc9c3e6), hex(0xa49ec6), hex(0x8c86b0), hex(0x8a84a6), Scenery::Space},
    };
    return themes[(group >= 1 && group <= 7) ? group - 1 : 0];
}

}  // namespace assetgen
