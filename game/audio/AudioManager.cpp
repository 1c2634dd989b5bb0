/*
 * Puts the sound switch between the game and the engine's player: effects and music are dropped
 * while it is off, while stops and volume changes go through regardless. The first
 * getAudioInstance() call builds the object and loads the switch from the store.
 */
#include "game/audio/AudioManager.h"

#include "engine/base/Log.h"
#include "engine/platform/Platform.h"
#include "engine/services/KeyValueStore.h"
#include "game/progress/ProgressKeys.h"

AudioManager* AudioManager::myAudio = nullptr;

AudioManager* AudioManager::getAudioInstance() {
    if (myAudio == nullptr) myAudio = new AudioManager();
    return myAudio;
}

AudioManager::AudioManager() : audioPlayer(&engine::Platform::audioPlayer()) {
    engine::log("AudioManager() call");
    // Rewrites the saved switch on purpose: a store that never held "sound" gets false, committed.
    setisSoundOn(engine::KeyValueStore::getInstance().getBool(ProgressKey::sound));
}

void AudioManager::playSoundEffect(const std::string& path) {
    engine::log("AudioManager playSoundEffect() call");
    if (!sound_on) return;
    audioPlayer->playEffect(path, false, 1.0f, 0.0f, 1.0f);
}

void AudioManager::playMusic(const std::string& path) {
    engine::log("AudioManager playMusic() call");
    if (!sound_on) return;
    audioPlayer->playMusic(path, true);
}

void AudioManager::stopMusic() { audioPlayer->stopMusic(true); }

// Changes sound_on and the stored value together so that the two agree; assigning the public
// sound_on directly would leave the store behind, and the next start would bring the old setting
// back.
void AudioManager::setisSoundOn(bool on) {
    engine::log("AudioManager setisSoundOn() call");
    sound_on = on;
    engine::KeyValueStore& store = engine::KeyValueStore::getInstance();
    store.setBool(ProgressKey::sound, on);
    store.flush();
}

void AudioManager::setBackgroundMusicVolume(float volume) { audioPlayer->setMusicVolume(volume); }

void AudioManager::stopAllEffects() { audioPlayer->stopAllEffects(); }
