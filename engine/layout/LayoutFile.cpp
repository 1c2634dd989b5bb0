/*
 * Turns layout files into live nodes and timelines. createNode and createTimeline both go through
 * document(), which keeps the parsed, read-only result in a map, so a node tree and its timeline
 * can come from one parse. build() then makes fresh nodes from that data on every call, while a
 * timeline shares the parsed tracks instead of copying them.
 */
#include "engine/layout/LayoutFile.h"

#include <map>
#include <memory>

#include "engine/resources/AssetFiles.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"

namespace engine {
namespace {

std::map<std::string, std::shared_ptr<const LayoutDocument>>& cache() {
    static std::map<std::string, std::shared_ptr<const LayoutDocument>> documents;
    return documents;
}

// nullptr for a file that is missing or rejected (already logged, once).
std::shared_ptr<const LayoutDocument> document(const std::string& path) {
    auto& documents = cache();
    // The asset root is part of the key, so the same path under another root gets its own entry.
    // The newline keeps the two parts apart: without it, root "a" with path "bc" and root "ab"
    // with path "c" would share a key.
    std::string key = assetRoot() + '\n' + path;
    auto found = documents.find(key);
    if (found != documents.end()) return found->second;
    std::shared_ptr<const LayoutDocument> result;
    if (auto text = readAssetFile(path, layout_limits::kMaxFileBytes, "LAYOUT")) {
        if (auto parsed = parseLayoutDocument(*text, path)) result = std::make_shared<const LayoutDocument>(std::move(*parsed));
    }
    // A null result is stored too, so a later request for a bad file ends at the lookup above and
    // is neither read nor logged again.
    documents.emplace(std::move(key), result);
    return result;
}

Node* build(const LayoutNode& spec) {
    Node* node = nullptr;
    switch (spec.kind) {
        case LayoutKind::Node:
            node = Node::create();
            node->setContentSize(spec.size);
            break;
        case LayoutKind::Sprite: node = Sprite::create(spec.picture); break;
        case LayoutKind::Label: node = Label::createWithBMFont(spec.font, spec.text); break;
    }
    node->setName(spec.name);
    node->setPosition(spec.position);
    node->setAnchorPoint(spec.anchor);
    node->setScale(spec.scale.x, spec.scale.y);
    node->setRotation(spec.rotation);
    node->setOpacity(spec.opacity);
    node->setVisible(spec.visible);
    node->setColor(spec.tint);
    // Recursion finishes a child's whole subtree before it is attached, and siblings are added in
    // the order of the file.
    for (const LayoutNode& child : spec.children) node->addChild(build(child));
    return node;
}

}  // namespace

Node* LayoutFile::createNode(const std::string& path) {
    auto loaded = document(path);
    return loaded ? build(loaded->root) : Node::create();
}

Timeline* LayoutFile::createTimeline(const std::string& path) {
    auto loaded = document(path);
    // The timeline takes its own share of the data, so it keeps working after clearCache(). Null
    // data is replaced in Timeline::init.
    return Timeline::create(loaded ? loaded->timeline : nullptr, path);
}

void LayoutFile::clearCache() { cache().clear(); }

}  // namespace engine
