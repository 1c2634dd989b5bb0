// The BMFont text parser: any bytes give a font or nothing; a font's glyphs lie on its pages.
#include "engine/resources/BitmapFont.h"
#include "tests/fuzz/FuzzTarget.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto font = engine::BitmapFont::parse(fuzz::bytesOf(data, size), "fonts/fuzz.fnt");
    if (font && (font->glyphCount() == 0 || font->pagePaths().empty())) std::abort();
    return 0;
}
