// CRC-32 (IEEE 802.3, as zlib computes it): the checksum of the store file and of PNG chunks.
#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

std::uint32_t crc32(std::string_view bytes);

}  // namespace engine
