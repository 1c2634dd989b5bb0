// Shared by the asset tests: the inventory, the assets folder as the engine's asset root, and
// decoded pictures through the engine's own loader (what the game will see).
#pragma once

#include "engine/resources/AssetFiles.h"
#include "engine/resources/TextureCache.h"
#include "tools/assetgen/Inventory.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace assettest {

using assetgen::AssetEntry;
using assetgen::AssetKind;

inline const std::string& assetsDir() {
    static const std::string dir = PV_ASSETS_DIR;
    return dir;
}

// Points the engine at the committed assets for every test of the fixture.
class AssetTest : public ::testing::Test {
protected:
    void SetUp() override { engine::setAssetRoot(assetsDir()); }
};

inline std::vector<AssetEntry> entriesOf(AssetKind kind) {
    std::vector<AssetEntry> out;
    for (const AssetEntry& e : assetgen::inventory()) {
        if (e.kind == kind) out.push_back(e);
    }
    return out;
}

inline std::string readFile(const std::string& assetPath) {
    std::ifstream in(assetsDir() + "/" + assetPath, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The decoded picture, or a test failure naming the file.
inline const engine::Picture* picture(const std::string& path) {
    const engine::Picture* p = engine::TextureCache::getInstance().load(path);
    EXPECT_NE(p, nullptr) << path << " does not decode";
    return p;
}

inline int alphaAt(const engine::Picture& p, int x, int y) {
    return p.rgba[(static_cast<size_t>(y) * p.width + x) * 4 + 3];
}

}  // namespace assettest
