#include "apps/pondervale/AssetFolder.h"

#include <system_error>

namespace desktop {

std::string assetFolderFor(const std::filesystem::path& program, const std::string& buildTree) {
    std::error_code error;
    const std::filesystem::path installed = program.parent_path().parent_path() / "share" / "pondervale";
    // The fonts folder tells an installed asset tree from a stray folder of the same name.
    if (std::filesystem::is_directory(installed / "fonts", error)) return installed.lexically_normal().string();
    return buildTree;
}

std::string defaultAssetFolder(const std::string& buildTree) {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? buildTree : assetFolderFor(self, buildTree);
}

}  // namespace desktop
