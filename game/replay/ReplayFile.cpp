/*
 * Turns the map of kept clears into text and back, and decides when a new clear replaces a kept
 * one. Encoding writes a format line, a game line and then one line of eight words per stage, in
 * stage order. Decoding checks the size and the final newline before it splits anything, then both
 * head lines, then the shot lines; the first fault ends it with a reason and no map, so a caller
 * never gets half a file.
 */
#include "game/replay/ReplayFile.h"

#include <charconv>
#include <cstdio>
#include <vector>

#include "game/replay/ReplayCode.h"

namespace replay {

namespace {

DecodedFile refused(std::string why) { return {std::nullopt, {}, std::move(why)}; }

// A newline ends a line and does not open another: "a\nb\n" gives two lines, "a\n\n" gives "a" and
// an empty one. The views point into `bytes`, which must outlive them.
std::vector<std::string_view> splitLines(std::string_view bytes) {
    std::vector<std::string_view> lines;
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        lines.push_back(bytes.substr(0, end));
        bytes = end == std::string_view::npos ? std::string_view{} : bytes.substr(end + 1);
    }
    return lines;
}

std::vector<std::string_view> splitWords(std::string_view line) {
    std::vector<std::string_view> words;
    while (!line.empty()) {
        const std::size_t end = line.find(' ');
        words.push_back(line.substr(0, end));
        line = end == std::string_view::npos ? std::string_view{} : line.substr(end + 1);
    }
    return words;
}

template <typename Number>
bool parse(std::string_view text, Number& value, int base = 10) {
    // Ten characters hold 2147483647; from_chars itself reports a value too large for the type,
    // and the end check below refuses "12x".
    if (text.empty() || text.size() > 10) return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    return error == std::errc{} && end == text.data() + text.size();
}

bool printable(std::string_view text) {
    for (char c : text) {
        if (c <= ' ' || c > '~') return false;
    }
    return true;
}

// Leading zeros keep the width at eight, which decodeFile insists on: 0x1f becomes "0000001f".
std::string hex8(std::uint32_t value) {
    char text[9];
    std::snprintf(text, sizeof text, "%08x", value);
    return text;
}

}  // namespace

bool keepBetter(KeptReplays& kept, const KeptReplay& clear, std::uint32_t layoutNow) {
    const auto found = kept.find(clear.shot.stage);
    // A kept clear of 2 stars on today's layout turns away another of 2 and yields to 3; kept on
    // an older layout, even 3 stars yield to 1.
    if (found != kept.end() && found->second.shot.layout == layoutNow && found->second.stars >= clear.stars) {
        return false;
    }
    kept[clear.shot.stage] = clear;
    return true;
}

// `gameVersion` must be 1 to 32 printable characters without a space, or decodeFile refuses the
// result.
std::string encodeFile(const KeptReplays& kept, std::string_view gameVersion) {
    std::string text = std::string(kFileHeader) + "\ngame " + std::string(gameVersion) + "\n";
    for (const auto& [stage, replay] : kept) {
        text += "stage " + std::to_string(stage) + " stars " + std::to_string(replay.stars) + " layout " +
                hex8(replay.shot.layout) + " shot " + encodeCode(replay.shot) + "\n";
    }
    return text;
}

DecodedFile decodeFile(std::string_view bytes) {
    if (bytes.size() > kMaxFileBytes) return refused("it is far larger than a replay file can be");
    if (!bytes.empty() && bytes.back() != '\n') return refused("it is cut short (its last line is unfinished)");
    const std::vector<std::string_view> lines = splitLines(bytes);
    // The first 19 characters are the header without its format number, so "pondervale replays 2"
    // passes here and gets the version reason below.
    if (lines.empty() || lines[0].substr(0, 19) != std::string_view(kFileHeader).substr(0, 19)) {
        return refused("it is not a replay file");
    }
    if (lines[0] != kFileHeader) return refused("it was written in another version of the replay format");
    if (lines.size() < 2 || lines[1].substr(0, 5) != "game " || lines[1].size() > 5 + 32 ||
        lines[1].size() == 5 || !printable(lines[1].substr(5))) {
        return refused("line 2 does not name the game that wrote it");
    }

    DecodedFile decoded;
    decoded.gameVersion = std::string(lines[1].substr(5));
    KeptReplays kept;
    for (std::size_t i = 2; i < lines.size(); ++i) {
        const std::string where = "line " + std::to_string(i + 1) + " ";
        const std::vector<std::string_view> w = splitWords(lines[i]);
        int stage = 0;
        int stars = 0;
        std::uint32_t layout = 0;
        if (w.size() != 8 || w[0] != "stage" || w[2] != "stars" || w[4] != "layout" || w[6] != "shot" ||
            !parse(w[1], stage) || !parse(w[3], stars) || w[5].size() != 8 || !parse(w[5], layout, 16)) {
            return refused(where + "is not a kept shot");
        }
        if (stars < 1 || stars > 3) return refused(where + "holds a star count out of range");
        const DecodedCode code = decodeCode(w[7]);
        if (!code.shot) return refused(where + "holds a shot that does not read: " + code.refusal);
        // Stage and layout stand both in the line and inside the code, so a line changed in one
        // place only is refused.
        if (code.shot->stage != stage || code.shot->layout != layout) {
            return refused(where + "names another stage or layout than its shot");
        }
        // emplace leaves an existing entry alone and reports it, so a repeated stage refuses the
        // file instead of the later line winning.
        if (!kept.emplace(stage, KeptReplay{*code.shot, stars}).second) {
            return refused(where + "keeps a second shot for stage " + std::to_string(stage));
        }
    }
    decoded.kept = std::move(kept);
    return decoded;
}

}  // namespace replay
