/*
 * Turns a shot into a short text code and back. encodeCode packs the fields into 21 bytes, appends
 * a check byte and writes all 22 as six-bit letters after a version character. decodeCode reverses
 * this and stops at the first failed test, returning a reason instead of a shot. Both walk the
 * fields in the same order and widths, so a change to one side must be made in the other.
 */
#include "game/replay/ReplayCode.h"

#include <array>
#include <cstring>
#include <cstdint>

#include "engine/base/Crc32.h"

namespace replay {

namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr std::size_t kBytes = 22;  // stage 1, layout 4, three floats 12, two moments 4, check 1
using Bytes = std::array<std::uint8_t, kBytes>;

void put(Bytes& bytes, std::size_t& at, std::uint32_t value, int width) {
    // Writes the high byte first, as take expects: 0x1234 in width 2 becomes 0x12, 0x34. Bits
    // above the width are dropped, so a value has to fit it.
    for (int i = width - 1; i >= 0; --i) bytes[at++] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::uint32_t take(const Bytes& bytes, std::size_t& at, int width) {
    std::uint32_t value = 0;
    for (int i = 0; i < width; ++i) value = (value << 8) | bytes[at++];
    return value;
}

// The last byte guards the rest (and the version) against a mistyped or mangled character.
std::uint8_t checkByte(const Bytes& bytes) {
    std::string text(1, kCodeVersion);
    // The check byte itself is left out, so the result is the same before and after it is filled
    // in.
    text.append(reinterpret_cast<const char*>(bytes.data()), kBytes - 1);
    return static_cast<std::uint8_t>(engine::crc32(text));
}

DecodedCode refused(std::string why) { return {std::nullopt, std::move(why)}; }

// A float as its bits and back (the web build's library has no std::bit_cast).
std::uint32_t bitsOf(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

float floatOf(std::uint32_t bits) {
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

}  // namespace

std::string encodeCode(const ReplayShot& shot) {
    Bytes bytes{};
    std::size_t at = 0;
    put(bytes, at, static_cast<std::uint32_t>(shot.stage), 1);
    put(bytes, at, shot.layout, 4);
    put(bytes, at, bitsOf(shot.start_x), 4);
    put(bytes, at, bitsOf(shot.release.x), 4);
    put(bytes, at, bitsOf(shot.release.y), 4);
    put(bytes, at, static_cast<std::uint32_t>(shot.placed), 2);
    put(bytes, at, static_cast<std::uint32_t>(shot.launched), 2);
    bytes[at] = checkByte(bytes);

    std::string code(1, kCodeVersion);
    std::uint32_t bits = 0;
    int held = 0;
    for (std::uint8_t byte : bytes) {
        bits = (bits << 8) | byte;
        held += 8;
        // The 22 bytes give 176 bits: 29 letters use 174, and the last 2 are shifted up by 4 to
        // make the 30th letter. Bits already written stay in the upper part of the buffer, and the
        // mask with 63 removes them.
        while (held >= 6) {
            held -= 6;
            code += kAlphabet[(bits >> held) & 63];
        }
    }
    if (held > 0) code += kAlphabet[(bits << (6 - held)) & 63];
    return code;
}

DecodedCode decodeCode(std::string_view text) {
    if (text.empty()) return refused("the shot's code is empty");
    // Tested before the length, so a code of another version gets this message even if its length
    // differs too.
    if (text.front() != kCodeVersion) return refused("this shot was made by another version of the game");
    // This also bounds the loop below: 30 letters fill exactly 22 bytes, so filled cannot run past
    // the array.
    if (text.size() != kCodeLength) return refused("the shot's code is cut short or too long");

    Bytes bytes{};
    std::size_t filled = 0;
    std::uint32_t bits = 0;
    int held = 0;
    for (char c : text.substr(1)) {
        const std::size_t value = kAlphabet.find(c);
        if (value == std::string_view::npos) return refused("the shot's code has a character that does not belong in it");
        bits = (bits << 6) | static_cast<std::uint32_t>(value);
        held += 6;
        if (held >= 8) {
            held -= 8;
            bytes[filled++] = static_cast<std::uint8_t>(bits >> held);
        }
    }
    // 30 characters carry 180 bits: the 4 past the 22 bytes are zero in every code we write.
    if ((bits & ((1u << held) - 1)) != 0 || checkByte(bytes) != bytes[kBytes - 1]) {
        return refused("the shot's code is mistyped");
    }

    ReplayShot shot;
    std::size_t at = 0;
    shot.stage = static_cast<int>(take(bytes, at, 1));
    shot.layout = take(bytes, at, 4);
    shot.start_x = floatOf(take(bytes, at, 4));
    shot.release.x = floatOf(take(bytes, at, 4));
    shot.release.y = floatOf(take(bytes, at, 4));
    shot.placed = static_cast<int>(take(bytes, at, 2));
    shot.launched = static_cast<int>(take(bytes, at, 2));
    // A matching check byte shows only that the text is intact; the values in it can still lie
    // outside what a shot allows.
    if (const char* why = whyOutOfRange(shot)) return refused(why);
    return {shot, {}};
}

}  // namespace replay
