/*
 * Flips the stored sound setting and brings the background music into line with it.
 */
#include "game/audio/SoundSwitch.h"

#include "engine/base/Log.h"
#include "engine/services/KeyValueStore.h"
#include "game/audio/AudioManager.h"
#include "game/progress/ProgressKeys.h"

void toggleSoundSwitch(const char* music) {
    auto* audio = AudioManager::getAudioInstance();
    audio->playSoundEffect("sound/button_normal.wav");
    if (engine::KeyValueStore::getInstance().getBool(ProgressKey::sound)) {
        engine::log("Pop_option Soundoff()");
        audio->setisSoundOn(false);
        audio->stopMusic();
    } else {
        engine::log("Pop_option SoundOn()");
        // The switch has to go on first: playMusic() returns without playing while sound_on is
        // false.
        audio->setisSoundOn(true);
        audio->playMusic(music);
    }
}
