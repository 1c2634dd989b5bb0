#include "apps/pondervale/DesktopOverlay.h"

#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"

#include <cmath>

namespace desktop {

namespace {
// The cards are 1100 x 1000 design pixels, centred on the window like the game's popups.
constexpr engine::Vec2 kCentre{144, 256};
constexpr float kCardTop = 256 + 100;
// The close button sits on the card's top-right corner, clear of the title.
constexpr engine::Vec2 kClose{252, 356};
constexpr float kTextWidth = 196;
}  // namespace

void DesktopOverlay::open(Kind kind, const char* card) {
    kind_ = kind;
    panel_.clear();
    panel_.picture(card, kCentre);
    closeButton_ = panel_.button("desktop/close", kClose);
    countdown_ = nullptr;
    shownSeconds_ = -1;
}

void DesktopOverlay::showLeaderboard(const std::string& heading, const std::string& best, const std::string& date) {
    open(Kind::Leaderboards, "desktop/leaderboards.png");
    secondsLeft_ = 0;
    panel_.text(kPlainFont, heading, {144, kCardTop - 88}, 12, kInk, kTextWidth);
    panel_.text(kGoldFont, date.empty() ? "nothing yet" : best, {144, kCardTop - 114}, 24, {255, 255, 255}, kTextWidth);
    if (!date.empty()) panel_.text(kPlainFont, "reached on " + date, {144, kCardTop - 140}, 10, kInk, kTextWidth);
    panel_.text(kPlainFont, "tap to close", {144, kCardTop - 178}, 9, kInk, kTextWidth);
}

void DesktopOverlay::showSponsorBreak() {
    open(Kind::SponsorBreak, "desktop/sponsor_break.png");
    secondsLeft_ = kOfferSeconds;
    panel_.text(kPlainFont, "A short break from our sponsor.", {144, kCardTop - 86}, 11, kInk, kTextWidth);
    panel_.text(kPlainFont, "Stay to the end for 5 balls.", {144, kCardTop - 102}, 11, kInk, kTextWidth);
    showCountdown();
}

void DesktopOverlay::showAppOffer() {
    open(Kind::AppOffer, "desktop/app_offer.png");
    secondsLeft_ = kOfferSeconds;
    panel_.text(kPlainFont, "Try another little game of ours!", {144, kCardTop - 86}, 11, kInk, kTextWidth);
    panel_.text(kPlainFont, "Stay to the end for " + std::to_string(kAppOfferBalls) + " balls.", {144, kCardTop - 102},
                11, kInk, kTextWidth);
    showCountdown();
}

// The whole seconds left, in the gold numbers of the game's counters.
void DesktopOverlay::showCountdown() {
    const int seconds = static_cast<int>(std::ceil(std::max(secondsLeft_, 0.0f)));
    if (seconds == shownSeconds_) return;
    shownSeconds_ = seconds;
    if (countdown_) {
        countdown_->setString(std::to_string(seconds));
    } else {
        countdown_ = panel_.text(kGoldFont, std::to_string(seconds), {144, kCardTop - 142}, 40);
        panel_.text(kPlainFont, "closing early gives nothing", {144, kCardTop - 180}, 9, kInk, kTextWidth);
    }
}

void DesktopOverlay::update(float dt) {
    if (kind_ != Kind::SponsorBreak && kind_ != Kind::AppOffer) return;
    secondsLeft_ -= dt;
    if (secondsLeft_ > 0) {
        showCountdown();
        return;
    }
    const Kind finished = kind_;
    close(false);
    if (finished == Kind::SponsorBreak) {
        if (callbacks_.adWatched) callbacks_.adWatched();
    } else if (callbacks_.appInstalled) {
        callbacks_.appInstalled(kAppOfferBalls);
    }
}

engine::Rect DesktopOverlay::closeBox() const {
    return closeButton_ && isUp() ? closeButton_->getBoundingBox() : engine::Rect{};
}

bool DesktopOverlay::touchEnded(engine::Vec2 point) {
    if (!isUp()) return false;
    panel_.releaseButtons();
    // Leaderboards close on any tap; an offer only through its close button.
    if (kind_ == Kind::Leaderboards || OverlayPanel::hits(closeButton_, point)) {
        close(kind_ != Kind::Leaderboards);
    }
    return true;
}

void DesktopOverlay::touch(engine::TouchPhase phase, engine::Vec2 point) {
    switch (phase) {
    case engine::TouchPhase::Began:
    case engine::TouchPhase::Moved:
        panel_.press(point);
        break;
    case engine::TouchPhase::Ended:
        touchEnded(point);
        break;
    case engine::TouchPhase::Cancelled:
        panel_.releaseButtons();
        break;
    }
}

bool DesktopOverlay::backPressed() {
    if (!isUp()) return false;
    close(kind_ != Kind::Leaderboards);
    return true;
}

void DesktopOverlay::close(bool declined) {
    kind_ = Kind::None;
    panel_.clear();
    closeButton_ = nullptr;
    countdown_ = nullptr;
    if (declined && callbacks_.offerDeclined) callbacks_.offerDeclined();
}

void DesktopOverlay::draw(engine::Renderer& renderer, engine::Size window) {
    if (isUp()) panel_.draw(renderer, window);
}

}  // namespace desktop
