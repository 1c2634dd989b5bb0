// The desktop's small JSON files (settings, leaderboards): read whole with a size and type check
// first, written to a temporary file that is synced before a rename replaces the old one, so a
// crash or a full disk never leaves half a file.
// Required for: nlohmann-json, engine/base/Log.h (one line per problem, with the caller's prefix).
#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace desktop {

enum class JsonRead { Missing, Damaged, Ok };

// An object from `path`: Missing (nothing said) when there is no file, Damaged (logged) when it
// cannot be read (not a regular file, too large) or is not a JSON object.
JsonRead readJsonObject(const std::string& path, const char* logPrefix, nlohmann::json* object);
// Makes the file's folder if needed; false (logged, the old file kept) when the new one cannot be
// written whole, and when the old one cannot be read (it is then never replaced).
bool writeJsonObject(const std::string& path, const nlohmann::json& object, const char* logPrefix);

}  // namespace desktop
