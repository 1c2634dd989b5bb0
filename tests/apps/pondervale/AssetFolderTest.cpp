// Where the program looks for its files: the build's own program reads the source tree; every
// other copy reads what is installed beside it, and never the build tree, even when that is missing.
#include "apps/pondervale/AssetFolder.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

TEST(AssetFolderTest, TheBuildReadsItsTreeAndEveryOtherCopyOnlyWhatIsInstalledBesideIt) {
    testsupport::TempDir dir;
    const std::filesystem::path built = dir.path() / "build" / "pondervale";
    const std::filesystem::path installed = dir.path() / "usr" / "games" / "pondervale";
    for (const auto& program : {built, installed}) {
        std::filesystem::create_directories(program.parent_path());
        std::ofstream(program) << "";
    }
    const desktop::DataFiles tree{"/src/assets", "/src/icon.png"};

    EXPECT_EQ(desktop::dataFilesFor(built, built, tree).assets, "/src/assets");
    // Reached through another spelling of its path, the build's program is still itself.
    EXPECT_EQ(desktop::dataFilesFor(dir.path() / "build" / ".." / "build" / "pondervale", built, tree).icon,
              "/src/icon.png");

    // No share/ beside it yet: the installed copy still names its own folders, not the tree.
    const std::filesystem::path share = dir.path() / "usr" / "share";
    for (const auto& buildProgram : {built, std::filesystem::path()}) {
        const desktop::DataFiles files = desktop::dataFilesFor(installed, buildProgram, tree);
        EXPECT_EQ(files.assets, (share / "games" / "pondervale").string());
        EXPECT_EQ(files.icon, (share / "icons/hicolor/64x64/apps/org.pondervale.Pondervale.png").string());
    }
    // A copy of the build's program that has gone (a removed build folder) is not the build's.
    std::filesystem::remove(built);
    EXPECT_EQ(desktop::dataFilesFor(installed, built, tree).assets, (share / "games" / "pondervale").string());
}

}  // namespace
