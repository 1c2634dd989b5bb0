// The replay file: every stage's best clear, kept beside the saved game in a small text format
// of its own (docs/replay-file.md). It names the game that wrote it and each stage's layout
// checksum; anything else in it (another format version, a damaged line, a huge file) refuses
// the whole file with one reason.
// Required for: ReplayCode (each shot is written as its code), Crc32 (through it).
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "game/replay/ReplayShot.h"

namespace replay {

inline constexpr const char* kFileHeader = "pondervale replays 1";
inline constexpr std::size_t kMaxFileBytes = 16 * 1024;

struct KeptReplay {
    ReplayShot shot;
    int stars = 0;  // 1 to 3, held at the goal
    bool operator==(const KeptReplay&) const = default;
};

// The best clear of each stage, by stage number.
using KeptReplays = std::map<int, KeptReplay>;

// Keeps `clear` when it beats what the stage holds: more stars, or the kept one was made for a
// layout the stage no longer has (`layoutNow`). At equal stars the earlier clear stays. True when
// it was kept.
bool keepBetter(KeptReplays& kept, const KeptReplay& clear, std::uint32_t layoutNow);

std::string encodeFile(const KeptReplays& kept, std::string_view gameVersion);

struct DecodedFile {
    std::optional<KeptReplays> kept;  // empty when the file is refused
    std::string gameVersion;          // the game that wrote it
    std::string refusal;              // why it was refused
};
DecodedFile decodeFile(std::string_view bytes);

}  // namespace replay
