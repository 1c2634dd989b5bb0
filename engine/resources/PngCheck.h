// Checks a PNG file's structure and image data before the decoder sees it, so that a damaged
// file is refused with a reason instead of decoding to wrong pixels (the decoder skips chunk
// checksums and the zlib checksum) or reaching the decoder's unsafe corners (an empty first
// data chunk).
// Required for: Crc32; the zlib inflater that comes with stb_image.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// Whether the bytes start with the 8-byte PNG signature: nothing else may reach the decoder.
bool hasPngSignature(std::string_view bytes);

// The signature, then the chunks: IHDR first and well formed, every chunk whole and its CRC right, a palette of a
// valid length where one belongs, a non-empty first IDAT, an IEND. Empty when all hold,
// otherwise why not ("chunk 'IDAT' has a wrong checksum").
std::string pngChunkDamage(std::string_view png);

// The image data (call after pngChunkDamage passed and the declared size was accepted): the
// joined IDAT chunks inflate to exactly the bytes the header's size asks for, and their zlib
// checksum matches. Empty when it holds, otherwise why not.
std::string pngImageDataDamage(std::string_view png);

}  // namespace engine
