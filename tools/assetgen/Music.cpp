// sound/background_*.mp3: three quiet looping tracks. Each is a whole number of bars rendered into a
// buffer that wraps (a note ringing past the end sounds again at the start), so the loop is
// seamless; the very ends are faded by a few milliseconds so the MP3 encoder's padding cannot click.
#include "tools/assetgen/AssetSet.h"
#include "tools/assetgen/Audio.h"
#include "tools/assetgen/Dice.h"

#include <string>
#include <vector>

namespace assetgen {

namespace {

using namespace audio;

constexpr int kRate = 44100;

struct Song {
    const char* path;
    int bpm;
    std::vector<std::vector<int>> chords;  // one chord (MIDI notes, middle octave) per bar
    std::vector<int> scale;                // pentatonic degrees as semitones above the key
    int key;                               // MIDI note of the key's root
    bool drums, melody, stabs;
    Timbre arpVoice;
    uint32_t seed;
};

// A four-bar phrase: on the first beat of a bar a chord tone, between them steps along the scale.
std::vector<Note> melodyPhrase(const Song& song, int firstBar, double beat, Dice& dice) {
    std::vector<Note> notes;
    const double rhythm[][2] = {{0, 1}, {1, 0.5}, {1.5, 0.5}, {2, 1.5}, {3.5, 0.5}};
    int degree = 2;
    for (int b = 0; b < 4; ++b) {
        const std::vector<int>& chord = song.chords[static_cast<size_t>(firstBar + b) % song.chords.size()];
        for (const auto& r : rhythm) {
            if (r[0] > 0 && dice.next() < 0.3) continue;  // rests keep it light
            int note;
            if (r[0] == 0 || r[0] == 2) {
                note = chord[static_cast<size_t>(dice.next() * chord.size())] + 12;
            } else {
                degree += dice.next() < 0.5 ? -1 : 1;
                if (degree < 0) degree = 1;
                if (degree >= static_cast<int>(song.scale.size()) * 2) degree -= 2;
                int octave = degree / static_cast<int>(song.scale.size());
                note = song.key + 12 + octave * 12 + song.scale[static_cast<size_t>(degree) % song.scale.size()];
            }
            double start = ((firstBar + b) * 4 + r[0]) * beat;
            notes.push_back({start, r[1] * beat * 0.85, midi(note), 0.12, Timbre::Soft});
        }
    }
    return notes;
}

void render(AssetSet& out, const Song& song) {
    const double beat = 60.0 / song.bpm;
    const int bars = static_cast<int>(song.chords.size());
    Pcm pcm(kRate, bars * 4 * beat, true);
    for (int bar = 0; bar < bars; ++bar) {
        const std::vector<int>& chord = song.chords[static_cast<size_t>(bar)];
        const double t0 = bar * 4 * beat;
        for (int k : chord) addNote(pcm, {t0, 4 * beat, midi(k), 0.05, Timbre::Pad});
        // Bass on beats one and three, a pickup before the next bar.
        const int root = chord[0] - 24;
        addNote(pcm, {t0, beat * 0.9, midi(root), 0.2, Timbre::Bass});
        addNote(pcm, {t0 + 2 * beat, beat * 0.9, midi(root + 7), 0.16, Timbre::Bass});
        addNote(pcm, {t0 + 3.5 * beat, beat * 0.4, midi(root + 12), 0.12, Timbre::Bass});
        // Eighth-note arpeggio over the chord, an octave up.
        for (int e = 0; e < 8; ++e) {
            int k = chord[static_cast<size_t>((e % 2 == 0 ? e / 2 : e) % chord.size())] + 12;
            addNote(pcm, {t0 + e * beat / 2, beat * 0.4, midi(k), e % 2 == 0 ? 0.07 : 0.05, song.arpVoice});
        }
        if (song.stabs) {
            for (double off : {1.0, 3.0}) {
                for (int k : chord) addNote(pcm, {t0 + off * beat, beat * 0.3, midi(k), 0.045, Timbre::Pluck});
            }
        }
        if (song.drums) {
            addKick(pcm, t0, 0.3);
            addKick(pcm, t0 + 2 * beat, 0.24);
            for (int e = 0; e < 8; ++e) {
                addNoise(pcm, t0 + e * beat / 2, 0.05, e % 2 ? 0.05 : 0.03, 0.95, song.seed + static_cast<uint32_t>(bar * 8 + e));
            }
        }
    }
    if (song.melody) {
        // Two phrases, the second an answer to the first; the whole tune plays twice per loop.
        for (int phrase = 0; phrase * 4 < bars; ++phrase) {
            Dice phraseDice(song.seed * 7 + static_cast<uint32_t>(phrase % 2));
            for (const Note& n : melodyPhrase(song, phrase * 4, beat, phraseDice)) addNote(pcm, n);
        }
    }
    normalise(pcm, 0.42);
    fadeEnds(pcm, 0.012);
    out.addFile(song.path, encodeMp3(pcm, 64));
}

}  // namespace

void makeMusic(AssetSet& out) {
    // Main menu: bright and bouncy, C major, 120 bpm, 16 bars (32 s).
    const std::vector<int> C{60, 64, 67}, G{55, 59, 62}, Am{57, 60, 64}, F{53, 57, 60};
    render(out, {"sound/background_main.mp3", 120, {C, G, Am, F, C, G, F, G, C, G, Am, F, F, G, C, C},
                 {0, 2, 4, 7, 9}, 60, true, true, true, Timbre::Pluck, 3});
    // In a stage: calm, for thinking; no drums, no tune, a slow arpeggio. 84 bpm, 12 bars (34 s).
    const std::vector<int> Fmaj7{53, 57, 60, 64}, Em7{52, 55, 59, 62}, Dm7{50, 53, 57, 60}, Cmaj7{48, 52, 55, 59};
    render(out, {"sound/background_game.mp3", 84, {Fmaj7, Em7, Dm7, Cmaj7, Fmaj7, Em7, Dm7, Em7, Fmaj7, Em7, Dm7, Cmaj7},
                 {0, 2, 4, 7, 9}, 60, false, false, false, Timbre::Bell, 5});
    // Stage select: light and playful, G major, 105 bpm, 12 bars (27 s).
    const std::vector<int> Gm{55, 59, 62}, Em{52, 55, 59}, Cm{48, 52, 55}, D{50, 54, 57};
    render(out, {"sound/background_stage.mp3", 105, {Gm, Em, Cm, D, Gm, Em, Cm, D, Em, Cm, D, Gm},
                 {0, 2, 4, 7, 9}, 55, true, true, false, Timbre::Bell, 9});
}

}  // namespace assetgen
