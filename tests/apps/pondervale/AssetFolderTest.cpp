// Where the program looks for its assets: beside an installed copy, else the build's own folder.
#include "apps/pondervale/AssetFolder.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

TEST(AssetFolderTest, InstalledCopiesReadShareBesideTheirBinAndBuildsFallBack) {
    testsupport::TempDir dir;
    const std::filesystem::path prefix = dir.path() / "prefix";
    std::filesystem::create_directories(prefix / "bin");
    std::ofstream(prefix / "bin" / "pondervale") << "";
    const std::filesystem::path program = prefix / "bin" / "pondervale";

    // A share/pondervale without the game's fonts is not an asset tree.
    EXPECT_EQ(desktop::assetFolderFor(program, "/build/assets"), "/build/assets");
    std::filesystem::create_directories(prefix / "share" / "pondervale");
    EXPECT_EQ(desktop::assetFolderFor(program, "/build/assets"), "/build/assets");

    std::filesystem::create_directories(prefix / "share" / "pondervale" / "fonts");
    EXPECT_EQ(desktop::assetFolderFor(program, "/build/assets"), (prefix / "share" / "pondervale").string());
    // Reached through a relative path the answer is the same folder.
    EXPECT_EQ(std::filesystem::path(desktop::assetFolderFor(prefix / "bin" / ".." / "bin" / "pondervale", "x")),
              (prefix / "share" / "pondervale"));
}

}  // namespace
