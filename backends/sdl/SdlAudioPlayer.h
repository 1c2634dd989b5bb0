// Music and sound effects through SDL2_mixer.
// Required for: SDL2_mixer, engine/platform/AudioPlayer.h, engine/resources/AssetFiles.h.
//
// Files are loaded once per path and kept; a file that is missing or does not decode is logged
// once ("AUDIO: ...") and plays as silence. Without an audio device (no sound card, a CI box) the
// player stays silent after one log line: the game never depends on hearing anything.
#pragma once

#include "engine/platform/AudioPlayer.h"

#include <SDL_mixer.h>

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

    void playMusic(const std::string& path, bool loop) override;
    void stopMusic(bool keepLoaded) override;
    void setMusicVolume(float volume) override;
    void playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override;
    void stopAllEffects() override;

private:
    Mix_Music* music(const std::string& path);
    Mix_Chunk* effect(const std::string& path);

    bool open_ = false;
    std::map<std::string, Mix_Music*> music_;  // null entries: failed once, stay silent
    std::map<std::string, Mix_Chunk*> effects_;
};

}  // namespace sdl
