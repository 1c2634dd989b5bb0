// sound/ effects: short, soft and distinct. The names ending .mp3 are encoded through lame, the
// others are 16-bit mono WAV at 22.05 kHz.
#include "tools/assetgen/AssetSet.h"
#include "tools/assetgen/Audio.h"

#include <string>

namespace assetgen {

namespace {

using namespace audio;

// Shared by all the effects here. popCheck copies samples one for one, which keeps the pitch only
// while both buffers have the same rate.
constexpr int kRate = 22050;

// Levels the effect to `peak`, fades its ends so it doesn't start or stop with a click, then picks
// the encoder from the ending of the name.
void add(AssetSet& out, const std::string& name, Pcm pcm, double peak = 0.7) {
    normalise(pcm, peak);
    fadeEnds(pcm, 0.003);
    const std::string path = "sound/" + name;
    // The length test keeps size() - 4 from wrapping around on a short name.
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".mp3") == 0) {
        out.addFile(path, encodeMp3(pcm, 64));
    } else {
        out.addFile(path, encodeWav(pcm));
    }
}

// The bounce plays on every frame of a contact, so it is very short and round.
Pcm bounce() {
    Pcm p(kRate, 0.07);
    addNote(p, {0, 0.05, 560, 0.6, Timbre::Sine, 320});
    addNoise(p, 0, 0.012, 0.2, 0.3, 11);
    return p;
}

// The buffer runs 0.03 s past the note: a 0.035 s click takes 0.065 s.
Pcm click(double freq, double length) {
    Pcm p(kRate, length + 0.03);
    addNote(p, {0, length, freq, 0.5, Timbre::Pluck});
    addNoise(p, 0, 0.01, 0.25, 0.8, 12);
    return p;
}

Pcm notes(std::initializer_list<int> keys, double step, Timbre timbre, double tail) {
    Pcm p(kRate, step * static_cast<double>(keys.size()) + tail);
    double t = 0;
    for (int k : keys) {
        addNote(p, {t, step * 0.9, midi(k), 0.4, timbre});
        t += step;
    }
    return p;
}

Pcm whoosh(uint32_t seed, double length) {
    Pcm p(kRate, length);
    addNoise(p, 0, length, 0.9, 0.35, seed, true);
    return p;
}

Pcm create() {
    // The ball appears: a rising glide with a few sparkles.
    Pcm p(kRate, 0.75);
    addNote(p, {0, 0.5, 330, 0.45, Timbre::Soft, 990, 0.3});
    const int sparkle[] = {88, 91, 95, 100};
    // The sparkles start at 0.12, 0.22, 0.32 and 0.42, so the last ends at 0.5 together with the
    // glide.
    for (int i = 0; i < 4; ++i) addNote(p, {0.12 + i * 0.1, 0.08, midi(sparkle[i]), 0.15, Timbre::Bell});
    return p;
}

Pcm go() {
    Pcm p(kRate, 0.5);
    addNoise(p, 0, 0.35, 0.7, 0.5, 21, true);
    addNote(p, {0.02, 0.28, 220, 0.35, Timbre::Soft, 740});
    // Starts at 0.3, just as the glide from 0.02 ends.
    addNote(p, {0.3, 0.06, 1200, 0.3, Timbre::Sine, 1500});
    return p;
}

Pcm fanfare() {
    Pcm p(kRate, 1.7);
    const int lead[] = {67, 72, 76};
    for (int i = 0; i < 3; ++i) addNote(p, {i * 0.12, 0.1, midi(lead[i]), 0.3, Timbre::Brass});
    // The lead notes end at 0.34, and the held chord enters at 0.38. Its four voices are quieter
    // than the lead because they add up.
    for (int k : {72, 76, 79, 84}) addNote(p, {0.38, 0.9, midi(k), 0.18, Timbre::Brass, 0, 0.15});
    addNote(p, {0.38, 0.6, midi(96), 0.08, Timbre::Bell});
    return p;
}

Pcm sadTrombone() {
    Pcm p(kRate, 1.8);
    const int fall[] = {55, 54, 53};
    for (int i = 0; i < 3; ++i) addNote(p, {i * 0.3, 0.26, midi(fall[i]), 0.35, Timbre::Brass});
    // The fall goes a semitone at a time, 55, 54, 53, and the long last note slides on from 52 to
    // 51.
    addNote(p, {0.9, 0.7, midi(52), 0.35, Timbre::Brass, midi(51), 0.4});
    return p;
}

Pcm uhOh() {
    Pcm p(kRate, 0.55);
    addNote(p, {0, 0.16, midi(64), 0.4, Timbre::Square});
    addNote(p, {0.2, 0.25, midi(60), 0.4, Timbre::Square, midi(58)});
    return p;
}

Pcm minus() {
    Pcm p(kRate, 0.3);
    addNote(p, {0, 0.22, 900, 0.5, Timbre::Soft, 280});
    addNoise(p, 0, 0.05, 0.2, 0.6, 31);
    return p;
}

Pcm pop() {
    Pcm p(kRate, 0.13);
    addNote(p, {0, 0.08, 300, 0.6, Timbre::Sine, 1300});
    return p;
}

Pcm popCheck() {
    Pcm p = pop();
    Pcm q(kRate, 0.5);
    // The 0.13 s pop is copied to the start of a 0.5 s buffer. The copy has no bounds check, so
    // the new buffer must stay the longer one.
    for (size_t i = 0; i < p.samples.size(); ++i) q.samples[i] = p.samples[i];
    addNote(q, {0.1, 0.3, midi(88), 0.35, Timbre::Bell});
    addNote(q, {0.1, 0.3, midi(95), 0.12, Timbre::Bell});
    return q;
}

}  // namespace

// The name given here also decides the format, so changing an ending changes the encoder.
void makeSounds(AssetSet& out) {
    // Softer than the rest: it can sound on several frames in a row.
    add(out, "ball.wav", bounce(), 0.45);
    add(out, "button_normal.wav", click(1400, 0.035));
    add(out, "button_main.wav", notes({76, 83}, 0.08, Timbre::Pluck, 0.1));
    add(out, "button_stage.wav", whoosh(41, 0.2));
    add(out, "button_stagechange.wav", notes({72, 76, 79, 84}, 0.07, Timbre::Bell, 0.2));
    add(out, "button_back.wav", notes({79, 74}, 0.08, Timbre::Pluck, 0.1));
    add(out, "create.mp3", create());
    add(out, "go_0.mp3", go());
    add(out, "success_1.wav", notes({72, 76, 79, 84}, 0.12, Timbre::Bell, 0.4));
    add(out, "success_2.mp3", fanfare());
    add(out, "fail_1.wav", uhOh());
    add(out, "fail_3.mp3", sadTrombone());
    add(out, "minus.wav", minus());
    add(out, "pop.wav", pop());
    add(out, "pop_check.wav", popCheck());
}

}  // namespace assetgen
