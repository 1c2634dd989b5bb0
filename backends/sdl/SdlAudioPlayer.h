// Music and sound effects through SDL2_mixer.
// Required for: SDL2_mixer, engine/platform/AudioPlayer.h, engine/resources/AssetFiles.h.
//
// Files are loaded once per path and kept; a file that is missing or does not decode is logged
// once ("AUDIO: ...") and plays as silence. Without an audio device (no sound card, a CI box) the
// player stays silent after one log line: the game never depends on hearing anything.
//
// Loud moments stay clean. An effect has one voice: asked for again while its last request is
// fresh (a contact that lasts several frames asks every frame) it plays on; asked for after a
// pause while it still sounds, it starts again from the top. The mix is done in floating point
// with headroom, and a limiter holds whatever still adds up below full scale.
//
// Nothing is cut off mid-wave: holding the sound, letting it go again and closing the player fade
// the whole mix out or in over a few milliseconds, so the speaker hears no click.
#pragma once

#include "engine/platform/AudioPlayer.h"

#include <SDL_mixer.h>

#include <atomic>
#include <map>
#include <string>

namespace sdl {

class SdlAudioPlayer : public engine::AudioPlayer {
public:
    SdlAudioPlayer();
    ~SdlAudioPlayer() override;
    SdlAudioPlayer(const SdlAudioPlayer&) = delete;
    SdlAudioPlayer& operator=(const SdlAudioPlayer&) = delete;

    bool isOpen() const { return open_; }
    // How many voices are playing the effect at `path` now.
    int voicesPlaying(const std::string& path) const;

    void playMusic(const std::string& path, bool loop) override;
    void stopMusic(bool keepLoaded) override;
    void setMusicVolume(float volume) override;
    void playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override;
    void stopAllEffects() override;

    // The player's own volume controls, 0 to 1, under the game's: the music plays at the game's
    // volume times `music`, every effect at its gain times `effects`.
    void setVolumes(float music, float effects);
    // Holds and lets go of everything that sounds (music and effects), where it is, fading it out
    // (waiting the few milliseconds that takes) and in.
    void pauseAll();
    void resumeAll();
    // How long a fade takes.
    static constexpr float kFadeSeconds = 0.010f;

private:
    void applyMusicVolume();

    Mix_Music* music(const std::string& path);
    Mix_Chunk* effect(const std::string& path);

    // The last request of an effect: when it came, and the channel that plays it.
    struct Voice {
        Uint64 askedAt = 0;
        int channel = -1;
    };
    // The limiter's state, used only on the audio thread once the device runs.
    struct Limiter {
        int channels = 2;
        float gain = 1.0f;
        float release = 0.0f;  // share of the way back to full gain per sample frame
        // The fade over the whole mix: the main thread sets where it goes, the audio thread
        // moves the gain there by `fadeStep` a sample frame and reports where it is.
        std::atomic<float> fadeTarget{1.0f};
        std::atomic<float> fadeGain{1.0f};
        float fadeStep = 1.0f;
    };
    // Fades the mix out and waits until the device has played the fade.
    void fadeOut();
    static void limit(void* limiter, Uint8* stream, int length);

    bool open_ = false;
    Limiter limiter_;
    std::map<std::string, Voice> voices_;
    float gameMusicVolume_ = 1.0f;
    float musicScale_ = 1.0f;
    std::map<std::string, Mix_Music*> music_;  // null entries: failed once, stay silent
    std::map<std::string, Mix_Chunk*> effects_;
};

}  // namespace sdl
