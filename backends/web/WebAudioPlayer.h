// Music and effects through the page's Web Audio context (backends/web/web_platform.js).
// Required for: engine/platform/AudioPlayer.h, engine/resources/AssetFiles.h (paths to files).
//
// Files are decoded by the browser once per path; a file that is missing or does not decode stays
// silent with one "AUDIO: ..." line. Sixteen effects play at once at most; more are dropped.
// The page suspends the whole context while it is hidden.
#pragma once

#include "engine/platform/AudioPlayer.h"

namespace web {

class WebAudioPlayer : public engine::AudioPlayer {
public:
    void playMusic(const std::string& path, bool loop) override;
    void stopMusic(bool keepLoaded) override;
    void setMusicVolume(float volume) override;
    void playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override;
    void stopAllEffects() override;

    // The player's own volume controls, 0 to 1, under the game's: the music plays at the game's
    // volume times `music`, every effect at its gain times `effects`.
    void setVolumes(float music, float effects);
};

}  // namespace web
