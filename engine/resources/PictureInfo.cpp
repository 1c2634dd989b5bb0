#include "engine/resources/PictureInfo.h"

#include "engine/base/Log.h"
#include "engine/resources/AssetFiles.h"
#include "engine/resources/PngCheck.h"

#include <unordered_map>

// The one translation unit that compiles stb_image; the texture cache uses the same symbols.
// Only its PNG decoder: every picture we ship is a PNG, and the others are attack surface.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>

namespace engine {
namespace {
// A PNG's size sits in its first 33 bytes; a palette picture's header is read up to its palette.
constexpr std::size_t headerBytes = 64 * 1024;
}  // namespace

std::optional<Size> pictureSizeOf(std::string_view head, const std::string& name) {
    if (!hasPngSignature(head)) {
        log("IMAGE: '%s' is not a PNG file", name.c_str());
        return std::nullopt;
    }
    int width = 0, height = 0, channels = 0;
    const auto* bytes = reinterpret_cast<const stbi_uc*>(head.data());
    if (!stbi_info_from_memory(bytes, static_cast<int>(head.size()), &width, &height, &channels) || width <= 0 ||
        height <= 0) {
        const char* reason = stbi_failure_reason();
        log("IMAGE: cannot read the size of '%s' (%s)", name.c_str(), reason ? reason : "bad header");
        return std::nullopt;
    }
    return Size(static_cast<float>(width), static_cast<float>(height));
}

std::optional<Size> pictureSize(const std::string& path) {
    static std::unordered_map<std::string, std::optional<Size>> cache;
    std::string key = assetRoot() + '\n' + path;
    if (auto found = cache.find(key); found != cache.end()) return found->second;

    std::optional<Size> result;
    if (auto head = readAssetHead(path, headerBytes, "IMAGE")) result = pictureSizeOf(*head, path);
    cache.emplace(std::move(key), result);
    return result;
}

}  // namespace engine
