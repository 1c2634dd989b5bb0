// The desktop's small JSON files (settings, leaderboards): read whole with a size limit, written
// through a temporary file and a rename so a crash never leaves half a file.
// Required for: nlohmann-json, engine/base/Log.h (one line per problem, with the caller's prefix).
#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace desktop {

enum class JsonRead { Missing, Damaged, Ok };

// An object from `path`: Missing (nothing said) when there is no file, Damaged (logged) when it
// is too large or not a JSON object.
JsonRead readJsonObject(const std::string& path, const char* logPrefix, nlohmann::json* object);
// Makes the file's folder if needed; false (logged) when the file cannot be written.
bool writeJsonObject(const std::string& path, const nlohmann::json& object, const char* logPrefix);

}  // namespace desktop
