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

struct Installed {
    AudioPlayer* audio = nullptr;
    HostMethods* host = nullptr;
    LocalClock* clock = nullptr;
    std::map<std::string, Platform::HostEntryPoint> entryPoints;
};

Installed& installed() {
    static Installed instance;
    return instance;
}

}  // namespace

void Platform::installAudioPlayer(AudioPlayer* player) { installed().audio = player; }
void Platform::installHostMethods(HostMethods* host) { installed().host = host; }
void Platform::installLocalClock(LocalClock* clock) { installed().clock = clock; }

AudioPlayer& Platform::audioPlayer() {
    if (installed().audio != nullptr) return *installed().audio;
    static SilentAudioPlayer silent;
    static bool told = false;
    if (!told) {
        told = true;
        log("AUDIO: no audio player installed; sounds are silent");
    }
    return silent;
}

HostMethods* Platform::hostMethods() { return installed().host; }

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

void Platform::registerHostEntryPoint(const std::string& name, HostEntryPoint entryPoint) {
    installed().entryPoints[name] = std::move(entryPoint);
}

const Platform::HostEntryPoint* Platform::hostEntryPoint(const std::string& name) {
    auto it = installed().entryPoints.find(name);
    return it == installed().entryPoints.end() ? nullptr : &it->second;
}

}  // namespace engine
