#include "apps/pondervale/DesktopOverlay.h"

#include "engine/platform/Renderer.h"

#define STB_EASY_FONT_IMPLEMENTATION
#include <stb_easy_font.h>

#include <cmath>

namespace desktop {

namespace {
const engine::Rect kPanel{20, 160, 248, 200};
constexpr engine::Color4B kDim{0, 0, 0, 170};
constexpr engine::Color4B kPanelColor{34, 52, 86, 245};
constexpr engine::Color4B kWhite{255, 255, 255, 255};
constexpr engine::Color4B kGold{255, 214, 90, 255};
}  // namespace

void DesktopOverlay::showLeaderboards(std::vector<std::string> lines) {
    kind_ = Kind::Leaderboards;
    lines_ = std::move(lines);
    secondsLeft_ = 0;
}

void DesktopOverlay::showSponsorBreak() {
    kind_ = Kind::SponsorBreak;
    lines_ = {"A short break from our sponsor.", "Stay to the end for 5 balls."};
    secondsLeft_ = kOfferSeconds;
}

void DesktopOverlay::showAppOffer() {
    kind_ = Kind::AppOffer;
    lines_ = {"Try another little game of ours!", "Stay to the end for 3 balls."};
    secondsLeft_ = kOfferSeconds;
}

void DesktopOverlay::update(float dt) {
    if (kind_ != Kind::SponsorBreak && kind_ != Kind::AppOffer) return;
    secondsLeft_ -= dt;
    if (secondsLeft_ > 0) return;
    const Kind finished = kind_;
    close(false);
    if (finished == Kind::SponsorBreak) {
        if (callbacks_.adWatched) callbacks_.adWatched();
    } else if (callbacks_.appInstalled) {
        callbacks_.appInstalled(kAppOfferBalls);
    }
}

engine::Rect DesktopOverlay::closeBox(engine::Size) const {
    return {kPanel.maxX() - 30, kPanel.maxY() - 30, 24, 24};
}

bool DesktopOverlay::touchEnded(engine::Vec2 point) {
    if (!isUp()) return false;
    // Leaderboards close on any tap; an offer only through its close box.
    if (kind_ == Kind::Leaderboards || closeBox({}).containsPoint(point)) {
        close(kind_ != Kind::Leaderboards);
    }
    return true;
}

void DesktopOverlay::touch(engine::TouchPhase phase, engine::Vec2 point) {
    if (phase == engine::TouchPhase::Ended) touchEnded(point);
}

bool DesktopOverlay::backPressed() {
    if (!isUp()) return false;
    close(kind_ != Kind::Leaderboards);
    return true;
}

void DesktopOverlay::close(bool declined) {
    kind_ = Kind::None;
    lines_.clear();
    if (declined && callbacks_.offerDeclined) callbacks_.offerDeclined();
}

void DesktopOverlay::drawText(engine::Renderer& renderer, const std::string& text, engine::Vec2 topCenter,
                              float unitsPerPixel, engine::Color4B color) const {
    static char buffer[64 * 1024];
    const int quads = stb_easy_font_print(0, 0, const_cast<char*>(text.c_str()), nullptr, buffer, sizeof buffer);
    const float width = static_cast<float>(stb_easy_font_width(const_cast<char*>(text.c_str()))) * unitsPerPixel;
    const float left = topCenter.x - width / 2;
    struct Vertex {
        float x, y, z;
        unsigned char rgba[4];
    };
    const auto* vertices = reinterpret_cast<const Vertex*>(buffer);
    for (int q = 0; q < quads; ++q) {
        const Vertex& a = vertices[q * 4];
        const Vertex& c = vertices[q * 4 + 2];
        // The font's pixels grow downwards from the text's top edge.
        const engine::Rect r{left + a.x * unitsPerPixel, topCenter.y - c.y * unitsPerPixel, (c.x - a.x) * unitsPerPixel,
                             (c.y - a.y) * unitsPerPixel};
        renderer.fillRect(r, engine::AffineTransform::identity(), color, 1.0f);
    }
}

void DesktopOverlay::draw(engine::Renderer& renderer, engine::Size window) {
    if (!isUp()) return;
    const auto identity = engine::AffineTransform::identity();
    renderer.fillRect({0, 0, window.width, window.height}, identity, kDim, 1.0f);
    renderer.fillRect(kPanel, identity, kPanelColor, 1.0f);
    const float centerX = kPanel.origin.x + kPanel.size.width / 2;
    const char* title = kind_ == Kind::Leaderboards ? "LEADERBOARDS" : kind_ == Kind::SponsorBreak ? "SPONSOR BREAK" : "APP OFFER";
    drawText(renderer, title, {centerX, kPanel.maxY() - 14}, 1.6f, kGold);
    float y = kPanel.maxY() - 60;
    for (const std::string& line : lines_) {
        drawText(renderer, line, {centerX, y}, 1.0f, kWhite);
        y -= 18;
    }
    if (kind_ != Kind::Leaderboards) {
        const int seconds = static_cast<int>(std::ceil(std::max(secondsLeft_, 0.0f)));
        drawText(renderer, std::to_string(seconds), {centerX, kPanel.minY() + 70}, 4.0f, kGold);
    } else {
        drawText(renderer, "tap to close", {centerX, kPanel.minY() + 24}, 1.0f, kWhite);
    }
    const engine::Rect box = closeBox(window);
    renderer.fillRect(box, identity, {200, 70, 70, 255}, 1.0f);
    drawText(renderer, "X", {box.origin.x + box.size.width / 2, box.maxY() - 5}, 2.0f, kWhite);
}

}  // namespace desktop
