/*
 * Decodes PNG files to RGBA and keeps the results, full pictures in one map and scaled copies in
 * another, both keyed by asset root and path. Decoding goes from signature to chunk check, size
 * limits, image data check and only then stb_image, and failure at any step yields an empty
 * picture. The cache stores failures as null, so a bad file is neither read nor logged again until
 * its entry is removed. Returned pointers belong to the cache and stay valid until drop or clear
 * removes the entry.
 */
#include "engine/resources/TextureCache.h"

#include "engine/resources/PictureInfo.h"
#include "engine/resources/PngCheck.h"
#include "engine/resources/PngScaledDecode.h"

#include <stb_image.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/resources/AssetFiles.h"

namespace engine {
namespace {

// Averages every source pixel that falls into a target pixel; good enough for shrinking art.
Picture shrink(const Picture& source, int width, int height) {
    Picture out;
    out.width = width;
    out.height = height;
    // Taken from the source's file size, not its pixel size, so a copy still tells how big the
    // file's picture is.
    out.fileWidth = source.fileWidth;
    out.fileHeight = source.fileHeight;
    out.rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (int ty = 0; ty < height; ++ty) {
        // Bands meet without overlap: 5 rows into 2 give rows 0-1 and 2-4. The max keeps a band
        // from being empty, so the division below never meets a zero count.
        int y0 = static_cast<int>(static_cast<long long>(ty) * source.height / height);
        int y1 = std::max(y0 + 1, static_cast<int>(static_cast<long long>(ty + 1) * source.height / height));
        for (int tx = 0; tx < width; ++tx) {
            int x0 = static_cast<int>(static_cast<long long>(tx) * source.width / width);
            int x1 = std::max(x0 + 1, static_cast<int>(static_cast<long long>(tx + 1) * source.width / width));
            unsigned sum[4] = {0, 0, 0, 0};
            for (int y = y0; y < y1; ++y) {
                const std::uint8_t* row = &source.rgba[(static_cast<std::size_t>(y) * source.width) * 4];
                for (int x = x0; x < x1; ++x) {
                    for (int c = 0; c < 4; ++c) sum[c] += row[x * 4 + c];
                }
            }
            unsigned count = static_cast<unsigned>((y1 - y0) * (x1 - x0));
            std::uint8_t* dst = &out.rgba[(static_cast<std::size_t>(ty) * width + tx) * 4];
            // Rounds to nearest: 0 and 255 average to (255 + 1) / 2 = 128.
            for (int c = 0; c < 4; ++c) dst[c] = static_cast<std::uint8_t>((sum[c] + count / 2) / count);
        }
    }
    return out;
}

}  // namespace

// Width 0 in the result means failure, with the reason already logged; callers test just that.
Picture decodePng(const std::string& bytes, const std::string& name) {
    if (!hasPngSignature(bytes)) {
        log("IMAGE: '%s' is not a PNG file", name.c_str());
        return {};
    }
    // stb_image takes the length as an int.
    if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) {
        log("IMAGE: '%s' is too large", name.c_str());
        return {};
    }
    auto damaged = [&](const std::string& why) {
        log("IMAGE: '%s' is damaged (%s)", name.c_str(), why.c_str());
        return Picture{};
    };
    // Must come before pngImageDataDamage, which relies on a well-formed header and whole chunks.
    if (std::string why = pngChunkDamage(bytes); !why.empty()) return damaged(why);
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    int length = static_cast<int>(bytes.size());
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(data, length, &width, &height, &channels)) {
        log("IMAGE: '%s' has a damaged header (%s)", name.c_str(), stbi_failure_reason());
        return {};
    }
    // Refuse before decoding: the header alone decides how much memory the decoder asks for.
    if (width <= 0 || height <= 0 || width > TextureCache::kMaxSide || height > TextureCache::kMaxSide ||
        static_cast<long long>(width) * height > TextureCache::kMaxPixels) {
        log("IMAGE: '%s' declares %d x %d pixels, beyond the %d-pixel limit", name.c_str(), width, height,
            TextureCache::kMaxSide);
        return {};
    }
    // Inflates into a buffer sized from the header, so it has to wait until the size limits have
    // passed.
    if (std::string why = pngImageDataDamage(bytes); !why.empty()) return damaged(why);
    // The final 4 asks for RGBA whatever the file stores; `channels` still receives the file's own
    // count.
    stbi_uc* pixels = stbi_load_from_memory(data, length, &width, &height, &channels, 4);
    if (!pixels) {
        const char* reason = stbi_failure_reason();
        return damaged(std::string("cannot be decoded: ") + (reason && *reason ? reason : "damaged image data"));
    }
    Picture picture;
    picture.width = picture.fileWidth = width;
    picture.height = picture.fileHeight = height;
    // The pixels belong to stb_image, so they are copied and then released with its own function.
    picture.rgba.assign(pixels, pixels + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    stbi_image_free(pixels);
    return picture;
}

