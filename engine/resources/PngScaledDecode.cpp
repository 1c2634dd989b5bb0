/*
 * Shrinks a PNG while it is being inflated. IDAT data goes to zlib chunk by chunk; each completed
 * row is unfiltered and added to per-column sums, and each finished band of rows is averaged into
 * one row of the copy. Only two file rows and the sums are held besides the compressed bytes and
 * the copy. The streaming path answers with an empty picture whenever it declines or fails, and
 * the entry point then decodes in full and scales. Its column and row bands must stay equal to
 * those of the box filter in TextureCache.cpp, or the two routes would give different pixels.
 */
#include "engine/resources/PngScaledDecode.h"

#include "engine/resources/PngCheck.h"

#ifndef PV_NO_ZLIB
#include <zlib.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace engine {

namespace {

#ifndef PV_NO_ZLIB
std::uint32_t bigEndian(const std::string& s, std::size_t at) {
    const auto* p = reinterpret_cast<const unsigned char*>(s.data() + at);
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// PNG's predictor from left, above and upper left: the neighbour closest to a + b - c wins, ties
// going to left, then above. For 10, 20 and 15 the estimate is 15, so the upper left is taken. The
// tie order is part of the format, and changing it corrupts rows.
std::uint8_t paeth(int a, int b, int c) {
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return static_cast<std::uint8_t>(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

// Undoes one row's filter in place; `previous` is the row above (zeros for the first).
bool unfilter(std::uint8_t filter, std::uint8_t* row, const std::uint8_t* previous, std::size_t length, int bpp) {
    // Runs left to right because filters 1, 3 and 4 need the bytes to the left already restored.
    // Sums wrap at 256, so 250 + 10 becomes 4. An unknown filter number returns false and fails
    // the decode.
    switch (filter) {
    case 0: return true;
    // The first pixel has no left neighbour, which counts as zero, so its bytes stay as they are.
    case 1: for (std::size_t i = bpp; i < length; ++i) row[i] = static_cast<std::uint8_t>(row[i] + row[i - bpp]); return true;
    case 2: for (std::size_t i = 0; i < length; ++i) row[i] = static_cast<std::uint8_t>(row[i] + previous[i]); return true;
    case 3:
        for (std::size_t i = 0; i < length; ++i) {
            // Added as ints, so the average is taken before any wrap: 200 and 100 give 150.
            const int left = i >= static_cast<std::size_t>(bpp) ? row[i - bpp] : 0;
            row[i] = static_cast<std::uint8_t>(row[i] + ((left + previous[i]) >> 1));
        }
        return true;
    case 4:
        for (std::size_t i = 0; i < length; ++i) {
            const bool first = i < static_cast<std::size_t>(bpp);
            row[i] = static_cast<std::uint8_t>(row[i] + paeth(first ? 0 : row[i - bpp], previous[i], first ? 0 : previous[i - bpp]));
        }
        return true;
    default: return false;
    }
}

// The streaming decode; an empty picture when the file is not one it handles or fails a check.
Picture decodeStreaming(const std::string& bytes, int maxWidth, int maxHeight) {
    // Signature (8), then IHDR: length, type, width, height, depth, colour type, compression,
    // filter, interlace.
    if (bytes.size() < 33 || !pngChunkDamage(bytes).empty()) return {};
    // The signature and the chunk's length and type take 16 bytes. A value too big for int turns
    // negative here and is refused by the range check below.
    const int width = static_cast<int>(bigEndian(bytes, 16)), height = static_cast<int>(bigEndian(bytes, 20));
    const int depth = static_cast<unsigned char>(bytes[24]), colourType = static_cast<unsigned char>(bytes[25]);
    const int interlace = static_cast<unsigned char>(bytes[28]);
    if (depth != 8 || (colourType != 2 && colourType != 6) || interlace != 0) return {};
    // Comes before the buffers are sized from these numbers; the product is taken in long long so
    // that it cannot overflow int.
    if (width <= 0 || height <= 0 || width > TextureCache::kMaxSide || height > TextureCache::kMaxSide ||
        static_cast<long long>(width) * height > TextureCache::kMaxPixels) {
        return {};
    }
    if (maxWidth <= 0 || maxHeight <= 0 || (width <= maxWidth && height <= maxHeight)) return {};
    // The tighter side decides: 1440 x 2560 into 288 x 600 gives 0.2 and about 0.234, so the copy
    // is 288 x 512. The clamp keeps a very thin picture at least one pixel wide or high.
    const double factor = std::min(static_cast<double>(maxWidth) / width, static_cast<double>(maxHeight) / height);
    const int outWidth = std::clamp(static_cast<int>(std::lround(width * factor)), 1, maxWidth);
    const int outHeight = std::clamp(static_cast<int>(std::lround(height * factor)), 1, maxHeight);

    const int bpp = colourType == 6 ? 4 : 3;
    const std::size_t rowBytes = static_cast<std::size_t>(width) * bpp;
    // Which copy column each file column adds to, and how many file columns each copy column has
    // (the same partition scaledToFit's box filter uses).
    std::vector<int> column(static_cast<std::size_t>(width));
    std::vector<unsigned> columns(static_cast<std::size_t>(outWidth));
    // Integer division splits the columns without gaps or overlaps: 5 columns into 2 give 0-1 and
    // 2-4, so the counts are 2 and 3.
    for (int tx = 0; tx < outWidth; ++tx) {
        const int x0 = static_cast<int>(static_cast<long long>(tx) * width / outWidth);
        const int x1 = std::max(x0 + 1, static_cast<int>(static_cast<long long>(tx + 1) * width / outWidth));
        for (int x = x0; x < x1 && x < width; ++x) column[static_cast<std::size_t>(x)] = tx;
        columns[static_cast<std::size_t>(tx)] = static_cast<unsigned>(x1 - x0);
    }

    Picture out;
    out.width = outWidth;
    out.height = outHeight;
    out.fileWidth = width;
    out.fileHeight = height;
    out.rgba.resize(static_cast<std::size_t>(outWidth) * outHeight * 4);
    std::vector<unsigned> sums(static_cast<std::size_t>(outWidth) * 4, 0);
    // `previous` starts as zeros, which the filters expect above the first row. `row` has one byte
    // more, for the filter number in front.
    std::vector<std::uint8_t> previous(rowBytes, 0), row(rowBytes + 1);
    int targetRow = 0, rowsInTarget = 0;
    // The file row just past the band of copy row `ty`; height 5 into 2 gives ends at 2 and 5.
    auto targetEnd = [&](int ty) {
        const int y0 = static_cast<int>(static_cast<long long>(ty) * height / outHeight);
        return std::max(y0 + 1, static_cast<int>(static_cast<long long>(ty + 1) * height / outHeight));
    };
    int nextEnd = targetEnd(0);

    // Zeroed fields select zlib's own allocator and mean no input yet.
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return {};
    std::size_t filled = 0;  // bytes of `row` (filter byte included) inflated so far
    int y = 0;
    bool ended = false, failed = false;
    // The joined IDAT chunks, fed as they come.
    for (std::size_t at = 8; at + 12 <= bytes.size() && !failed && !ended;) {
        // Lengths need no bounds check here, as pngChunkDamage has already found each chunk whole.
        const std::uint32_t length = bigEndian(bytes, at);
        const bool data = std::memcmp(bytes.data() + at + 4, "IDAT", 4) == 0;
        if (data) {
            z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data() + at + 8));
            z.avail_in = length;
            while (z.avail_in > 0 && !failed && !ended) {
                if (y >= height) {
                    // Every row is in: what is left must be the stream's end, with no more data.
                    std::uint8_t spare = 0;
                    z.next_out = &spare;
                    z.avail_out = 1;
                    const int result = inflate(&z, Z_NO_FLUSH);
                    // The spare byte is filled only when the stream holds more than `height` rows,
                    // which counts as damage.
                    if (z.avail_out == 0 || (result != Z_OK && result != Z_STREAM_END)) failed = true;
                    if (result == Z_STREAM_END) ended = true;
                    continue;
                }
                // A row may straddle two IDAT chunks, so inflating resumes at `filled`, which
                // outlives the chunk loop's turns.
                z.next_out = row.data() + filled;
                z.avail_out = static_cast<uInt>(row.size() - filled);
                const int result = inflate(&z, Z_NO_FLUSH);
                if (result != Z_OK && result != Z_STREAM_END) {
                    failed = true;
                    break;
                }
                filled = row.size() - z.avail_out;
                if (filled == row.size()) {
                    if (!unfilter(row[0], row.data() + 1, previous.data(), rowBytes, bpp)) {
                        failed = true;
                        break;
                    }
                    const std::uint8_t* p = row.data() + 1;
                    for (int x = 0; x < width; ++x, p += bpp) {
                        unsigned* s = &sums[static_cast<std::size_t>(column[static_cast<std::size_t>(x)]) * 4];
                        s[0] += p[0];
                        s[1] += p[1];
                        s[2] += p[2];
                        // RGB pixels count as opaque, so their averaged alpha stays 255.
                        s[3] += bpp == 4 ? p[3] : 255u;
                    }
                    // The next row's filter refers to restored bytes, so the copy must follow
                    // unfilter.
                    std::memcpy(previous.data(), row.data() + 1, rowBytes);
                    filled = 0;
                    ++rowsInTarget;
                    if (++y == nextEnd) {
                        std::uint8_t* dst = &out.rgba[static_cast<std::size_t>(targetRow) * outWidth * 4];
                        for (int tx = 0; tx < outWidth; ++tx) {
                            const unsigned count = static_cast<unsigned>(rowsInTarget) * columns[static_cast<std::size_t>(tx)];
                            for (int c = 0; c < 4; ++c) {
                                unsigned& sum = sums[static_cast<std::size_t>(tx) * 4 + c];
                                // Adding half the count rounds to nearest: a sum of 5 over 2
                                // pixels gives 3. Clearing the sum readies it for the next band.
                                dst[tx * 4 + c] = static_cast<std::uint8_t>((sum + count / 2) / count);
                                sum = 0;
                            }
                        }
                        rowsInTarget = 0;
                        if (++targetRow < outHeight) nextEnd = targetEnd(targetRow);
                    }
                }
                // Checked after the row is used, because the call that ends the stream may also
                // deliver the last row.
                if (result == Z_STREAM_END) ended = true;
            }
        }
        at += 12 + length;
    }
    // Failures above only leave the loops, so zlib's state is released on each path after a
    // successful inflateInit.
    inflateEnd(&z);
    // Every row, and the stream's end (where zlib checked the data's checksum), or nothing.
    if (failed || !ended || y != height || filled != 0 || targetRow != outHeight) return {};
    return out;
}
#else
Picture decodeStreaming(const std::string&, int, int) { return {}; }
#endif

}  // namespace

Picture decodePngScaled(const std::string& bytes, const std::string& name, int maxWidth, int maxHeight) {
    Picture streamed = decodeStreaming(bytes, maxWidth, maxHeight);
    // Width 0 stands for "not handled". If decodePng fails as well, its empty picture counts as
    // fitting and scaledToFit hands it back unchanged.
    if (streamed.width > 0) return streamed;
    return scaledToFit(decodePng(bytes, name), maxWidth, maxHeight);
}

}  // namespace engine
