// Sounds: WAV files have sane PCM headers and audible, click-free content; MP3 files are a clean
// run of MPEG audio frames from the first byte to the last, short for effects and 20-40 s for the
// looping music.
#include "tests/assets/AssetTestSupport.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace assettest {
namespace {

// Reads an unsigned little-endian number by starting at its highest byte: 0x44 0xac gives 0xac44,
// which is 44100. The cast to uint8_t keeps bytes of 0x80 and above from being sign-extended. The
// caller must make sure that the bytes exist and that there are at most four.
uint32_t le(const std::string& s, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(s[at + static_cast<size_t>(i)]);
    return v;
}

// The fields stay 0 when no format chunk is read, so the caller's checks fail. The samples are
// taken as 16-bit whatever bits says, so they mean something only when bits is 16.
struct Wav {
    int channels = 0, rate = 0, bits = 0;
    std::vector<int16_t> samples;
};

// Reads the RIFF chunks; fails the test on anything a player would choke on.
Wav readWav(const std::string& path) {
    const std::string s = readFile(path);
    Wav w;
    EXPECT_GE(s.size(), 44u) << path;
    // EXPECT_GE doesn't stop the function, and the fixed offsets below would reach past the end of
    // a shorter file.
    if (s.size() < 44) return w;
    EXPECT_EQ(s.substr(0, 4), "RIFF") << path;
    EXPECT_EQ(s.substr(8, 4), "WAVE") << path;
    // The stored size leaves out the first 8 bytes, the id and the size field itself: a file of
    // 1044 bytes stores 1036.
    EXPECT_EQ(le(s, 4, 4), s.size() - 8) << path << ": RIFF size";
    size_t at = 12;
    bool haveFormat = false;
    while (at + 8 <= s.size()) {
        const std::string id = s.substr(at, 4);
        const uint32_t size = le(s, at + 4, 4);
        EXPECT_LE(at + 8 + size, s.size()) << path << ": chunk " << id << " runs past the end";
        // A chunk that claims more than the file holds ends the walk, otherwise the copy below
        // would read outside the string.
        if (at + 8 + size > s.size()) break;
        if (id == "fmt ") {
            haveFormat = true;
            EXPECT_EQ(le(s, at + 8, 2), 1u) << path << ": not PCM";
            w.channels = static_cast<int>(le(s, at + 10, 2));
            w.rate = static_cast<int>(le(s, at + 12, 4));
            const uint32_t byteRate = le(s, at + 16, 4), align = le(s, at + 20, 2);
            w.bits = static_cast<int>(le(s, at + 22, 2));
            // One frame holds a sample for each channel: mono 16-bit gives 2 bytes, and at a rate
            // of 22050 the byte rate must be 44100.
            EXPECT_EQ(align, static_cast<uint32_t>(w.channels * w.bits / 8)) << path;
            EXPECT_EQ(byteRate, static_cast<uint32_t>(w.rate) * align) << path;
        } else if (id == "data") {
            EXPECT_TRUE(haveFormat) << path << ": data before fmt";
            w.samples.resize(size / 2);
            // An odd last byte is dropped to match the resize: a size of 5 gives 2 samples and
            // copies 4 bytes.
            std::memcpy(w.samples.data(), s.data() + at + 8, size - size % 2);
        }
        // RIFF chunks start on even offsets, so an odd size is followed by a pad byte that it
        // doesn't count: size 5 moves on by 14.
        at += 8 + size + (size & 1);
    }
    return w;
}

TEST(SoundsTest, EffectsInWavAreShortAudiblePcmThatStartsAndEndsQuietly) {
    for (const AssetEntry& e : entriesOf(AssetKind::Effect)) {
        if (!endsWith(e.path, ".wav")) continue;
        Wav w = readWav(e.path);
        EXPECT_EQ(w.channels, 1) << e.path;
        EXPECT_EQ(w.bits, 16) << e.path;
        EXPECT_GE(w.rate, 8000) << e.path;
        EXPECT_LE(w.rate, 48000) << e.path;
        // This must be an ASSERT, because front() and back() below are undefined on an empty
        // vector. It ends the whole test, so later effects aren't looked at.
        ASSERT_FALSE(w.samples.empty()) << e.path;
        // Dividing the sample count by the rate gives seconds only for one channel, which was
        // checked above.
        double seconds = static_cast<double>(w.samples.size()) / w.rate;
        EXPECT_LE(seconds, 2.0) << e.path;
        int peak = 0;
        // A sample of -32768 counts as 32768, so full scale on either side fails the clipping
        // check.
        for (int16_t v : w.samples) peak = std::max(peak, std::abs(static_cast<int>(v)));
        EXPECT_GT(peak, 8000) << e.path << " is nearly silent";
        EXPECT_LT(peak, 32767) << e.path << " clips";
        // No step at either end: a sound cut off mid-wave clicks.
        EXPECT_LT(std::abs(w.samples.front()), 300) << e.path;
        EXPECT_LT(std::abs(w.samples.back()), 300) << e.path;
    }
}

// The rate, bitrate and channel mode come from the first frame, while frames and seconds add up
// over the file. Without a readable frame channelMode stays -1, which fails the mono check.
struct Mp3 {
    int frames = 0, rate = 0, bitrate = 0, channelMode = -1;
    double seconds = 0;
};

// Walks MPEG audio frame headers from byte 0; every byte must belong to a frame.
Mp3 readMp3(const std::string& path) {
    static const int kBitrates[2][15] = {{0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},
                                         {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}};
    static const int kRates[3][3] = {{44100, 48000, 32000}, {22050, 24000, 16000}, {11025, 12000, 8000}};
    const std::string s = readFile(path);
    Mp3 m;
    size_t at = 0;
    while (at + 4 <= s.size()) {
        const auto* h = reinterpret_cast<const uint8_t*>(s.data() + at);
        if (h[0] != 0xff || (h[1] & 0xe0) != 0xe0) {
            ADD_FAILURE() << path << ": no frame header at byte " << at;
            return m;
        }
        const int version = (h[1] >> 3) & 3;  // 3 = MPEG-1, 2 = MPEG-2, 0 = MPEG-2.5
        const int layer = (h[1] >> 1) & 3;    // 1 = Layer III
        const int bitrateIndex = h[2] >> 4, rateIndex = (h[2] >> 2) & 3, padding = (h[2] >> 1) & 1;
        // Indices 15 and 3 lie outside the tables. Bitrate index 0 would give a length of 0
        // without padding, and the loop would never move on.
        if (version == 1 || layer != 1 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3) {
            ADD_FAILURE() << path << ": bad frame header at byte " << at;
            return m;
        }
        const bool mpeg1 = version == 3;
        const int rate = kRates[mpeg1 ? 0 : (version == 2 ? 1 : 2)][rateIndex];
        const int kbps = kBitrates[mpeg1 ? 0 : 1][bitrateIndex];
        const int samplesPerFrame = mpeg1 ? 1152 : 576;
        // Integer division drops the fraction: MPEG-1 at 64 kbps and 44100 Hz gives 144 * 64000 /
        // 44100 = 208 bytes, or 209 with the padding bit set.
        const size_t length = static_cast<size_t>(samplesPerFrame / 8 * kbps * 1000 / rate + padding);
        if (m.frames == 0) {
            m.rate = rate;
            m.bitrate = kbps;
            m.channelMode = h[3] >> 6;
        } else {
            EXPECT_EQ(rate, m.rate) << path << ": the sample rate changes at byte " << at;
        }
        ++m.frames;
        m.seconds += static_cast<double>(samplesPerFrame) / rate;
        at += length;
    }
    // A cut-off last frame leaves at beyond the size, and one to three stray bytes leave it short
    // of the size, so both fail here.
    EXPECT_EQ(at, s.size()) << path << ": a partial frame at the end";
    return m;
}

TEST(SoundsTest, Mp3FilesAreWholeMonoFramesOfTheRightLength) {
    for (AssetKind kind : {AssetKind::Effect, AssetKind::Music}) {
        for (const AssetEntry& e : entriesOf(kind)) {
            if (!endsWith(e.path, ".mp3")) continue;
            Mp3 m = readMp3(e.path);
            EXPECT_GT(m.frames, 5) << e.path;
            EXPECT_EQ(m.channelMode, 3) << e.path << " should be mono";
            EXPECT_LE(m.bitrate, 64) << e.path << " is bigger than it needs to be";
            // Music has a lower limit as well, and half a second of room above the 40.
            if (kind == AssetKind::Music) {
                EXPECT_GE(m.seconds, 20.0) << e.path;
                EXPECT_LE(m.seconds, 40.5) << e.path;
            } else {
                EXPECT_LE(m.seconds, 2.5) << e.path;
            }
        }
    }
}

}  // namespace
}  // namespace assettest
