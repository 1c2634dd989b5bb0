// What the phone's Java side shows over the game, drawn by the desktop player itself: the local
// leaderboards and the short "sponsor break" and app-offer screens that stand in for an
// advertisement and an app install. It sits above the engine's frame and takes the input while
// it is up.
#pragma once

#include "backends/sdl/Overlay.h"
#include "engine/base/Geometry.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Renderer;
}

namespace desktop {

class DesktopOverlay : public sdl::Overlay {
public:
    enum class Kind { None, Leaderboards, SponsorBreak, AppOffer };

    // How long the sponsor break and the app offer run before they pay out.
    static constexpr float kOfferSeconds = 3.0f;
    static constexpr int kAppOfferBalls = 3;

    struct Callbacks {
        std::function<void()> adWatched;          // the break ran to its end
        std::function<void(int balls)> appInstalled;  // the app offer ran to its end
        std::function<void()> offerDeclined;      // closed early
    };

    explicit DesktopOverlay(Callbacks callbacks) : callbacks_(std::move(callbacks)) {}

    void showLeaderboards(std::vector<std::string> lines);
    void showSponsorBreak();
    void showAppOffer();

    Kind kind() const { return kind_; }
    bool isUp() const override { return kind_ != Kind::None; }
    float secondsLeft() const { return secondsLeft_; }

    // Runs the countdown; pays out when it ends.
    void update(float dt) override;
    // A released touch at a window point; true when the overlay took it (it takes every touch
    // while it is up). The close box ends an offer early.
    bool touchEnded(engine::Vec2 windowPoint);
    void touch(engine::TouchPhase phase, engine::Vec2 windowPoint) override;
    // The back key closes the overlay (an offer counts as closed early); true when it was up.
    bool backPressed() override;
    void draw(engine::Renderer& renderer, engine::Size window) override;

    // The close box, in window units.
    engine::Rect closeBox(engine::Size window) const;

private:
    void close(bool declined);
    void drawText(engine::Renderer& renderer, const std::string& text, engine::Vec2 topCenter, float unitsPerPixel,
                  engine::Color4B color) const;

    Callbacks callbacks_;
    Kind kind_ = Kind::None;
    float secondsLeft_ = 0;
    std::vector<std::string> lines_;
};

}  // namespace desktop
