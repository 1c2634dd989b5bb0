/*
 * Picks the folders the player reads its assets and icon from. The running program's own path is
 * resolved first and then compared with the build's program: a match gives the build tree's files,
 * anything else the paths under the install prefix.
 */
#include "apps/pondervale/AssetFolder.h"

#include <system_error>

namespace desktop {

DataFiles installedDataFiles(const std::filesystem::path& program) {
    const std::filesystem::path share = (program.parent_path().parent_path() / "share").lexically_normal();
    // /usr/games/pondervale gives /usr/share/games/pondervale: one parent drops the program's
    // name, the next its folder.
    return {(share / "games" / "pondervale").string(),
            (share / "icons" / "hicolor" / "64x64" / "apps" / "org.pondervale.Pondervale.png").string()};
}

DataFiles dataFilesFor(const std::filesystem::path& program, const std::filesystem::path& buildProgram,
                       const DataFiles& buildTree) {
    std::error_code error;
    // File identity is compared, not spelling, so a link to the build's program matches too; a
    // path that can't be examined counts as no match instead of throwing.
    if (!buildProgram.empty() && std::filesystem::equivalent(program, buildProgram, error)) return buildTree;
    return installedDataFiles(program);
}

DataFiles defaultDataFiles(const std::filesystem::path& buildProgram, const DataFiles& buildTree) {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return dataFilesFor(error ? std::filesystem::path() : self, buildProgram, buildTree);
}

}  // namespace desktop
