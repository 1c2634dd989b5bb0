#include "engine/platform/Platform.h"

#include "engine/base/Log.h"

#include <map>

namespace engine {
namespace {

class SilentAudioPlayer : public AudioPlayer {
public:
    void playMusic(const std::string&, bool) override {}
    void stopMusic(bool) override {}
    void setMusicVolume(float) override {}
    void playEffect(const std::string&, bool, float, float, float) override {}
    void stopAllEffects() override {}
};

class NoHaptics : public Haptics {
public:
    void pulse(HapticMoment) override {}
};

struct Installed {
    AudioPlayer* audio = nullptr;
    HostMethods* host = nullptr;
    LocalClock* clock = nullptr;
    Haptics* haptics = nullptr;
    std::map<std::string, Platform::HostEntryPoint> entryPoints;
};

// Built on the first call, so an install or a registration made while another file's statics are
// being set up still finds it ready.
Installed& installed() {
    static Installed instance;
    return instance;
}

// The one player the engine hands out for the whole process. It passes each request on to the
// backend's player installed at that moment, so whoever keeps it (the game's audio manager does,
// for good) never calls a backend that has since gone.
class ProcessAudioPlayer : public AudioPlayer {
public:
    void playMusic(const std::string& path, bool loop) override { target().playMusic(path, loop); }
    void stopMusic(bool keepLoaded) override { target().stopMusic(keepLoaded); }
    void setMusicVolume(float volume) override { target().setMusicVolume(volume); }
    void playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override {
        target().playEffect(path, loop, pitch, pan, gain);
    }
    void stopAllEffects() override { target().stopAllEffects(); }

private:
    AudioPlayer& target() {
        if (installed().audio != nullptr) return *installed().audio;
        // The flag is not reset when a player is installed, so a second spell without one adds no
        // further log line.
        if (!toldSilent_) {
            toldSilent_ = true;
            log("AUDIO: no audio player installed; sounds are silent");
        }
        return silent_;
    }

    SilentAudioPlayer silent_;
    bool toldSilent_ = false;
};

}  // namespace

void Platform::installAudioPlayer(AudioPlayer* player) { installed().audio = player; }
void Platform::installHostMethods(HostMethods* host) { installed().host = host; }
void Platform::installLocalClock(LocalClock* clock) { installed().clock = clock; }
void Platform::installHaptics(Haptics* haptics) { installed().haptics = haptics; }

AudioPlayer& Platform::audioPlayer() {
    static ProcessAudioPlayer player;
    return player;
}

HostMethods* Platform::hostMethods() { return installed().host; }

// Unlike audioPlayer(), this hands out the installed object itself: a caller that kept the
// reference would go on using the old clock after another is installed. Ask again for each use;
// the same holds for haptics().
LocalClock& Platform::localClock() {
    if (installed().clock != nullptr) return *installed().clock;
    static SystemLocalClock system;
    static bool told = false;
    if (!told) {
        told = true;
        log("PLATFORM: no local clock installed; using the system clock");
    }
    return system;
}

Haptics& Platform::haptics() {
    static NoHaptics none;
    return installed().haptics != nullptr ? *installed().haptics : none;
}

void Platform::registerHostEntryPoint(const std::string& name, HostEntryPoint entryPoint) {
    installed().entryPoints[name] = std::move(entryPoint);
}

// The pointer leads into the map. Registering other names leaves it valid, but registering the
// same name again changes the entry it points to.
const Platform::HostEntryPoint* Platform::hostEntryPoint(const std::string& name) {
    auto it = installed().entryPoints.find(name);
    return it == installed().entryPoints.end() ? nullptr : &it->second;
}

}  // namespace engine
