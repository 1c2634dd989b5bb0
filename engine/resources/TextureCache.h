// Decoded pictures (RGBA8), shared by path for the whole process.
// Required for: drawing backends (pixels to upload) and anything that needs a picture's pixels.
// Sizes the game reads come from engine/resources/PictureInfo.h, never from a scaled copy here.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct Picture {
    int width = 0;   // pixels held in rgba (smaller than the file for a scaled copy)
    int height = 0;
    int fileWidth = 0;  // the file's own pixel size, to map source rectangles onto a scaled copy
    int fileHeight = 0;
    std::vector<std::uint8_t> rgba;  // rows top to bottom, 4 bytes per pixel
};

class TextureCache {
public:
    static TextureCache& getInstance();

    // Decodes the PNG once per asset root and path. nullptr (and one "IMAGE: ..." log line per
    // path) when the file is missing, damaged or larger than the limits below. Pointers stay valid
    // until clear().
    const Picture* load(const std::string& path);
    // A copy no larger than maxWidth x maxHeight (aspect kept, box filtered), cached per size;
    // the picture itself when it already fits. The full-size pixels are not kept for it.
    const Picture* loadScaled(const std::string& path, int maxWidth, int maxHeight);
    // Forgets every copy of one picture (a drawing backend that has uploaded it needs no pixels).
    void drop(const std::string& path);
    // Drops every decoded picture (tests switch asset roots; backends reload after a context loss).
    void clear();

    // A picture file must fit in these; bigger means damaged, not content we ship.
    static constexpr std::size_t kMaxFileBytes = 16u << 20;
    static constexpr int kMaxSide = 8192;
    static constexpr long long kMaxPixels = 4096LL * 4096LL;

private:
    // A failed path maps to nullptr so it is reported only once.
    std::map<std::string, std::unique_ptr<Picture>> pictures_;
    std::map<std::string, std::unique_ptr<Picture>> scaled_;
};

// Decodes PNG bytes; `name` is only for the log line. Empty picture (0 x 0) on failure.
Picture decodePng(const std::string& bytes, const std::string& name);

// `source` made no larger than maxWidth x maxHeight (aspect kept, box filtered), as loadScaled
// makes its copies; for a backend that decodes ahead of need on a thread of its own.
Picture scaledToFit(Picture source, int maxWidth, int maxHeight);

}  // namespace engine
