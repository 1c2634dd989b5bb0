// The headless audio player: plays nothing, records every request that reaches it, and keeps
// the state a real player would have (which music is playing, the volume).
// Required for: AudioPlayer.
#pragma once

#include "engine/platform/AudioPlayer.h"

#include <string>
#include <vector>

namespace headless {

struct AudioRequest {
    enum class Kind { PlayMusic, StopMusic, SetMusicVolume, PlayEffect, StopAllEffects };
    Kind kind;
    std::string path{};       // PlayMusic, PlayEffect
    bool loop = false;        // PlayMusic, PlayEffect
    bool keepLoaded = false;  // StopMusic
    float volume = 0.0f;      // SetMusicVolume
    float pitch = 0.0f, pan = 0.0f, gain = 0.0f;  // PlayEffect
};

// "playMusic", "stopMusic", "setMusicVolume", "playEffect", "stopAllEffects".
const char* requestName(AudioRequest::Kind kind);

class RecordingAudioPlayer : public engine::AudioPlayer {
public:
    void playMusic(const std::string& path, bool loop) override;
    void stopMusic(bool keepLoaded) override;
    void setMusicVolume(float volume) override;
    void playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override;
    void stopAllEffects() override;

    const std::vector<AudioRequest>& requests() const { return requests_; }
    // Hands over the requests recorded so far and starts a new list.
    std::vector<AudioRequest> takeRequests();

    bool isMusicPlaying() const { return musicPlaying_; }
    const std::string& musicPath() const { return musicPath_; }
    float musicVolume() const { return musicVolume_; }

    // Back to a fresh player: no requests, no music, full volume.
    void reset();

private:
    std::vector<AudioRequest> requests_;
    bool musicPlaying_ = false;
    std::string musicPath_;
    float musicVolume_ = 1.0f;
};

}  // namespace headless
