// Building layout files (.csb: JSON, format in docs/layout-files.md): nodes, tracks and keys, and
// a check that every picture and font they use was made and every track names a node in the tree.
// Required for: Layouts, PopupLayouts. Depends on nlohmann-json and AssetSet.
#pragma once

#include "tools/assetgen/AssetSet.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace assetgen::layout {

using Json = nlohmann::ordered_json;

Json node(const std::string& name, std::vector<Json> children = {});
Json sprite(const std::string& name, const std::string& picture, double x = 0, double y = 0);
Json label(const std::string& name, const std::string& font, const std::string& text, double x = 0, double y = 0);

// Optional node fields, chained: withScale(sprite(...), 1.2).
Json withScale(Json n, double sx, double sy);
inline Json withScale(Json n, double s) { return withScale(std::move(n), s, s); }
Json withRotation(Json n, double degrees);
Json withOpacity(Json n, int opacity);
Json withAnchor(Json n, double ax, double ay);
Json withTint(Json n, int r, int g, int b);
Json withVisible(Json n, bool visible);

struct Key {
    int frame;
    Json value;
    const char* ease = nullptr;  // null: linear
};

Json track(const std::string& nodeName, const std::string& property, const std::vector<Key>& keys);
Json timeline(int length, std::vector<Json> tracks, int fps = 60);

// Checks the file and adds it (pretty-printed JSON) under `path`; stops the generator on a fault.
void addLayout(AssetSet& out, const std::string& path, const Json& root, const Json& timeline);

}  // namespace assetgen::layout

namespace assetgen {
// The popups' layout files (success, stars, lost star, mission, intro).
void makePopupLayouts(AssetSet& out);
}  // namespace assetgen
