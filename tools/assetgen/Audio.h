// Sound synthesis for the effects and the music: a mono float buffer, a few voices that add notes
// into it (wrapping around its end when asked, so a loop has no seam), and encoders to 16-bit WAV
// and, through the lame program, to MP3.
// Required for: Sounds, Music. Depends on nothing but the standard library (and lame at run time).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen::audio {

struct Pcm {
    int rate;
    std::vector<float> samples;
    bool wraps = false;  // notes that run past the end continue at the start (loops)

    Pcm(int sampleRate, double seconds, bool loop = false)
        : rate(sampleRate), samples(static_cast<size_t>(seconds * sampleRate + 0.5), 0.0f), wraps(loop) {}
    double seconds() const { return static_cast<double>(samples.size()) / rate; }
    void add(long index, double value);
};

enum class Timbre { Sine, Soft, Bell, Brass, Pluck, Pad, Bass, Square };

struct Note {
    Note(double startAt, double held, double hz, double level = 0.3, Timbre voice = Timbre::Soft, double glideTo = 0,
         double vibratoDepth = 0)
        : start(startAt), length(held), freq(hz), amp(level), timbre(voice), endFreq(glideTo), vibrato(vibratoDepth) {}
    double start;    // seconds
    double length;   // seconds the note is held; the release follows
    double freq;     // Hz at the start
    double amp;
    Timbre timbre;
    double endFreq;  // glide to this frequency over the note (0: none)
    double vibrato;  // depth in semitones
};

void addNote(Pcm& pcm, const Note& note);
// Filtered noise: a burst from `start` of `length` seconds; `brightness` 0..1 picks the filter.
void addNoise(Pcm& pcm, double start, double length, double amp, double brightness, uint32_t seed, bool swell = false);
// A soft kick drum: a sine that falls from 130 to 45 Hz.
void addKick(Pcm& pcm, double start, double amp);

// Frequency of a MIDI note number (69 = A4 = 440 Hz).
double midi(int note);
// Scales so the loudest sample is `peak` (0..1).
void normalise(Pcm& pcm, double peak);
// Fades the first and last `seconds` (the ends of a loop meet at silence, so the encoder's
// padding cannot click).
void fadeEnds(Pcm& pcm, double seconds);

std::string encodeWav(const Pcm& pcm);
// Mono CBR MP3 through lame; stops the generator with a message if lame is missing or fails.
std::string encodeMp3(const Pcm& pcm, int kbps);

}  // namespace assetgen::audio
