// The phone's vibration motor through the page (navigator.vibrate), for players who keep it on:
// a tap for a bounce, a longer buzz for the goal. A browser without vibration, or a page the
// player has not yet touched (browsers refuse it then), feels nothing.
// Required for: engine/platform/Haptics.h, the director (its game frames); the page side in
// backends/web/web_platform.js.
#pragma once

#include "engine/platform/Haptics.h"

#include <cstdint>

namespace web {

class WebHaptics : public engine::Haptics {
public:
    void pulse(engine::HapticMoment moment) override;
    void setOn(bool on) { on_ = on; }

private:
    bool on_ = true;
    // The game frames of the last bounce asked for and of the last one felt.
    std::uint64_t lastBounce_ = 0;
    std::uint64_t lastFelt_ = 0;
    bool bouncedBefore_ = false;
};

}  // namespace web
