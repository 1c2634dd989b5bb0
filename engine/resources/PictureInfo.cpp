#include "engine/resources/PictureInfo.h"

#include "engine/base/Log.h"
#include "engine/resources/AssetFiles.h"

#include <unordered_map>

// The one translation unit that compiles stb_image; the texture cache uses the same symbols.
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

namespace engine {
namespace {
// A PNG's size sits in its first 33 bytes; the margin covers other formats' headers.
constexpr std::size_t headerBytes = 64 * 1024;
}  // namespace

std::optional<Size> pictureSize(const std::string& path) {
    static std::unordered_map<std::string, std::optional<Size>> cache;
    std::string key = assetRoot() + '\n' + path;
    if (auto found = cache.find(key); found != cache.end()) return found->second;

    std::optional<Size> result;
    if (auto head = readAssetHead(path, headerBytes, "IMAGE")) {
        int width = 0, height = 0, channels = 0;
        const auto* bytes = reinterpret_cast<const stbi_uc*>(head->data());
        if (stbi_info_from_memory(bytes, static_cast<int>(head->size()), &width, &height, &channels) &&
            width > 0 && height > 0) {
            result = Size(static_cast<float>(width), static_cast<float>(height));
        } else {
            const char* reason = stbi_failure_reason();
            log("IMAGE: cannot read the size of '%s' (%s)", path.c_str(), reason ? reason : "bad header");
        }
    }
    cache.emplace(std::move(key), result);
    return result;
}

}  // namespace engine
