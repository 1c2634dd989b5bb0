/*
 * Synthesises mono sound into a float sample buffer and encodes it as WAV or MP3. Notes, noise and
 * kicks are all mixed in through Pcm::add, so they may overlap, and the sum may exceed full scale
 * while mixing. Normalising and fading change the buffer as it stands, so they belong after the
 * last sound is added; encodeWav clamps what is still too loud. MP3 encoding writes that WAV to a
 * scratch folder and runs the external lame program on it. Noise takes its seed from the caller,
 * so equal calls produce equal samples.
 */
#include "tools/assetgen/Audio.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace assetgen::audio {

namespace {

// One sine component of a voice. Its frequency is the note's times ratio, so a ratio of 2.76 on a
// 440 Hz note sounds at about 1214 Hz.
struct Partial {
    double ratio, amp, decay;  // decay: how much faster than the note this partial fades
};

struct Voice {
    std::vector<Partial> partials;
    double attack, tau, release;  // seconds; tau is the exponential decay while held
    int unison = 1;               // detuned copies (pads)
};

const Voice& voice(Timbre t) {
    // Values follow the field order: partials, attack, tau, release, then unison. Only pad sets
    // unison, to 3; the others keep the default of 1.
    static const Voice sine{{{1, 1, 1}}, 0.005, 0.3, 0.05};
    static const Voice soft{{{1, 1, 1}, {2, 0.35, 1.6}, {3, 0.12, 2.2}}, 0.008, 0.5, 0.08};
    static const Voice bell{{{1, 1, 1}, {2.76, 0.4, 1.8}, {5.4, 0.15, 3}}, 0.002, 0.6, 0.3};
    static const Voice brass{{{1, 1, 1}, {2, 0.6, 1}, {3, 0.45, 1}, {4, 0.3, 1.2}, {5, 0.2, 1.4}, {6, 0.12, 1.6}},
                             0.03, 3.0, 0.08};
    static const Voice pluck{{{1, 1, 1}, {2, 0.5, 1.5}, {3, 0.25, 2}, {4, 0.12, 3}}, 0.002, 0.18, 0.05};
    static const Voice pad{{{1, 1, 1}, {2, 0.3, 1}}, 0.35, 8.0, 0.6, 3};
    static const Voice bass{{{1, 1, 1}, {2, 0.35, 1.5}, {3, 0.1, 2}}, 0.01, 0.6, 0.08};
    static const Voice square{{{1, 1, 1}, {3, 0.33, 1.2}, {5, 0.2, 1.5}, {7, 0.14, 2}}, 0.005, 0.4, 0.05};
    switch (t) {
        case Timbre::Sine: return sine;
        case Timbre::Soft: return soft;
        case Timbre::Bell: return bell;
        case Timbre::Brass: return brass;
        case Timbre::Pluck: return pluck;
        case Timbre::Pad: return pad;
        case Timbre::Bass: return bass;
        case Timbre::Square: return square;
    }
    return sine;
}

class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed) {}
    double next() {
        // A linear congruential step that relies on unsigned arithmetic wrapping at 32 bits.
        state_ = state_ * 1664525u + 1013904223u;
        // Drops the low 8 bits, which are the least random in such a generator, and maps the
        // remaining 24 to the range from -1 up to but not including 1.
        return static_cast<double>(state_ >> 8) / 8388608.0 - 1.0;
    }

private:
    uint32_t state_;
};

// Writes the low byte first, as RIFF expects, whatever the machine's own order: 0x1234 becomes 34
// 12.
void put16(std::string& s, uint16_t v) {
    s.push_back(static_cast<char>(v & 0xff));
    s.push_back(static_cast<char>(v >> 8));
}
void put32(std::string& s, uint32_t v) {
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

}  // namespace

