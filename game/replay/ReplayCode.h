// The replay code: a shot as 31 characters a player can paste or put in a link. One character of
// format version, then the shot's 22 bytes in URL-safe base64 (no padding). Format:
// docs/replay-file.md.
// Required for: the replay file, the solver's --replay, the desktop's and the page's shot links.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/replay/ReplayShot.h"

namespace replay {

inline constexpr char kCodeVersion = '1';
inline constexpr std::size_t kCodeLength = 31;

std::string encodeCode(const ReplayShot& shot);

struct DecodedCode {
    std::optional<ReplayShot> shot;  // empty when the code is refused
    std::string refusal;             // why, in words a player reads
};
// Any text is either a shot in range or one refusal; a changed layout is the caller's to check
// (it knows the stage as it is now).
DecodedCode decodeCode(std::string_view text);

}  // namespace replay
