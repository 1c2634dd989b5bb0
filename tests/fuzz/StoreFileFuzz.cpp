// The store file: any bytes decode to entries or to damage; entries that decode are exactly
// what a commit of them writes (so a file is good in one spelling only).
#include "engine/services/StoreFile.h"
#include "tests/fuzz/FuzzTarget.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = fuzz::bytesOf(data, size);
    const engine::DecodedStoreFile decoded = engine::decodeStoreFile(bytes);
    if (decoded.entries && engine::encodeStoreFile(*decoded.entries) != bytes) std::abort();
    if (!decoded.entries && decoded.damage.empty()) std::abort();
    return 0;
}
