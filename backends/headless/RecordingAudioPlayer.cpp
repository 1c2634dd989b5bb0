/*
 * Turns each audio call into an entry at the end of one list, so the list keeps the order in which
 * the game made its requests. Music calls also update the playing flag, path or volume, which stay
 * as they are when the list is taken; effects leave no state beyond their entry.
 */
#include "backends/headless/RecordingAudioPlayer.h"

namespace headless {

const char* requestName(AudioRequest::Kind kind) {
    switch (kind) {
        case AudioRequest::Kind::PlayMusic: return "playMusic";
        case AudioRequest::Kind::StopMusic: return "stopMusic";
        case AudioRequest::Kind::SetMusicVolume: return "setMusicVolume";
        case AudioRequest::Kind::PlayEffect: return "playEffect";
        case AudioRequest::Kind::StopAllEffects: return "stopAllEffects";
    }
    // Reached only by a value outside the enum, as each named kind returns above.
    return "?";
}

void RecordingAudioPlayer::playMusic(const std::string& path, bool loop) {
    requests_.push_back({.kind = AudioRequest::Kind::PlayMusic, .path = path, .loop = loop});
    musicPlaying_ = true;
    musicPath_ = path;
}

void RecordingAudioPlayer::stopMusic(bool keepLoaded) {
    requests_.push_back({.kind = AudioRequest::Kind::StopMusic, .keepLoaded = keepLoaded});
    // The path is kept, so musicPath() still names the last music after a stop.
    musicPlaying_ = false;
}

void RecordingAudioPlayer::setMusicVolume(float volume) {
    requests_.push_back({.kind = AudioRequest::Kind::SetMusicVolume, .volume = volume});
    musicVolume_ = volume;
}

void RecordingAudioPlayer::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) {
    requests_.push_back({.kind = AudioRequest::Kind::PlayEffect, .path = path, .loop = loop, .pitch = pitch,
                         .pan = pan, .gain = gain});
}

void RecordingAudioPlayer::stopAllEffects() { requests_.push_back({.kind = AudioRequest::Kind::StopAllEffects}); }

std::vector<AudioRequest> RecordingAudioPlayer::takeRequests() {
    std::vector<AudioRequest> taken;
    taken.swap(requests_);
    return taken;
}

void RecordingAudioPlayer::reset() { *this = RecordingAudioPlayer(); }

}  // namespace headless
