/*
 * Checks a PNG in two passes before the decoder gets it. The first walks the chunks, testing each
 * one's bounds and CRC before a callback judges its order and contents. The second joins the IDAT
 * data, inflates it and compares the byte count and Adler-32 with what the header and the stream
 * call for. Both answer with a string, empty when nothing is wrong and otherwise the first reason
 * met. The second pass reads the header without testing it and ignores the walk's own result, so
 * it may only run on bytes the first has passed.
 */
#include "engine/resources/PngCheck.h"

#include "engine/base/Crc32.h"

#include <stb_image.h>

#include <cstdint>
#include <vector>

namespace engine {
namespace {

constexpr std::string_view kSignature{"\x89PNG\r\n\x1a\n", 8};
constexpr std::size_t kSignatureBytes = kSignature.size();

// Needs four bytes from `at`; the callers check that. The casts through unsigned char stop a
// signed char such as 0x89 from spreading its sign into the higher bytes. Bytes 00 00 01 02 give
// 258.
std::uint32_t bigEndian32(std::string_view bytes, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) << 24 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 3]));
}

// Both views point into the bytes being walked, so a chunk must not outlive them.
struct Chunk {
    std::string_view type;
    std::string_view data;
};

// Walks the chunks after the signature; `visit` returns a reason to stop with, or "".
template <class Visit>
std::string walkChunks(std::string_view png, Visit visit) {
    // The size subtractions are unsigned, so the caller must have matched the signature first:
    // with fewer than 8 bytes the remainder would wrap to a huge number. Later steps keep `at`
    // within the file, because a chunk is known to be whole before it is stepped over.
    std::size_t at = kSignatureBytes;
    for (bool first = true;; first = false) {
        if (png.size() - at < 8) return first ? "truncated: no header chunk" : "truncated: no 'IEND' chunk";
        const std::uint32_t length = bigEndian32(png, at);
        const std::string_view type = png.substr(at + 4, 4);
        if (length > 0x7FFFFFFFu) return "chunk length " + std::to_string(length) + " is out of range";
        // Room for the data and the 4-byte CRC behind it, tested by subtraction so that nothing
        // can overflow. With 20 bytes left and a length of 8, 12 remain and 12 are needed, which
        // just passes.
        if (png.size() - at - 8 < static_cast<std::size_t>(length) + 4) {
            return "truncated: the '" + std::string(type) + "' chunk ends past the end of the file";
        }
        // The CRC covers type and data but not the length field, hence one view over both.
        const std::string_view typeAndData = png.substr(at + 4, 4 + static_cast<std::size_t>(length));
        if (crc32(typeAndData) != bigEndian32(png, at + 8 + length)) {
            return "chunk '" + std::string(type) + "' has a wrong checksum";
        }
        if (std::string why = visit(Chunk{type, typeAndData.substr(4)}, first); !why.empty()) return why;
        if (type == "IEND") return "";
        // Length, type and CRC take 4 bytes each around the data.
        at += 12 + static_cast<std::size_t>(length);
    }
}

struct Header {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    int depth = 0;
    int colourType = 0;
    bool interlaced = false;
};

// Reads up to index 12, so `data` must hold the 13 bytes headerDamage insists on. Compression and
// filter method are left out because only 0 is accepted for them.
Header readHeader(std::string_view data) {
    return {bigEndian32(data, 0), bigEndian32(data, 4), static_cast<unsigned char>(data[8]),
            static_cast<unsigned char>(data[9]), data[12] != 0};
}

// Samples stored per pixel; a palette picture stores one index. Zero marks an unknown type, which
// headerDamage relies on.
int channelsOf(int colourType) {
    switch (colourType) {
        case 0: return 1;
        case 2: return 3;
        case 3: return 1;
        case 4: return 2;
        case 6: return 4;
        default: return 0;
    }
}

bool depthFits(int colourType, int depth) {
    switch (colourType) {
        case 0: return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
        case 3: return depth == 1 || depth == 2 || depth == 4 || depth == 8;
        case 2:
        case 4:
        case 6: return depth == 8 || depth == 16;
        default: return false;
    }
}

std::string headerDamage(std::string_view data) {
    // The length comes first, since everything below indexes into the 13 bytes.
    if (data.size() != 13) return "the 'IHDR' chunk has " + std::to_string(data.size()) + " bytes, not 13";
    const Header h = readHeader(data);
    if (h.width == 0 || h.height == 0) return "the picture has no pixels";
    if (channelsOf(h.colourType) == 0) return "unknown colour type " + std::to_string(h.colourType);
    if (!depthFits(h.colourType, h.depth)) {
        return "bit depth " + std::to_string(h.depth) + " does not fit colour type " + std::to_string(h.colourType);
    }
    if (data[10] != 0 || data[11] != 0) return "unknown compression or filter method";
    if (static_cast<unsigned char>(data[12]) > 1) return "unknown interlace method";
    return "";
}

