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

#include "engine/base/Log.h"
#include "engine/platform/Renderer.h"
#include "engine/resources/AssetFiles.h"

namespace testing_assets {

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
