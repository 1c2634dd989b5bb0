// Film strips of the layout files for the contact sheet: each file drawn at a few frames of its
// timeline, read and sampled by the engine's own layout code, so the sheet shows the animation
// the game will play.
// Required for: Sheet. Depends on AssetSet, engine/layout.
#pragma once

#include "tools/assetgen/AssetSet.h"

#include <string>
#include <vector>

namespace assetgen {

struct LayoutStrip {
    std::string path;
    int length = 0;                       // the timeline's last frame
    std::vector<int> frames;              // the frame each cell shows
    std::vector<cairo_surface_t*> cells;  // owned; cell x cell pixels each
};

// One strip per layout file in the set (previews of pictures the files use come from `set`).
std::vector<LayoutStrip> layoutStrips(const AssetSet& set, int cell, int framesPerStrip);
void freeStrips(std::vector<LayoutStrip>& strips);

}  // namespace assetgen
