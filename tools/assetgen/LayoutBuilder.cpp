/*
 * Builds layout files as JSON values and checks each one before it is stored. The small builders
 * return nodes, and the with... functions take a copy and hand it back with one more field, so
 * calls can be nested. addLayout first walks the tree to gather node names, then tests the tracks
 * against them, and adds the file last, so a faulty layout ends the program with status 1 before
 * it is stored. Pictures and fonts are looked up in the AssetSet, so they must be added before the
 * layouts that use them.
 */
#include "tools/assetgen/LayoutBuilder.h"

#include <cstdio>
#include <cstdlib>
#include <set>

namespace assetgen::layout {

namespace {

[[noreturn]] void fault(const std::string& path, const std::string& what) {
    std::fprintf(stderr, "assetgen: layout %s: %s\n", path.c_str(), what.c_str());
    std::exit(1);
}

// One set of names is shared by the whole recursion, so a name must be unique in the entire tree
// and not just among siblings. Nodes without a name may repeat, but no track can target them.
void collect(const AssetSet& out, const std::string& path, const Json& n, std::set<std::string>& names) {
    const std::string name = n.value("name", "");
    if (!name.empty() && !names.insert(name).second) fault(path, "two nodes are called " + name);
    if (n.contains("picture") && !out.has(n["picture"].get<std::string>())) {
        fault(path, "picture " + n["picture"].get<std::string>() + " is not made");
    }
    if (n.contains("font") && !out.has(n["font"].get<std::string>())) {
        fault(path, "font " + n["font"].get<std::string>() + " is not made");
    }
    if (n.contains("children")) {
        for (const Json& child : n["children"]) collect(out, path, child, names);
    }
}

}  // namespace

Json node(const std::string& name, std::vector<Json> children) {
    Json n;
    n["name"] = name;
    n["kind"] = "node";
    // A node without children gets no "children" field at all, which collect allows for.
    if (!children.empty()) n["children"] = children;
    return n;
}

Json sprite(const std::string& name, const std::string& picture, double x, double y) {
    Json n;
    n["name"] = name;
    n["kind"] = "sprite";
    n["picture"] = picture;
    n["position"] = {x, y};
    return n;
}

Json label(const std::string& name, const std::string& font, const std::string& text, double x, double y) {
    Json n;
    n["name"] = name;
    n["kind"] = "label";
    n["font"] = font;
    n["text"] = text;
    n["position"] = {x, y};
    return n;
}

Json withScale(Json n, double sx, double sy) {
    n["scale"] = {sx, sy};
    return n;
}
Json withRotation(Json n, double degrees) {
    n["rotation"] = degrees;
    return n;
}
Json withOpacity(Json n, int opacity) {
    n["opacity"] = opacity;
    return n;
}
Json withAnchor(Json n, double ax, double ay) {
    n["anchor"] = {ax, ay};
    return n;
}
Json withTint(Json n, int r, int g, int b) {
    n["tint"] = {r, g, b};
    return n;
}
Json withVisible(Json n, bool visible) {
    n["visible"] = visible;
    return n;
}

Json track(const std::string& nodeName, const std::string& property, const std::vector<Key>& keys) {
    Json t;
    t["node"] = nodeName;
    t["property"] = property;
    // Starting from an explicit array makes a track without keys come out as [] and not as null.
    Json list = Json::array();
    for (const Key& k : keys) {
        Json key;
        key["frame"] = k.frame;
        key["value"] = k.value;
        if (k.ease != nullptr) key["ease"] = k.ease;
        list.push_back(key);
    }
    t["keys"] = list;
    return t;
}

Json timeline(int length, std::vector<Json> tracks, int fps) {
    Json t;
    t["fps"] = fps;
    t["length"] = length;
    t["tracks"] = tracks;
    return t;
}

void addLayout(AssetSet& out, const std::string& path, const Json& root, const Json& tl) {
    std::set<std::string> names;
    collect(out, path, root, names);
    const int length = tl["length"].get<int>();
    for (const Json& t : tl["tracks"]) {
        const std::string target = t["node"].get<std::string>();
        if (names.count(target) == 0) fault(path, "a track animates " + target + ", which is not in the tree");
        // Starting at -1 lets a first key sit on frame 0. Frames must then rise strictly and may
        // reach the length: with length 60, keys at 0, 30, 60 pass, while 0, 30, 30 stops the
        // generator.
        int previous = -1;
        for (const Json& k : t["keys"]) {
            int frame = k["frame"].get<int>();
            if (frame <= previous || frame > length) fault(path, "keys of " + target + " are out of order");
            previous = frame;
        }
    }
    Json file;
    file["layout"] = 1;
    file["root"] = root;
    file["timeline"] = tl;
    out.addFile(path, file.dump(1) + "\n");
}

}  // namespace assetgen::layout