// Bytes of filtered rows the header's size asks for (each row has a filter byte in front).
std::uint64_t expectedImageBytes(const Header& h) {
    const std::uint64_t bitsPerPixel = static_cast<std::uint64_t>(channelsOf(h.colourType)) * h.depth;
    auto rows = [&](std::uint64_t width, std::uint64_t height) -> std::uint64_t {
        if (width == 0 || height == 0) return 0;
        // Rows are padded to whole bytes: 10 pixels of 1 bit take (10 + 7) / 8 = 2 bytes, plus the
        // filter byte, so 3.
        return height * (1 + (width * bitsPerPixel + 7) / 8);
    };
    if (!h.interlaced) return rows(h.width, h.height);
    struct Pass { std::uint32_t x, y, dx, dy; };
    // The seven Adam7 passes: first column and row, then the step in each direction.
    static constexpr Pass kPasses[] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                       {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    std::uint64_t total = 0;
    for (const Pass& p : kPasses) {
        // Rounds up the pixels a pass finds, and the guard keeps the unsigned subtraction from
        // wrapping. For the second pass, a width of 5 gives (5 - 4 + 7) / 8 = 1 column and a width
        // of 4 gives none; an empty pass has no rows, not even filter bytes.
        const std::uint64_t w = h.width > p.x ? (h.width - p.x + p.dx - 1) / p.dx : 0;
        const std::uint64_t ht = h.height > p.y ? (h.height - p.y + p.dy - 1) / p.dy : 0;
        total += rows(w, ht);
    }
    return total;
}

// Reducing at each byte keeps both sums far below 32 bits. The single byte 97 gives a = 98 and b =
// 98, so 0x00620062.
std::uint32_t adler32(const char* bytes, std::size_t size) {
    std::uint32_t a = 1, b = 0;
    for (std::size_t i = 0; i < size; ++i) {
        a = (a + static_cast<unsigned char>(bytes[i])) % 65521u;
        b = (b + a) % 65521u;
    }
    return b << 16 | a;
}

}  // namespace

bool hasPngSignature(std::string_view bytes) { return bytes.starts_with(kSignature); }

std::string pngChunkDamage(std::string_view png) {
    if (!hasPngSignature(png)) return "not a PNG file";
    Header header;
    bool palette = false;
    bool seenData = false;
    bool dataEnded = false;
    // The flags captured here carry the order rules from one chunk to the next. The header is
    // stored by the first chunk, so the later branches can rely on its colour type and depth.
    return walkChunks(png, [&](const Chunk& chunk, bool first) -> std::string {
        if (first) {
            if (chunk.type != "IHDR") return "the first chunk is '" + std::string(chunk.type) + "', not 'IHDR'";
            if (std::string why = headerDamage(chunk.data); !why.empty()) return why;
            header = readHeader(chunk.data);
            return "";
        }
        if (chunk.type == "IHDR") return "a second 'IHDR' chunk";
        if (chunk.type == "PLTE") {
            if (seenData) return "the palette comes after the image data";
            const std::size_t colours = chunk.data.size() / 3;
            if (chunk.data.size() % 3 != 0 || colours < 1 || colours > 256) {
                return "the palette has " + std::to_string(chunk.data.size()) + " bytes, not 1 to 256 colours of 3 bytes";
            }
            if (header.colourType == 0 || header.colourType == 4) return "a palette in a grey picture";
            // 2-bit pixels can name 4 colours, so a fifth is refused.
            if (header.colourType == 3 && colours > (1u << header.depth)) {
                return "the palette has " + std::to_string(colours) + " colours, more than " +
                       std::to_string(header.depth) + "-bit pixels can name";
            }
            palette = true;
        } else if (chunk.type == "IDAT") {
            if (dataEnded) return "the image data is split by another chunk";
            if (!seenData && chunk.data.empty()) return "the first 'IDAT' chunk is empty";
            if (header.colourType == 3 && !palette) return "no palette before the image data";
            seenData = true;
        } else {
            // Another chunk closes the run of IDATs only once it has begun; before that, the flag
            // stays false.
            dataEnded = seenData;
            if (chunk.type == "IEND" && !seenData) return "no image data";
        }
        return "";
    });
}

std::string pngImageDataDamage(std::string_view png) {
    Header header;
    std::string data;
    walkChunks(png, [&](const Chunk& chunk, bool first) -> std::string {
        if (first) header = readHeader(chunk.data);
        if (chunk.type == "IDAT") data.append(chunk.data);
        return "";
    });
    const std::uint64_t expected = expectedImageBytes(header);
    // A zlib stream has at least a 2-byte header and a 4-byte checksum, and the checksum read
    // below needs those 4 bytes. The upper limits keep both sizes, the spare byte included, within
    // the int the inflater takes.
    if (data.size() < 6 || expected > 0x7FFFFFFEu || data.size() > 0x7FFFFFFFu) return "bad compression: no zlib stream";
    // One byte of room past the expected size: more data than that is damage, not a bigger buffer.
    std::vector<char> rows(static_cast<std::size_t>(expected) + 1);
    const int inflated = stbi_zlib_decode_buffer(rows.data(), static_cast<int>(rows.size()), data.data(),
                                                 static_cast<int>(data.size()));
    if (inflated < 0) {
        const char* reason = stbi_failure_reason();
        return std::string("bad compression (") + (reason && *reason ? reason : "damaged zlib stream") + ")";
    }
    // One surplus byte fits the buffer and is reported here as "more"; a stream longer than that
    // overruns the fixed buffer and has already failed above.
    if (static_cast<std::uint64_t>(inflated) != expected) {
        return "bad compression: " + std::string(static_cast<std::uint64_t>(inflated) > expected ? "more" : "fewer") +
               " bytes of image data than its size needs (" + std::to_string(expected) + ")";
    }
    // The stored checksum is the last four bytes of the joined data, big-endian.
    if (adler32(rows.data(), static_cast<std::size_t>(inflated)) != bigEndian32(data, data.size() - 4)) {
        return "bad compression: the zlib checksum is wrong";
    }
    return "";
}

}  // namespace engine
