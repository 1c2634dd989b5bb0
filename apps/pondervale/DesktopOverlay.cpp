/*
 * Shows one card at a time over the game: a leaderboard, or an offer that counts down for three
 * seconds. Opening a card rebuilds the panel and the pointers into it; each update then lowers the
 * time left and redraws the countdown, the bar and the moving figures from it. An offer that runs
 * out pays through its callback, while one closed early reports a refusal. Each way out goes
 * through close(), which drops the panel's pointers before anyone is told.
 */
#include "apps/pondervale/DesktopOverlay.h"

#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"

#include <algorithm>
#include <cmath>

namespace desktop {

namespace {
// The cards are 1100 x 1000 design pixels, centred on the window like the game's popups.
constexpr engine::Vec2 kCentre{144, 256};
// Window y grows upwards, so the top is the centre's 256 plus half the card's height, and
// everything on the card is placed by subtracting from it.
constexpr float kCardTop = 256 + 100;
// The close button sits on the card's top-right corner, clear of the title.
constexpr engine::Vec2 kClose{252, 356};
constexpr float kTextWidth = 196;
// The offers' card, as assetgen draws it (its pixels at the picture scale, from the card's
// top-left at window 34, 356): the screen's sides and the top of its grass, the bar's sockets.
constexpr float kCardLeft = 144 - 110;
constexpr float kScreenLeft = kCardLeft + 110 * kPictureScale;
constexpr float kScreenRight = kCardLeft + 990 * kPictureScale;
constexpr float kGroundY = kCardTop - 610 * kPictureScale;
constexpr int kPips = 12;
constexpr float kBarLeft = kCardLeft + 160 * kPictureScale;
// The bar's 580 picture pixels are shared evenly among the pips, so changing kPips respaces them.
constexpr float kPipStep = 580 * kPictureScale / kPips;
constexpr float kBarY = kCardTop - 750 * kPictureScale;
constexpr float kCountdownX = kCardLeft + 875 * kPictureScale;
// How high a hop goes: the ball's top stays under the screen's top.
constexpr float kHopHeight = 22;
constexpr float kPi = 3.14159265f;
}  // namespace

// Everything that points into the panel is renewed here, because clear() drops the old card's
// pictures. The -1 matches no real countdown value, so the next showCountdown() is sure to make
// its label.
void DesktopOverlay::open(Kind kind, const char* card) {
    kind_ = kind;
    panel_.clear();
    panel_.picture(card, kCentre);
    closeButton_ = panel_.button("desktop/close", kClose);
    countdown_ = nullptr;
    movers_.clear();
    pips_.clear();
    shownSeconds_ = -1;
}

void DesktopOverlay::showLeaderboard(const std::string& heading, const std::string& best, const std::string& date) {
    open(Kind::Leaderboards, "desktop/leaderboards.png");
    secondsLeft_ = 0;
    panel_.text(kPlainFont, heading, {144, kCardTop - 88}, 12, kInk, kTextWidth);
    // The date, not the value, decides whether there is a record to show.
    panel_.text(kGoldFont, date.empty() ? "nothing yet" : best, {144, kCardTop - 114}, 24, {255, 255, 255}, kTextWidth);
    if (!date.empty()) panel_.text(kPlainFont, "reached on " + date, {144, kCardTop - 140}, 10, kInk, kTextWidth);
    panel_.text(kPlainFont, "tap to close", {144, kCardTop - 178}, 9, kInk, kTextWidth);
}

void DesktopOverlay::showSponsorBreak() {
    open(Kind::SponsorBreak, "desktop/sponsor_break.png");
    showOfferScreen("A short break from our sponsor.", "Stay to the end for 5 balls.");
    movers_.push_back(panel_.picture("game/ball_man.png", {0, 0}));
    // The figures are added at 0, 0; placing them now keeps them from being drawn there before the
    // first update. It needs the pips and the time that showOfferScreen() set.
    animate();
}

void DesktopOverlay::showAppOffer() {
    open(Kind::AppOffer, "desktop/app_offer.png");
    showOfferScreen("Try another little game of ours!",
                    "Stay to the end for " + std::to_string(kAppOfferBalls) + " balls.");
    movers_.push_back(panel_.picture("game/ball_man.png", {0, 0}));
    // The order matters: animate() stands the first figure on the left and the second on the
    // right.
    movers_.push_back(panel_.picture("game/ball_woman.png", {0, 0}));
    animate();
}

void DesktopOverlay::showOfferScreen(const std::string& line1, const std::string& line2) {
    secondsLeft_ = kOfferSeconds;
    panel_.text(kPlainFont, line1, {144, kCardTop - 50}, 11, kInk, kTextWidth);
    panel_.text(kPlainFont, line2, {144, kCardTop - 66}, 11, kInk, kTextWidth);
    for (int i = 0; i < kPips; ++i) {
        // The half step centres each pip in its own share of the bar.
        engine::Sprite* pip = panel_.picture("desktop/offer_pip.png", {kBarLeft + (i + 0.5f) * kPipStep, kBarY});
        pip->setVisible(false);
        pips_.push_back(pip);
    }
    showCountdown();
}

// The whole seconds left, in the gold numbers of the game's counters.
void DesktopOverlay::showCountdown() {
    // Rounded up, so 2.4 seconds left reads 3 and the number stays at 1 until the offer ends.
    const int seconds = static_cast<int>(std::ceil(std::max(secondsLeft_, 0.0f)));
    if (seconds == shownSeconds_) return;
    shownSeconds_ = seconds;
    // The first call after open() makes the label and the fixed line below it; later calls only
    // change the number.
    if (countdown_) {
        countdown_->setString(std::to_string(seconds));
    } else {
        countdown_ = panel_.text(kGoldFont, std::to_string(seconds), {kCountdownX, kBarY}, 30);
        panel_.text(kPlainFont, "closing early gives nothing", {144, kCardTop - 180}, 9, kInk, kTextWidth);
    }
}

void DesktopOverlay::animate() {
    const float elapsed = std::clamp(kOfferSeconds - secondsLeft_, 0.0f, kOfferSeconds);
    const float share = elapsed / kOfferSeconds;
    // Rounded up as well: nothing is lit at 0 seconds, one pip at 0.1 (0.4 of a pip) and five at
    // 1.1 (4.4 pips).
    const int lit = static_cast<int>(std::ceil(share * kPips));
    for (int i = 0; i < kPips; ++i) pips_[i]->setVisible(i < lit);
    if (kind_ == Kind::SponsorBreak) {
        // The ball crosses the screen in the break's time, landing once a second, rolling as it goes.
        const float radius = movers_[0]->getContentSize().width * kPictureScale / 2;
        const float left = kScreenLeft + radius, right = kScreenRight - radius;
        const float x = left + (right - left) * share;
        // The sine is zero at each whole second, when the ball touches the ground, and highest
        // halfway between.
        const float hop = std::abs(std::sin(kPi * elapsed));
        movers_[0]->setPosition(x, kGroundY + radius + kHopHeight * hop);
        // Distance over radius is the angle in radians, so the ball turns exactly as far as it
        // travels and doesn't seem to slide.
        movers_[0]->setRotation((x - left) / radius * 180.0f / kPi);
    } else {
        // The two characters hop in turn on the grass.
        const float hops[] = {std::abs(std::sin(2 * kPi * elapsed)), std::abs(std::cos(2 * kPi * elapsed))};
        const float xs[] = {112, 176};
        // hops and xs have two entries, one for each figure showAppOffer() adds; a third figure
        // needs a third entry in both. Sine and cosine put one figure on the grass while the other
        // is at its highest.
        for (std::size_t i = 0; i < movers_.size(); ++i) {
            const float half = movers_[i]->getContentSize().height * kPictureScale / 2;
            movers_[i]->setPosition(xs[i], kGroundY + half + kHopHeight * 0.7f * hops[i]);
        }
    }
}

void DesktopOverlay::update(float dt) {
    if (kind_ != Kind::SponsorBreak && kind_ != Kind::AppOffer) return;
    secondsLeft_ -= dt;
    if (secondsLeft_ > 0) {
        showCountdown();
        animate();
        return;
    }
    // Kept because close() resets kind_. Closing comes before the payout so that a callback which
    // opens another card doesn't have it wiped.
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

// A release that misses an offer's button closes nothing but is still taken, so the game below
// doesn't get it.
bool DesktopOverlay::touchEnded(engine::Vec2 point) {
    if (!isUp()) return false;
    panel_.releaseButtons();
    // Leaderboards close on any tap; an offer only through its close button.
    if (kind_ == Kind::Leaderboards || OverlayPanel::hits(closeButton_, point)) {
        // Only an offer counts as declined; putting a leaderboard away calls nobody.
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
        // A cancelled touch lets go of the buttons without closing, and a running offer goes on.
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
    movers_.clear();
    pips_.clear();
    // Runs last, once the overlay is down and its pointers are gone, for the same reason as the
    // payout in update().
    if (declined && callbacks_.offerDeclined) callbacks_.offerDeclined();
}

void DesktopOverlay::draw(engine::Renderer& renderer, engine::Size window) {
    if (isUp()) panel_.draw(renderer, window);
}

}  // namespace desktop
