// Where the game's content files live and how they are read.
// Required for: pictures, fonts, layout files and sounds (every loader goes through here).
//
// Asset paths are relative to one root ("game/ball.png"). A path that climbs out of the root
// ("..") or is absolute is refused, so a broken layout file cannot make us read anything else.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace engine {

void setAssetRoot(std::string dir);
const std::string& assetRoot();

// The file path for an asset path; empty (and one "ASSET: ..." log line) when refused.
std::string resolveAsset(const std::string& path);

// The whole file; nullopt and one log line ("<logPrefix>: ...") when it is refused, missing,
// unreadable or larger than maxBytes.
std::optional<std::string> readAssetFile(const std::string& path, std::size_t maxBytes,
                                         const char* logPrefix = "ASSET");

// At most the first maxBytes of the file (for formats whose header is enough); same errors.
std::optional<std::string> readAssetHead(const std::string& path, std::size_t maxBytes,
                                         const char* logPrefix = "ASSET");

}  // namespace engine
