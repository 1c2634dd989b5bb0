// Pictures of known sizes for the stage tests and benchmarks: only their sizes matter (content
// sizes, boxes and clamps are computed from them), so they are blank PNGs written on the fly.
#pragma once

#include <cstdint>
#include <filesystem>

namespace stagetest {

// A valid PNG of w x h blank pixels.
void writePng(const std::filesystem::path& path, std::uint32_t w, std::uint32_t h);

// Writes the stage's pictures under `root`: the ball 100 x 100 (drawn 20 x 20), blocks 1000 x 1000
// (a 0.1 factor draws 20 units), circles 960 across (their body at radius 1), the ground
// 1440 x 80, the arrow 60 x 150 (drawn 30 high), the gauge, the stars and the select marker.
void writeStagePictures(const std::filesystem::path& root);

}  // namespace stagetest
