/*
 * Passes music and effect requests on to JavaScript functions, after turning asset paths into
 * files and holding numbers within fixed ranges. The class adds no state of its own, so playback
 * is tracked on the page's side.
 */
#include "backends/web/WebAudioPlayer.h"

#include "engine/resources/AssetFiles.h"

#include <algorithm>

extern "C" {
void pv_audio_play_music(const char* file, int loop);
void pv_audio_stop_music(int keepLoaded);
void pv_audio_set_music_volume(float volume);
void pv_audio_set_volumes(float music, float effects);
void pv_audio_play_effect(const char* file, int loop, float pitch, float pan, float gain);
void pv_audio_stop_effects();
}

namespace web {

void WebAudioPlayer::playMusic(const std::string& path, bool loop) {
    const std::string file = engine::resolveAsset(path);
    // A path that resolves to nothing leaves the current music as it is. The characters belong to
    // a local string, so they are valid only during the call.
    if (!file.empty()) pv_audio_play_music(file.c_str(), loop ? 1 : 0);
}

void WebAudioPlayer::stopMusic(bool keepLoaded) { pv_audio_stop_music(keepLoaded ? 1 : 0); }

void WebAudioPlayer::setMusicVolume(float volume) { pv_audio_set_music_volume(std::clamp(volume, 0.0f, 1.0f)); }

void WebAudioPlayer::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) {
    const std::string file = engine::resolveAsset(path);
    if (file.empty()) return;
    // Pitch stays within two octaves either way, so 0 becomes 0.25; gain can soften an effect but
    // not boost it.
    pv_audio_play_effect(file.c_str(), loop ? 1 : 0, std::clamp(pitch, 0.25f, 4.0f), std::clamp(pan, -1.0f, 1.0f),
                         std::clamp(gain, 0.0f, 1.0f));
}

void WebAudioPlayer::stopAllEffects() { pv_audio_stop_effects(); }

void WebAudioPlayer::setVolumes(float music, float effects) {
    pv_audio_set_volumes(std::clamp(music, 0.0f, 1.0f), std::clamp(effects, 0.0f, 1.0f));
}

}  // namespace web
