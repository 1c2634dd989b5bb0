#include "engine/resources/PictureInfo.h"

#include "engine/base/Log.h"
#include "engine/resources/AssetFiles.h"
#include "engine/resources/PngCheck.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <map>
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
// Nearly every header is whole in this much, read first: a launch reads a hundred of them.
constexpr std::size_t kFirstHeaderBytes = 4 * 1024;
constexpr std::size_t kMaxDeclaredSizesBytes = 1u << 20;

using DeclaredSizes = std::map<std::string, Size, std::less<>>;

DeclaredSizes readDeclaredSizes() {
    DeclaredSizes sizes;
    if (!std::filesystem::is_regular_file(std::filesystem::path(assetRoot()) / kDeclaredSizesFile)) return sizes;
    const std::optional<std::string> text = readAssetFile(kDeclaredSizesFile, kMaxDeclaredSizesBytes, "IMAGE");
    if (!text) return sizes;
    const nlohmann::json list = nlohmann::json::parse(*text, nullptr, false);
    const auto bad = [](const nlohmann::json& size) {
        return !size.is_array() || size.size() != 2 || !size[0].is_number_unsigned() || !size[1].is_number_unsigned() ||
               size[0].get<unsigned long long>() == 0 || size[1].get<unsigned long long>() == 0 ||
               size[0].get<unsigned long long>() > 1u << 16 || size[1].get<unsigned long long>() > 1u << 16;
    };
    if (!list.is_object() || std::any_of(list.begin(), list.end(), bad)) {
        log("IMAGE: '%s' is damaged (not a map of picture paths to [width, height]); the pictures' own headers are used",
            kDeclaredSizesFile);
        return sizes;
    }
    for (const auto& [path, size] : list.items()) {
        sizes.emplace(path, Size(size[0].get<float>(), size[1].get<float>()));
    }
    return sizes;
}

// The list of the current asset root, read once per root.
const DeclaredSizes& declaredSizes() {
    static std::map<std::string, DeclaredSizes> byRoot;
    auto found = byRoot.find(assetRoot());
    if (found == byRoot.end()) found = byRoot.emplace(assetRoot(), readDeclaredSizes()).first;
    return found->second;
}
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
    if (auto declared = declaredSizes().find(path); declared != declaredSizes().end()) {
        result = declared->second;
    } else if (auto head = readAssetHead(path, kFirstHeaderBytes, "IMAGE")) {
        int width = 0, height = 0, channels = 0;
        const bool whole = head->size() < kFirstHeaderBytes ||
                           (hasPngSignature(*head) &&
                            stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(head->data()),
                                                  static_cast<int>(head->size()), &width, &height, &channels));
        if (!whole) head = readAssetHead(path, headerBytes, "IMAGE");
        if (head) result = pictureSizeOf(*head, path);
    }
    cache.emplace(std::move(key), result);
    return result;
}

}  // namespace engine
