// Where a backend installs the services it provides: audio, host methods and the local clock.
// Required for: AudioPlayer, HostMethods, LocalClock.
//
// The registry does not own them: a backend installs objects that outlive their installation
// (install nullptr to remove one). Drawing is not here: the director holds the Renderer.
#pragma once

#include "engine/platform/AudioPlayer.h"
#include "engine/platform/HostMethods.h"
#include "engine/platform/LocalClock.h"

namespace engine {

class Platform {
public:
    static void installAudioPlayer(AudioPlayer* player);
    static void installHostMethods(HostMethods* host);
    static void installLocalClock(LocalClock* clock);

    // Without an installed player, a silent one (logged once): sounds are never an error.
    static AudioPlayer& audioPlayer();
    // Null when no host is installed (the lookups say so in the log).
    static HostMethods* hostMethods();
    // Without an installed clock, the system clock (logged once).
    static LocalClock& localClock();
};

}  // namespace engine
