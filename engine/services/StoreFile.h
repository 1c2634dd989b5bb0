// The key-value store's file format: a header line with a length and a CRC-32, then a JSON body.
// Required for: KeyValueStore (encode on commit, decode on load), Crc32. Format: docs/store-file.md.
#pragma once

#include "engine/base/Crc32.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct StoreValue {
    enum class Kind { Integer, Boolean };
    Kind kind = Kind::Integer;
    std::int32_t value = 0;  // 0 or 1 for a boolean
    bool operator==(const StoreValue&) const = default;
};

using StoreEntries = std::map<std::string, StoreValue>;

std::string encodeStoreFile(const StoreEntries& entries);

struct DecodedStoreFile {
    std::optional<StoreEntries> entries;  // empty when the file is damaged
    std::string damage;                   // why, for the log line
};
DecodedStoreFile decodeStoreFile(std::string_view bytes);

}  // namespace engine
