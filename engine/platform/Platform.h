// Where a backend installs the services it provides: audio, host methods, the local clock and
// haptics;
// and where the game registers the entry points the host calls back into.
// Required for: AudioPlayer, Haptics, HostMethods, LocalClock.
//
// The registry does not own them: a backend installs objects that outlive their installation
// (install nullptr to remove one). Drawing is not here: the director holds the Renderer.
#pragma once

#include "engine/platform/AudioPlayer.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/HostMethods.h"
#include "engine/platform/LocalClock.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Platform {
public:
    static void installAudioPlayer(AudioPlayer* player);
    static void installHostMethods(HostMethods* host);
    static void installLocalClock(LocalClock* clock);
    static void installHaptics(Haptics* haptics);

    // The process's one audio player, valid for good: it passes each request to the player
    // installed at the time, or to a silent one (logged once) when none is: sounds are never an error.
    static AudioPlayer& audioPlayer();
    // Null when no host is installed (the lookups say so in the log).
    static HostMethods* hostMethods();
    // Without an installed clock, the system clock (logged once).
    static LocalClock& localClock();
    // Without installed haptics, none: a pulse does nothing (most backends have no motor).
    static Haptics& haptics();

    // Entry points the host application calls on the main thread (on a phone, the Java activity
    // reaching the game's exported functions; elsewhere, a backend standing in for it).
    struct HostEntryPoint {
        int argumentCount = 0;
        std::function<void(const std::vector<std::int32_t>& arguments)> call;
    };
    // Registering a name again replaces the entry point.
    static void registerHostEntryPoint(const std::string& name, HostEntryPoint entryPoint);
    // Null when nothing is registered under the name.
    static const HostEntryPoint* hostEntryPoint(const std::string& name);
};

}  // namespace engine
