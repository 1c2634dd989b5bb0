// The simple audio player a backend provides: one background music track and one-shot effects.
// Required for: nothing; installed through Platform, used by the game's audio manager.
#pragma once

#include <string>

namespace engine {

class AudioPlayer {
public:
    virtual ~AudioPlayer() = default;

    // Replaces the current music. A file that is missing or does not decode plays as silence
    // (with one "AUDIO: ..." log line), never as an error.
    virtual void playMusic(const std::string& path, bool loop) = 0;
    // Stops the music; with keepLoaded its data stays ready for the next play.
    virtual void stopMusic(bool keepLoaded) = 0;
    // 0 (silent) to 1 (full).
    virtual void setMusicVolume(float volume) = 0;

    // pitch 1 is the recorded speed, pan -1 (left) to 1 (right), gain 0 to 1.
    virtual void playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) = 0;
    virtual void stopAllEffects() = 0;
};

}  // namespace engine
