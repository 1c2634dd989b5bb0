// Where the player's files are. A build's own program reads its source tree (make play); any
// other copy is an installed one and reads only what the install put beside it, laid out as
// Debian's games are: PREFIX/games/pondervale reads PREFIX/share/games/pondervale and the icon
// under PREFIX/share/icons. An installed copy never reads a build tree.
// Required for: the standard library only.
#pragma once

#include <filesystem>
#include <string>

namespace desktop {

struct DataFiles {
    std::string assets;  // the game's asset folder
    std::string icon;    // the window's icon: the picture the desktop file names
};

// The files beside an installed program at `program`.
DataFiles installedDataFiles(const std::filesystem::path& program);

// The files of the program at `program`: `buildTree`'s when it is `buildProgram` (the build's
// own program; empty for a build made only to be installed), else installedDataFiles.
DataFiles dataFilesFor(const std::filesystem::path& program, const std::filesystem::path& buildProgram,
                       const DataFiles& buildTree);

// dataFilesFor the running program (/proc/self/exe).
DataFiles defaultDataFiles(const std::filesystem::path& buildProgram, const DataFiles& buildTree);

}  // namespace desktop
