// A short buzz of the device for a moment of play, where the device has a motor and the player
// wants it (a backend may have neither: then nothing happens).
// Required for: nothing; installed through Platform, asked for by the stage scene.
#pragma once

namespace engine {

enum class HapticMoment { Bounce, Goal };

class Haptics {
public:
    virtual ~Haptics() = default;
    virtual void pulse(HapticMoment moment) = 0;
};

}  // namespace engine
