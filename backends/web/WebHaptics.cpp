#include "backends/web/WebHaptics.h"

#include "engine/director/Director.h"

extern "C" void pv_haptics_pulse(int moment);

namespace web {

namespace {
// A ball touching blocks asks for a bounce every frame it touches them: one tap for each new
// touch, and none closer than a tenth of a second to the last, so a ball rolling along a block or
// rattling in a corner does not buzz.
constexpr std::uint64_t kBounceGapFrames = 6;
}  // namespace

void WebHaptics::pulse(engine::HapticMoment moment) {
    if (moment == engine::HapticMoment::Bounce) {
        const std::uint64_t frame = engine::Director::getInstance().getFrameCount();
        const bool newTouch = !bouncedBefore_ || frame > lastBounce_ + 1;
        const bool spaced = !bouncedBefore_ || frame >= lastFelt_ + kBounceGapFrames;
        lastBounce_ = frame;
        bouncedBefore_ = true;
        if (!newTouch || !spaced) return;
        lastFelt_ = frame;
    }
    if (on_) pv_haptics_pulse(static_cast<int>(moment));
}

}  // namespace web