void Pcm::add(long index, double value) {
    const long n = static_cast<long>(samples.size());
    // In a wrapping buffer a tail that runs past the end continues at the beginning, which suits a
    // seamless loop. With 1000 samples, index 1010 lands on 10 and -5 on 995; the extra addition
    // is needed because % keeps the sign. Without wrapping, samples outside the buffer are
    // dropped.
    if (wraps) {
        index %= n;
        if (index < 0) index += n;
    } else if (index < 0 || index >= n) {
        return;
    }
    samples[static_cast<size_t>(index)] += static_cast<float>(value);
}

// Equal temperament around note 69 at 440 Hz; twelve notes higher doubles the frequency, so 81
// gives 880.
double midi(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

void addNote(Pcm& pcm, const Note& note) {
    const Voice& v = voice(note.timbre);
    const long start = std::lround(note.start * pcm.rate);
    // The release is added after the note's length, so a note sounds longer than its nominal
    // duration.
    const long count = std::lround((note.length + v.release) * pcm.rate);
    const double dt = 1.0 / pcm.rate;
    for (int u = 0; u < v.unison; ++u) {
        // Spreads the copies evenly around the true pitch: three copies get the factors 0.996, 1
        // and 1.004.
        const double detune = v.unison > 1 ? 1.0 + (u - (v.unison - 1) / 2.0) * 0.004 : 1.0;
        // Each partial accumulates its own phase, so a glide or vibrato changes the pitch without
        // a jump in the waveform.
        std::vector<double> phase(v.partials.size(), 0.0);
        for (long i = 0; i < count; ++i) {
            const double t = i * dt;
            double f = note.freq;
            // Glides by equal ratios, not equal steps: from 400 to 100 Hz the halfway point is
            // 200. The cap on the exponent holds the end pitch during the release.
            if (note.endFreq > 0) f = note.freq * std::pow(note.endFreq / note.freq, std::min(1.0, t / note.length));
            // Vibrato depth is in semitones; it swings 5.5 times a second and grows to full depth
            // over the first 0.2 s.
            if (note.vibrato > 0) f *= std::pow(2.0, note.vibrato / 12.0 * std::sin(2 * M_PI * 5.5 * t) * std::min(1.0, t / 0.2));
            f *= detune;
            double env = std::min(1.0, t / v.attack);
            // With a quarter of the release as time constant, the level is down to about 2% when
            // the samples end, which avoids an audible click.
            if (t > note.length) env *= std::exp(-(t - note.length) / (v.release / 4));
            double sum = 0;
            for (size_t k = 0; k < v.partials.size(); ++k) {
                const Partial& p = v.partials[k];
                phase[k] += 2 * M_PI * f * p.ratio * dt;
                sum += p.amp * std::exp(-t * p.decay / v.tau) * std::sin(phase[k]);
            }
            pcm.add(start + i, note.amp * env * sum / v.unison);
        }
    }
}

void addNoise(Pcm& pcm, double start, double length, double amp, double brightness, uint32_t seed, bool swell) {
    Noise noise(seed);
    const long first = std::lround(start * pcm.rate);
    const long count = std::lround(length * pcm.rate);
    // A one-pole low-pass minus a slower one: a band whose centre follows `brightness`.
    const double fast = 0.05 + 0.9 * brightness, slow = fast * 0.08;
    double lo = 0, lo2 = 0;
    for (long i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / count;
        double x = noise.next();
        // Both filters follow the same noise at different speeds: brightness 0.5 gives steps of
        // 0.5 and 0.04. Their difference removes the slow drift as well as the sharpest hiss.
        lo += fast * (x - lo);
        lo2 += slow * (x - lo2);
        // Here t is the position from 0 to 1, so the envelope stretches with the length. A swell
        // rises and falls as half a sine; otherwise a 2 ms attack leads into a decay to under 1%.
        double env = swell ? std::sin(M_PI * t) : std::exp(-5 * t) * std::min(1.0, i / (0.002 * pcm.rate));
        pcm.add(first + i, amp * env * (lo - lo2));
    }
}

void addKick(Pcm& pcm, double start, double amp) {
    const long first = std::lround(start * pcm.rate);
    const long count = std::lround(0.18 * pcm.rate);
    double phase = 0;
    for (long i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / pcm.rate;
        // The pitch drops quickly from 130 Hz towards 45 Hz, which gives the drum its thump.
        double f = 45 + 85 * std::exp(-t * 30);
        phase += 2 * M_PI * f / pcm.rate;
        pcm.add(first + i, amp * std::exp(-t * 16) * std::min(1.0, t / 0.002) * std::sin(phase));
    }
}

void normalise(Pcm& pcm, double peak) {
    float loudest = 0;
    for (float s : pcm.samples) loudest = std::max(loudest, std::fabs(s));
    // A silent or empty buffer is left alone, since the gain below would divide by zero.
    if (loudest <= 0) return;
    const float k = static_cast<float>(peak / loudest);
    for (float& s : pcm.samples) s *= k;
}

void fadeEnds(Pcm& pcm, double seconds) {
    // Limiting the ramp to half the buffer keeps the two fades from overlapping.
    const size_t n = std::min(pcm.samples.size() / 2, static_cast<size_t>(seconds * pcm.rate));
    for (size_t i = 0; i < n; ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(n);
        pcm.samples[i] *= g;
        pcm.samples[pcm.samples.size() - 1 - i] *= g;
    }
}

std::string encodeWav(const Pcm& pcm) {
    const uint32_t dataBytes = static_cast<uint32_t>(pcm.samples.size() * 2);
    std::string s = "RIFF";
    // The RIFF size excludes the first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8 for
    // the data header make 36.
    put32(s, 36 + dataBytes);
    s += "WAVEfmt ";
    put32(s, 16);
    put16(s, 1);  // PCM
    put16(s, 1);  // mono
    put32(s, static_cast<uint32_t>(pcm.rate));
    put32(s, static_cast<uint32_t>(pcm.rate * 2));
    put16(s, 2);
    put16(s, 16);
    s += "data";
    put32(s, dataBytes);
    for (float v : pcm.samples) {
        // Clamping comes before the conversion so that a sample of 1.5 becomes 32767 instead of
        // wrapping to a negative value.
        long q = std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f);
        put16(s, static_cast<uint16_t>(static_cast<int16_t>(q)));
    }
    return s;
}

