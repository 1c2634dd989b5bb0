// Where the game's assets are: beside an installed program (PREFIX/bin/pondervale reads
// PREFIX/share/pondervale), else the build tree's folder the program was made from (make play).
// Required for: the standard library only.
#pragma once

#include <filesystem>
#include <string>

namespace desktop {

// The asset folder for the program at `program`: ../share/pondervale beside it when that holds
// the game's fonts, else `buildTree`.
std::string assetFolderFor(const std::filesystem::path& program, const std::string& buildTree);

// assetFolderFor the running program (/proc/self/exe).
std::string defaultAssetFolder(const std::string& buildTree);

}  // namespace desktop
