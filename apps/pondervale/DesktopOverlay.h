// What the phone's Java side shows over the game, drawn by the desktop player itself in the
// game's look (desktop/ cards, the game's buttons and fonts): the local leaderboards and the short
// "sponsor break" and app-offer screens that stand in for an advertisement and an app install.
// It sits above the engine's frame and takes the input while it is up.
#pragma once

#include "apps/pondervale/OverlayPanel.h"
#include "backends/sdl/Overlay.h"
#include "engine/base/Geometry.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Renderer;
class Sprite;
}  // namespace engine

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

    // One leaderboard: what it ranks, the best value as words, and the day it was reached
    // (empty: nothing submitted yet).
    void showLeaderboard(const std::string& heading, const std::string& best, const std::string& date);
    void showSponsorBreak();
    void showAppOffer();

    Kind kind() const { return kind_; }
    bool isUp() const override { return kind_ != Kind::None; }
    float secondsLeft() const { return secondsLeft_; }

    // Runs the countdown; pays out when it ends.
    void update(float dt) override;
    // A released touch at a window point; true when the overlay took it (it takes every touch
    // while it is up). The close button ends an offer early; any tap closes the leaderboards.
    bool touchEnded(engine::Vec2 windowPoint);
    void touch(engine::TouchPhase phase, engine::Vec2 windowPoint) override;
    // The back key closes the overlay (an offer counts as closed early); true when it was up.
    bool backPressed() override;
    void draw(engine::Renderer& renderer, engine::Size window) override;

    // The close button, in window units.
    engine::Rect closeBox() const;

private:
    void open(Kind kind, const char* card);
    void close(bool declined);
    // The card's screen, its bar and countdown, and what moves on the screen.
    void showOfferScreen(const std::string& line1, const std::string& line2);
    void showCountdown();
    // Places the moving parts for the time the screen has been up.
    void animate();

    Callbacks callbacks_;
    Kind kind_ = Kind::None;
    float secondsLeft_ = 0;
    int shownSeconds_ = -1;
    OverlayPanel panel_;
    engine::Sprite* closeButton_ = nullptr;  // owned by the panel
    engine::Label* countdown_ = nullptr;     // owned by the panel
    std::vector<engine::Sprite*> movers_;    // the ball, or the two characters (owned by the panel)
    std::vector<engine::Sprite*> pips_;      // the bar's sockets, lit one by one (owned by the panel)
};

}  // namespace desktop