std::string encodeMp3(const Pcm& pcm, int kbps) {
    namespace fs = std::filesystem;
    // One scratch folder per run, removed when the program ends.
    struct Scratch {
        fs::path dir;
        Scratch() {
            std::string pattern = (fs::temp_directory_path() / "assetgen-XXXXXX").string();
            if (mkdtemp(pattern.data()) == nullptr) {
                std::fprintf(stderr, "assetgen: cannot make a temporary folder\n");
                std::exit(1);
            }
            dir = pattern;
        }
        ~Scratch() {
            std::error_code ec;
            fs::remove_all(dir, ec);
        }
    };
    // Created on the first call and shared by later ones, which reuse the same two file names;
    // calls must therefore run one after another.
    static const Scratch scratch;
    const fs::path& dir = scratch.dir;
    const fs::path wav = dir / "in.wav", mp3 = dir / "out.mp3";
    {
        // The enclosing block closes the stream, and so flushes it, before lame reads the file.
        std::ofstream file(wav, std::ios::binary | std::ios::trunc);
        const std::string bytes = encodeWav(pcm);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    // Constant bit rate, mono, no ReplayGain scan: the same bytes on every run.
    const std::string command = "lame --quiet --noreplaygain -m m --cbr -b " + std::to_string(kbps) + " '" +
                                wav.string() + "' '" + mp3.string() + "'";
    if (std::system(command.c_str()) != 0) {
        std::fprintf(stderr, "assetgen: lame failed (is it installed? scripts/install-deps adds it)\n");
        std::exit(1);
    }
    std::ifstream in(mp3, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return bytes;
}

}  // namespace assetgen::audio
