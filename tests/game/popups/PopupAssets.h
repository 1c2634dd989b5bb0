// The popups' content for the tests, written once per test program from the popups' rows
// (game/popups/PopupSpecs.h): every picture at a known size (base pictures cover the whole
// 1440 × 2560 canvas), a bitmap font, and layout files whose timelines move a named part, so the
// tests depend on nothing in assets/.
#pragma once

#include <string>

namespace popuptest {

// The asset folder; written on first use, removed when the program ends.
const std::string& popupAssetRoot();

// Sizes of the pictures, in picture pixels: buttons, cards, and 200 × 200 for the other pictures.
inline constexpr int kButtonWidth = 300;
inline constexpr int kButtonHeight = 120;
inline constexpr int kCardWidth = 1000;
inline constexpr int kCardHeight = 1300;

// The part each layout file's timeline animates: its scale grows from 1 to 2 over 30 frames at
// 60 frames a second, over kIntroFrames for the intro.
inline constexpr const char* kAnimatedPart = "animated_part";
inline constexpr int kIntroFrames = 240;

}  // namespace popuptest
