// Every sound of the game goes through the one AudioManager: it holds the sound switch (saved
// as "sound") and passes music and effects to the engine's audio player only while it is on.
// Required for: Platform (the audio player), KeyValueStore, ProgressKeys.
#pragma once

#include "engine/platform/AudioPlayer.h"

#include <string>

class AudioManager {
public:
    // The one instance; null until the first getAudioInstance(), then never freed.
    static AudioManager* myAudio;
    static AudioManager* getAudioInstance();

    // Once, no loop, pitch 1, pan 0, gain 1; nothing while the switch is off.
    void playSoundEffect(const std::string& path);
    // Looping background music; nothing while the switch is off (the current music plays on).
    void playMusic(const std::string& path);
    // Stops the music and keeps it loaded, whatever the switch.
    void stopMusic();
    // Sets the switch and writes and commits "sound", every time. Starts and stops nothing.
    void setisSoundOn(bool on);

    void setBackgroundMusicVolume(float volume);
    void stopAllEffects();

    bool sound_on = false;

private:
    AudioManager();
    ~AudioManager() = delete;

    engine::AudioPlayer* audioPlayer;
};
