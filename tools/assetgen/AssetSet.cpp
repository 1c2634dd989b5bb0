/*
 * Gathers generated files in memory by asset path, checks them against the inventory and writes
 * them to disk. Pictures are encoded to PNG and then pass through addFile, so they meet the same
 * duplicate check as other files, and their size and a thumbnail are kept as well. An encoding
 * failure or a path made twice ends the program, while a mismatch or a failed write is printed and
 * returned as false. The set owns its thumbnail surfaces and releases them in its destructor.
 */
#include "tools/assetgen/AssetSet.h"

#include "tools/assetgen/Inventory.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>

namespace assetgen {

namespace {

constexpr int kThumbBox = 150;

// Cairo may call this several times for one picture, so each piece is appended to the string
// behind closure.
cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// The caller owns the returned surface and must destroy it.
cairo_surface_t* makeThumb(const Picture& picture) {
    // The cap of 1.0 keeps small pictures at their own size: 300 x 100 is halved to 150 x 50, but
    // 100 x 40 stays as it is.
    double scale = std::min(1.0, static_cast<double>(kThumbBox) / std::max(picture.width(), picture.height()));
    // Adding 0.5 rounds to the nearest pixel, and the minimum of 1 saves very thin pictures: at
    // 1000 x 2 the height would otherwise round to 0.
    int w = std::max(1, static_cast<int>(picture.width() * scale + 0.5));
    int h = std::max(1, static_cast<int>(picture.height() * scale + 0.5));
    cairo_surface_t* thumb = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(thumb);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, picture.surface(), 0, 0);
    // The filter belongs to the source pattern, so it can only be set after the source surface.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_destroy(cr);
    return thumb;
}

}  // namespace

AssetSet::~AssetSet() {
    for (const Preview& p : previews_) cairo_surface_destroy(p.thumb);
}

void AssetSet::addPicture(const std::string& path, const Picture& picture) {
    std::string bytes;
    cairo_surface_flush(picture.surface());
    if (cairo_surface_write_to_png_stream(picture.surface(), appendBytes, &bytes) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "assetgen: could not encode %s\n", path.c_str());
        std::exit(1);
    }
    addFile(path, std::move(bytes));
    sizes_[path] = {picture.width(), picture.height()};
    previews_.push_back({path, picture.width(), picture.height(), makeThumb(picture)});
}

void AssetSet::addFile(const std::string& path, std::string bytes) {
    if (files_.count(path) != 0) {
        std::fprintf(stderr, "assetgen: %s is made twice\n", path.c_str());
        std::exit(1);
    }
    files_[path] = std::move(bytes);
}

bool AssetSet::matchesInventory() const {
    bool ok = true;
    std::set<std::string> listed;
    for (const AssetEntry& entry : inventory()) {
        listed.insert(entry.path);
        if (files_.count(entry.path) == 0) {
            std::fprintf(stderr, "assetgen: %s is in the inventory but was not made\n", entry.path.c_str());
            ok = false;
            continue;
        }
        auto size = sizes_.find(entry.path);
        // Only addPicture records a size; files added directly are checked for presence alone.
        if (size == sizes_.end()) continue;
        auto [w, h] = size->second;
        // A zero in the inventory leaves that dimension free: an entry of 150 x 0 accepts any
        // height.
        if ((entry.width != 0 && entry.width != w) || (entry.height != 0 && entry.height != h)) {
            std::fprintf(stderr, "assetgen: %s is %dx%d, the game needs %dx%d\n", entry.path.c_str(), w, h,
                         entry.width, entry.height);
            ok = false;
        }
    }
    for (const auto& [path, bytes] : files_) {
        if (listed.count(path) == 0) {
            std::fprintf(stderr, "assetgen: %s was made but is not in the inventory\n", path.c_str());
            ok = false;
        }
    }
    return ok;
}

bool AssetSet::write(const std::string& dir) const {
    namespace fs = std::filesystem;
    for (const auto& [path, bytes] : files_) {
        fs::path target = fs::path(dir) / path;
        std::error_code ec;
        // The error code isn't examined here; if the folder is missing, the file can't be opened
        // and the stream check below reports it.
        fs::create_directories(target.parent_path(), ec);
        std::ofstream file(target, std::ios::binary | std::ios::trunc);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!file) {
            std::fprintf(stderr, "assetgen: cannot write %s\n", target.c_str());
            // Stops at the first failure, leaving the files written so far in place.
            return false;
        }
    }
    return true;
}

}  // namespace assetgen
