/*
 * Builds blank PNG files byte by byte, without an image or compression library, and writes a fixed
 * set of them under a folder. The pixel rows are wrapped in uncompressed deflate blocks inside a
 * zlib stream, and that stream goes into a PNG chunk between the header and the end chunk. Chunk
 * lengths, checksums and picture sizes share one big-endian writer. The order of the appends
 * matters, because each chunk's checksum is taken over bytes already in the output.
 */
#include "tests/game/play/StagePictures.h"

#include <algorithm>
#include <fstream>
#include <vector>

namespace stagetest {

namespace {

// Bitwise CRC-32 over the bytes from `from` to the end. `0u - (crc & 1u)` is all ones when the low
// bit is set and zero otherwise, so the polynomial is applied without a branch.
std::uint32_t crc32(const std::vector<std::uint8_t>& bytes, std::size_t from) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = from; i < bytes.size(); ++i) {
        crc ^= bytes[i];
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Most significant byte first, as PNG and the zlib checksum require: 1440 (0x5A0) becomes 00 00 05
// A0.
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void chunk(std::vector<std::uint8_t>& png, const char* type, const std::vector<std::uint8_t>& data) {
    put32(png, static_cast<std::uint32_t>(data.size()));
    // Marks the place after the length field, because the checksum covers the type and the data
    // but not the length. `type` must have at least four characters.
    const std::size_t start = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    put32(png, crc32(png, start));
}

}  // namespace

void writePng(const std::filesystem::path& path, std::uint32_t w, std::uint32_t h) {
    // 1-bit grey keeps the big pictures small: a filter byte and w/8 bytes per row.
    const std::size_t rowBytes = 1 + (w + 7) / 8;
    // Zero serves both as the filter byte for "no filter" and as black pixels, so one fill makes
    // valid rows.
    const std::vector<std::uint8_t> raw(rowBytes * h, 0);
    std::vector<std::uint8_t> zlib = {0x78, 0x01};
    std::size_t at = 0;
    // A 1000 x 1000 picture has 126 * 1000 = 126000 raw bytes and becomes two blocks, 65535 and
    // 60465. Only the last carries the final flag. Length and its complement are stored low byte
    // first, unlike the rest of the file.
    do {  // stored deflate blocks of at most 65535 bytes
        const std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
        const bool last = at + n == raw.size();
        zlib.insert(zlib.end(), {static_cast<std::uint8_t>(last ? 1 : 0), static_cast<std::uint8_t>(n),
                                 static_cast<std::uint8_t>(n >> 8), static_cast<std::uint8_t>(~n),
                                 static_cast<std::uint8_t>(~n >> 8)});
        zlib.insert(zlib.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
                    raw.begin() + static_cast<std::ptrdiff_t>(at + n));
        at += n;
    } while (at < raw.size());
    // Adler-32 of the uncompressed rows, which closes the zlib stream; a decoder that checks it
    // rejects the picture if it is wrong.
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    put32(zlib, (b << 16) | a);

    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    put32(header, w);
    put32(header, h);
    header.insert(header.end(), {1, 0, 0, 0, 0});  // 1-bit grey
    chunk(png, "IHDR", header);
    chunk(png, "IDAT", zlib);
    chunk(png, "IEND", {});
    // The folders must exist first, since opening an output stream does not create them.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()),
                                                static_cast<std::streamsize>(png.size()));
}

void writeStagePictures(const std::filesystem::path& root) {
    struct Picture { const char* path; std::uint32_t w, h; };
    const Picture pictures[] = {
        {"game/ball_man.png", 100, 100},    {"game/block_s.png", 1000, 1000},
        {"game/block_c.png", 960, 960},     {"game/block_n.png", 1000, 1000},
        {"game/ground.png", 1440, 80},      {"game/direction.png", 60, 150},
        {"game/power.png", 100, 300},       {"game/star_menu.png", 80, 80},
        {"game/select_position.png", 200, 60},
    };
    for (const Picture& p : pictures) writePng(root / p.path, p.w, p.h);
}

}  // namespace stagetest
