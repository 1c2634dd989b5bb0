// The PNG path: the checks and the decoder behind them. A picture that loads has the pixels its
// size asks for.
#include "engine/resources/TextureCache.h"
#include "tests/fuzz/FuzzTarget.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const engine::Picture picture = engine::decodePng(std::string(fuzz::bytesOf(data, size)), "fuzz.png");
    if (picture.width > 0 &&
        picture.rgba.size() != static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 4) {
        std::abort();
    }
    return 0;
}
