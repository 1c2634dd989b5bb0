// The layout file parser: any bytes give a document or nothing, never a crash.
#include "engine/layout/LayoutDocument.h"
#include "tests/fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::parseLayoutDocument(fuzz::bytesOf(data, size), "fuzz.csb");
    return 0;
}
