/*
 * Turns the store's entries into file bytes and back. Encoding dumps them as one compact JSON
 * object and puts a line before it with the magic word, the version, the body's byte count and its
 * CRC-32. Decoding checks these from the header inwards, reads the values, then encodes the result
 * again and accepts the file only if the bytes are identical. A file that fails a check yields no
 * entries, just the reason.
 */
#include "engine/services/StoreFile.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <limits>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

constexpr std::string_view kMagic = "pondervale-store";
constexpr std::string_view kVersion = "1";
// Longer than any header we write; a file without a newline this early is not ours.
constexpr std::size_t kMaxHeaderBytes = 64;

// Splits "a b c" on single spaces; false when there are not exactly `parts.size()` fields.
template <std::size_t N>
bool splitFields(std::string_view line, std::array<std::string_view, N>& parts) {
    for (std::size_t i = 0; i < N; ++i) {
        std::size_t space = line.find(' ');
        // A space must follow each field except the last. With N = 4, "a b c" fails at i = 2,
        // where no space is left, and "a b c d e" at i = 3, where one still is.
        if ((space == std::string_view::npos) != (i == N - 1)) return false;
        parts[i] = line.substr(0, space);
        // Two spaces in a row, or one at the start, show up as an empty field.
        if (parts[i].empty()) return false;
        line = space == std::string_view::npos ? std::string_view{} : line.substr(space + 1);
    }
    return true;
}

template <class T>
bool parseNumber(std::string_view text, T& out, int base) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out, base);
    // from_chars stops without an error at the first character that is no digit, so "12x" would
    // pass as 12 without the check of the end.
    return error == std::errc{} && end == text.data() + text.size();
}

std::optional<std::int32_t> asInt32(const nlohmann::json& value) {
    using Limits = std::numeric_limits<std::int32_t>;
    // The parser stores non-negative integers as unsigned and negative ones as signed, and
    // is_number_integer() is true for both, so unsigned is tested first. 2147483647 and
    // -2147483648 pass; 2147483648 and 1.0 do not.
    if (value.is_number_unsigned()) {
        auto n = value.get<std::uint64_t>();
        if (n <= static_cast<std::uint64_t>(Limits::max())) return static_cast<std::int32_t>(n);
    } else if (value.is_number_integer()) {
        auto n = value.get<std::int64_t>();
        if (n >= Limits::min() && n <= Limits::max()) return static_cast<std::int32_t>(n);
    }
    return std::nullopt;
}

DecodedStoreFile damaged(std::string why) { return {std::nullopt, std::move(why)}; }

}  // namespace

std::string encodeStoreFile(const StoreEntries& entries) {
    nlohmann::json body = nlohmann::json::object();
    for (const auto& [key, v] : entries) {
        // Written as true or false rather than 1 or 0, so that decoding gets the kind back as well
        // as the value.
        if (v.kind == StoreValue::Kind::Boolean) {
            body[key] = v.value != 0;
        } else {
            body[key] = v.value;
        }
    }
    // Keys are UTF-8; a stray invalid byte is replaced rather than failing the commit.
    std::string text = body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // Large enough: with a length of 20 digits the header takes 49 characters and the terminating
    // zero.
    char header[kMaxHeaderBytes];
    std::snprintf(header, sizeof header, "%.*s %.*s %zu %08x\n", static_cast<int>(kMagic.size()), kMagic.data(),
                  static_cast<int>(kVersion.size()), kVersion.data(), text.size(), crc32(text));
    return header + text;
}

DecodedStoreFile decodeStoreFile(std::string_view bytes) {
    std::size_t newline = bytes.substr(0, kMaxHeaderBytes).find('\n');
    if (newline == std::string_view::npos) return damaged("no header line");
    std::array<std::string_view, 4> fields;
    if (!splitFields(bytes.substr(0, newline), fields) || fields[0] != kMagic) return damaged("bad header line");
    if (fields[1] != kVersion) return damaged("unknown version " + std::string(fields[1]));
    std::size_t length = 0;
    std::uint32_t checksum = 0;
    // The checksum must have all 8 digits, as %08x writes it: "0000001f" is accepted, "1f" is not.
    if (!parseNumber(fields[2], length, 10) || fields[3].size() != 8 || !parseNumber(fields[3], checksum, 16)) {
        return damaged("bad header line");
    }
    std::string_view body = bytes.substr(newline + 1);
    // Without the two length checks, a cut-off file and one with extra bytes would both be
    // reported as a mere checksum mismatch.
    if (body.size() < length) {
        return damaged("truncated: " + std::to_string(body.size()) + " of " + std::to_string(length) + " bytes");
    }
    if (body.size() > length) return damaged(std::to_string(body.size() - length) + " stray bytes after the end");
    if (crc32(body) != checksum) return damaged("checksum mismatch");

    // With exceptions turned off, a syntax error gives a discarded value, which the next line
    // tests for.
    nlohmann::json json = nlohmann::json::parse(body, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return damaged("body is not a JSON object");
    StoreEntries entries;
    for (const auto& [key, value] : json.items()) {
        if (value.is_boolean()) {
            entries[key] = {StoreValue::Kind::Boolean, value.get<bool>() ? 1 : 0};
        } else if (auto number = asInt32(value)) {
            entries[key] = {StoreValue::Kind::Integer, *number};
        } else {
            return damaged("entry '" + key + "' is not a 32-bit integer or a boolean");
        }
    }
    // Only what a commit writes is good: duplicate or unsorted keys, spaces or other spellings
    // of a value mean someone else wrote the file, and then its meaning is a guess.
    if (encodeStoreFile(entries) != bytes) return damaged("body is not in its canonical form");
    return {std::move(entries), {}};
}

}  // namespace engine
