// What one run of the generator makes: encoded files by asset path, plus a small preview of every
// picture for the contact sheet. Nothing touches the disk until write().
// Required for: every drawing module, main. Depends on Draw (Cairo).
#pragma once

#include "tools/assetgen/Draw.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace assetgen {

struct Preview {
    std::string path;
    int width, height;  // the picture's own size
    cairo_surface_t* thumb;
};

class AssetSet {
public:
    AssetSet() = default;
    ~AssetSet();
    AssetSet(const AssetSet&) = delete;
    AssetSet& operator=(const AssetSet&) = delete;

    // Encodes the picture as PNG under `path` and keeps a preview of it.
    void addPicture(const std::string& path, const Picture& picture);
    void addFile(const std::string& path, std::string bytes);

    bool has(const std::string& path) const { return files_.count(path) != 0; }
    const std::map<std::string, std::string>& files() const { return files_; }
    const std::vector<Preview>& previews() const { return previews_; }

    // Compares what was made with the inventory; prints every difference. True when they match
    // and every fixed picture size holds.
    bool matchesInventory() const;
    // Writes every file under dir, creating folders; false (with a message) on any failure.
    bool write(const std::string& dir) const;

private:
    std::map<std::string, std::string> files_;
    std::map<std::string, std::pair<int, int>> sizes_;
    std::vector<Preview> previews_;
};

// The drawing modules, one per asset folder family.
void makeGameArt(AssetSet& out);
void makeMenuArt(AssetSet& out);
void makeStageArt(AssetSet& out);
void makePopupArt(AssetSet& out);
void makeLayouts(AssetSet& out);
void makeFonts(AssetSet& out);
void makeSounds(AssetSet& out);
void makeMusic(AssetSet& out);
// The desktop player's own screens (desktop/).
void makeDesktopArt(AssetSet& out);
// The desktop icon at each usual size, as hicolor/NxN/apps/<appId>.png (not part of assets/).
void makeAppIcons(AssetSet& out, const std::string& appId);

// Draws every preview, grouped by folder and labelled, onto one PNG page.
bool writeContactSheet(const AssetSet& set, const std::string& file, const std::string& filter);

}  // namespace assetgen
