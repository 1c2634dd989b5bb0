// The replay code and the replay file: any bytes are a shot (or kept shots) or one refusal; a
// code that reads is the one spelling of its shot, and kept shots that read write a file that
// reads back as the same shots.
#include "game/replay/ReplayCode.h"
#include "game/replay/ReplayFile.h"
#include "tests/fuzz/FuzzTarget.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = fuzz::bytesOf(data, size);
    const replay::DecodedCode code = replay::decodeCode(bytes);
    if (code.shot ? (replay::whyOutOfRange(*code.shot) || replay::encodeCode(*code.shot) != bytes)
                  : code.refusal.empty()) {
        std::abort();
    }
    const replay::DecodedFile file = replay::decodeFile(bytes);
    if (!file.kept) {
        if (file.refusal.empty()) std::abort();
        return 0;
    }
    const replay::DecodedFile again = replay::decodeFile(replay::encodeFile(*file.kept, file.gameVersion));
    if (!again.kept || *again.kept != *file.kept || again.gameVersion != file.gameVersion) std::abort();
    return 0;
}