TextureCache& TextureCache::getInstance() {
    static TextureCache instance;
    return instance;
}

const Picture* TextureCache::load(const std::string& path) {
    // The separator keeps root and path apart: without it, root "x" with path "yz" and root "xy"
    // with path "z" would share a key.
    std::string key = assetRoot() + '\n' + path;
    auto found = pictures_.find(key);
    if (found != pictures_.end()) return found->second.get();
    std::unique_ptr<Picture> picture;
    if (auto bytes = readAssetFile(path, kMaxFileBytes, "IMAGE")) {
        Picture decoded = decodePng(*bytes, path);
        if (decoded.width > 0) picture = std::make_unique<Picture>(std::move(decoded));
    }
    // Taken before the move, which leaves `picture` null; the picture itself stays where it is on
    // the heap.
    const Picture* result = picture.get();
    pictures_.emplace(std::move(key), std::move(picture));
    return result;
}

// May return the full picture itself when it fits, so callers must read the size from the result
// instead of assuming the limits.
const Picture* TextureCache::loadScaled(const std::string& path, int maxWidth, int maxHeight) {
    std::string fullKey = assetRoot() + '\n' + path;
    // The limits are part of the key, not the resulting size, so two limits that lead to the same
    // size keep separate copies.
    std::string key = fullKey + '@' + std::to_string(maxWidth) + 'x' + std::to_string(maxHeight);
    if (auto found = scaled_.find(key); found != scaled_.end()) return found->second.get();
    // A picture already decoded in full is shrunk from there; otherwise it is decoded only for
    // the copy, so a 1440 x 2560 picture does not stay in memory beside its small copy.
    const Picture* full = nullptr;
    // Declared outside the branches because `full` may point to it until the copy is made.
    Picture decoded;
    if (auto cached = pictures_.find(fullKey); cached != pictures_.end()) {
        full = cached->second.get();
        // A null entry is a failure already recorded by load, and is passed on without another
        // attempt.
        if (!full || (full->width <= maxWidth && full->height <= maxHeight)) return full;
    } else if (auto info = pictureSize(path); info && info->width <= maxWidth && info->height <= maxHeight) {
        // Stored under the full key only; the next call finds it in `pictures_`.
        return load(path);  // it fits: the copy is the picture itself
    } else if (auto bytes = readAssetFile(path, kMaxFileBytes, "IMAGE")) {
        // Straight to the small copy: the full-size pixels are never all in memory.
        decoded = decodePngScaled(*bytes, path, maxWidth, maxHeight);
        if (decoded.width > 0) full = &decoded;
    }
    if (!full) {
        scaled_.emplace(std::move(key), nullptr);  // reported once
        return nullptr;
    }
    // A fresh decode already has its final size, so it is just moved through. A cached full
    // picture is passed by value, which copies it and leaves the cache's own untouched.
    auto picture = std::make_unique<Picture>(full == &decoded ? scaledToFit(std::move(decoded), maxWidth, maxHeight)
                                                              : scaledToFit(*full, maxWidth, maxHeight));
    const Picture* result = picture.get();
    scaled_.emplace(std::move(key), std::move(picture));
    return result;
}

Picture scaledToFit(Picture source, int maxWidth, int maxHeight) {
    // A limit of zero or less on either side turns scaling off, and a picture is never enlarged.
    if (maxWidth <= 0 || maxHeight <= 0 || (source.width <= maxWidth && source.height <= maxHeight)) return source;
    double factor = std::min(static_cast<double>(maxWidth) / source.width, static_cast<double>(maxHeight) / source.height);
    // 300 x 200 into 100 x 100 uses the factor 1/3 and gives 100 x 67. Without the lower bound, a
    // long thin picture could round to a side of 0.
    int width = std::clamp(static_cast<int>(std::lround(source.width * factor)), 1, maxWidth);
    int height = std::clamp(static_cast<int>(std::lround(source.height * factor)), 1, maxHeight);
    return shrink(source, width, height);
}

// Affects the current asset root only. Pointers handed out for this path, full or scaled, dangle
// afterwards.
void TextureCache::drop(const std::string& path) {
    const std::string fullKey = assetRoot() + '\n' + path;
    pictures_.erase(fullKey);
    // The '@' ends the path, so dropping "a.png" leaves copies of "a.png2" alone.
    std::erase_if(scaled_, [&](const auto& entry) { return entry.first.starts_with(fullKey + '@'); });
}

// Invalidates each pointer load and loadScaled have returned, and lets failed files be tried
// again.
void TextureCache::clear() {
    pictures_.clear();
    scaled_.clear();
}

}  // namespace engine
