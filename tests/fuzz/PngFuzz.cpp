// The PNG paths: the size read from a picture's header (what every sprite asks first), and the
// checks and the decoder behind them. A picture that loads has the pixels its size asks for.
// Each input is tried as it is and with its chunk checksums made right, since almost every
// mutation breaks a checksum and would otherwise never get past the first check.
#include "engine/base/Crc32.h"
#include "engine/resources/PictureInfo.h"
#include "engine/resources/TextureCache.h"
#include "tests/fuzz/FuzzTarget.h"

#include <cstdlib>
#include <string>

namespace {

std::string withChunkChecksumsFixed(std::string png) {
    std::size_t at = 8;
    while (at + 12 <= png.size()) {
        std::uint32_t length = 0;
        for (int i = 0; i < 4; ++i) length = length << 8 | static_cast<unsigned char>(png[at + i]);
        if (length > png.size() - at - 12) break;
        const std::uint32_t crc = engine::crc32(std::string_view(png).substr(at + 4, 4 + length));
        for (int i = 0; i < 4; ++i) png[at + 8 + length + i] = static_cast<char>(crc >> (24 - 8 * i));
        at += 12 + length;
    }
    return png;
}

void decode(const std::string& bytes) {
    engine::pictureSizeOf(bytes, "fuzz.png");
    const engine::Picture picture = engine::decodePng(bytes, "fuzz.png");
    if (picture.width > 0 &&
        picture.rgba.size() != static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 4) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(fuzz::bytesOf(data, size));
    decode(bytes);
    decode(withChunkChecksumsFixed(bytes));
    return 0;
}
