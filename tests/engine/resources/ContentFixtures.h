// Test fixtures for the content tests (resources, text, menu, layout): a fresh asset folder for
// tiny pictures, fonts and layout files (nothing from assets/), a log capture and a renderer that
// records what is drawn.
#pragma once

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/Crc32.h"
#include "engine/base/Log.h"
#include "engine/platform/Renderer.h"
#include "engine/resources/AssetFiles.h"

namespace testing_assets {

// A PNG written chunk by chunk (each CRC computed), for pictures a test builds by hand.
struct PngChunk {
    std::string type;
    std::string data;
};

inline std::string big32(std::uint32_t v) {
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

inline std::string pngOf(const std::vector<PngChunk>& chunks) {
    std::string png = "\x89PNG\r\n\x1a\n";
    for (const PngChunk& c : chunks) {
        png += big32(static_cast<std::uint32_t>(c.data.size())) + c.type + c.data + big32(engine::crc32(c.type + c.data));
    }
    return png;
}

inline std::string pngHeader(std::uint32_t width, std::uint32_t height, int depth, int colourType, int interlace = 0) {
    return big32(width) + big32(height) +
           std::string{static_cast<char>(depth), static_cast<char>(colourType), 0, 0, static_cast<char>(interlace)};
}

inline std::string zlibOf(const std::string& bytes) {
    int size = 0;
    unsigned char* packed = stbi_zlib_compress(reinterpret_cast<unsigned char*>(const_cast<char*>(bytes.data())),
                                               static_cast<int>(bytes.size()), &size, 8);
    std::string out(reinterpret_cast<char*>(packed), static_cast<std::size_t>(size));
    STBIW_FREE(packed);
    return out;
}

// One grey at one bit a pixel: a full 1440 x 2560 canvas costs milliseconds to make, where
// 32-bit pixels cost half a second, for tests that need a picture's size and not its colours.
inline std::string flatPngBytes(int width, int height) {
    const std::size_t rowBytes = 1 + (static_cast<std::size_t>(width) + 7) / 8;
    return pngOf({{"IHDR", pngHeader(static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height), 1, 0)},
                  {"IDAT", zlibOf(std::string(rowBytes * static_cast<std::size_t>(height), '\0'))},
                  {"IEND", ""}});
}

// Makes a unique folder, points the asset root at it, and removes it afterwards.
class TempAssets {
public:
    TempAssets() {
        std::string pattern = (std::filesystem::temp_directory_path() / "pv_assets_XXXXXX").string();
        root_ = mkdtemp(pattern.data());
        engine::setAssetRoot(root_.string());
    }
    ~TempAssets() {
        engine::setAssetRoot("");
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    void write(const std::string& path, const std::string& bytes) const {
        std::filesystem::path file = root_ / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }

    // RGBA pixels, rows top to bottom.
    static std::string pngBytes(int width, int height, const std::vector<std::uint8_t>& rgba) {
        std::string out;
        stbi_write_png_to_func(
            [](void* context, void* data, int size) {
                static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
            },
            &out, width, height, 4, rgba.data(), width * 4);
        return out;
    }
    // A picture of one colour.
    void writePng(const std::string& path, int width, int height) const {
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4, 200);
        write(path, pngBytes(width, height, rgba));
    }

    const std::filesystem::path& root() const { return root_; }

private:
    std::filesystem::path root_;
};

// Collects log lines while alive.
class LogCapture {
public:
    LogCapture() { engine::setLogSink([this](const std::string& line) { lines.push_back(line); }); }
    ~LogCapture() { engine::setLogSink(nullptr); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    std::vector<std::string> lines;
};

struct DrawnPicture {
    std::string path;
    engine::Rect source;
    engine::Vec2 origin;  // where the content's (0, 0) lands in the window
    engine::Color3B tint;
    float opacity;
};

class RecordingRenderer : public engine::Renderer {
public:
    void beginFrame() override {}
    void drawPicture(const std::string& path, const engine::Rect& source, const engine::AffineTransform& contentToWindow,
                     engine::Color3B tint, float opacity) override {
        drawn.push_back({path, source, contentToWindow.apply({0, 0}), tint, opacity});
    }
    void fillRect(const engine::Rect&, const engine::AffineTransform&, engine::Color4B, float) override {}
    void endFrame() override {}
    std::vector<DrawnPicture> drawn;
};

}  // namespace testing_assets
