/*
 * Lays out the settings panel and turns presses on it into changes of the settings. touch() finds
 * the control under the pointer with controlAt() and keeps it in held_: a slider acts at once and
 * on each move, the others on a release over the same control. Each change ends in build(), which
 * makes the panel anew from settings_, about_ and copyNote_. settings_ is the caller's own object,
 * so the new value is in it before changed_ is called. open() and close() are a pair around the
 * Director's pause.
 */
#include "apps/pondervale/SettingsOverlay.h"

#include "apps/pondervale/AboutCard.h"
#include "engine/director/Director.h"
#include "engine/text/Label.h"
#include "game/replay/ShotSharing.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace desktop {

namespace {
// The card (1100 x 1400 design pixels) is centred on the window: 220 x 280 units.
constexpr engine::Vec2 kCentre{144, 256};
constexpr float kLabelLeft = 52;
constexpr float kValueRight = 236;
constexpr float kTrackScale = 0.28f;
constexpr float kTrackWidth = 640 * kTrackScale;
// The track is 640 * 0.28 = 179.2 units wide, so it runs from x 54.4 to 233.6.
constexpr float kTrackLeft = 144 - kTrackWidth / 2;
constexpr float kSwitchX = 206;
constexpr engine::Vec2 kClose{252, 396};
constexpr engine::Vec2 kAbout{kSwitchX, 140};
constexpr engine::Vec2 kCopyShot{kLabelLeft, 140};
constexpr const char* kCopyLine = "Copy the shot's code";

struct Row {
    float labelY, controlY;
};
constexpr Row kMusic{344, 324};
constexpr Row kEffects{294, 274};
constexpr Row kFullscreen{234, 234};
constexpr Row kPause{198, 198};

std::string percent(float volume) { return std::to_string(static_cast<int>(std::lround(volume * 100))) + "%"; }
}  // namespace

// The settings are kept by reference and must outlive the panel; changed may be empty, as it is
// tested before each call.
SettingsOverlay::SettingsOverlay(Settings& settings, std::function<void()> changed)
    : settings_(settings), changed_(std::move(changed)) {}

void SettingsOverlay::open() {
    // A second open() would find the game paused by the first, clear pausedTheGame_ and leave
    // close() with nothing to resume.
    if (up_) return;
    up_ = true;
    about_ = false;
    copyNote_.clear();
    // The game waits while its player is in the settings (unless it already waits).
    engine::Director& director = engine::Director::getInstance();
    // A finger on the field when the panel opens lets go without effect (no shot behind it).
    director.getEventDispatcher().cancelTouches();
    // Remembered so that close() ends only a pause begun here; a game that already waited goes on
    // waiting.
    pausedTheGame_ = !director.isPaused();
    if (pausedTheGame_) director.pause();
    build();
}

void SettingsOverlay::refresh() {
    if (up_) build();
}

void SettingsOverlay::close() {
    if (!up_) return;
    up_ = false;
    // Forgets a press under way, so that its release cannot work a control if the panel is opened
    // again in between.
    held_ = Control::None;
    if (pausedTheGame_) engine::Director::getInstance().resume();
    pausedTheGame_ = false;
}

// Volume 0.25 gives x 54.4 + 44.8 = 99.2.
engine::Vec2 SettingsOverlay::sliderPoint(Control slider, float volume) const {
    return {kTrackLeft + std::clamp(volume, 0.0f, 1.0f) * kTrackWidth,
            slider == Control::Music ? kMusic.controlY : kEffects.controlY};
}

engine::Vec2 SettingsOverlay::centreOf(Control control) const {
    switch (control) {
    case Control::Music: return sliderPoint(control, settings_.musicVolume);
    case Control::Effects: return sliderPoint(control, settings_.effectsVolume);
    case Control::Fullscreen: return {kSwitchX, kFullscreen.controlY};
    case Control::PauseOnFocusLoss: return {kSwitchX, kPause.controlY};
    case Control::About: return kAbout;
    case Control::Close: return kClose;
    // The copy line starts at its left edge, so its middle is taken 50 units further on, matching
    // the half width in controlAt().
    case Control::CopyShot: return {kCopyShot.x + 50, kCopyShot.y};
    case Control::None: break;
    }
    return {-1, -1};
}

void SettingsOverlay::build() {
    // Cleared first, or each rebuild would add its pieces to the ones before.
    panel_.clear();
    if (about_) {
        panel_.picture("desktop/about.png", kCentre);
        panel_.button("desktop/close", kClose);
        buildAboutCard(panel_, kCentre);
        return;
    }
    panel_.picture("desktop/settings.png", kCentre);
    panel_.button("desktop/close", kClose);
    const auto slider = [&](const Row& row, const char* name, float volume) {
        panel_.text(kPlainFont, name, {kLabelLeft, row.labelY}, 12, kInk, 0, true);
        engine::Label* value = panel_.text(kPlainFont, percent(volume), {kValueRight, row.labelY}, 12, kInk);
        // Anchored at its right edge, so "5%" and "100%" end at the same x.
        value->setAnchorPoint({1.0f, 0.5f});
        panel_.picture("desktop/slider_track.png", {144, row.controlY}, kTrackScale);
        // The volume is not clamped here as in sliderPoint(), so it must already be from 0 to 1.
        panel_.picture("desktop/slider_knob.png", {kTrackLeft + volume * kTrackWidth, row.controlY});
    };
    slider(kMusic, "Music volume", settings_.musicVolume);
    slider(kEffects, "Effects volume", settings_.effectsVolume);
    const auto toggle = [&](const Row& row, const char* name, bool on) {
        panel_.text(kPlainFont, name, {kLabelLeft, row.labelY}, 12, kInk, kSwitchX - 34 - kLabelLeft, true);
        panel_.button(on ? "desktop/on" : "desktop/off", {kSwitchX, row.controlY});
    };
    toggle(kFullscreen, "Fullscreen", settings_.fullscreen);
    toggle(kPause, "Pause when away", settings_.pauseOnFocusLoss);
    panel_.text(kPlainFont, "The sound button mutes all. F1 or Escape closes.", {144, 164}, 9, kInk, 196);
    panel_.text(copyNote_.empty() ? kOutlinedFont : kPlainFont, copyNote_.empty() ? kCopyLine : copyNote_, kCopyShot,
                copyNote_.empty() ? 11 : 9, copyNote_.empty() ? engine::Color3B{255, 255, 255} : kInk,
                kSwitchX - 34 - kLabelLeft, true);
    panel_.button("desktop/about", kAbout);
}

// The areas are fixed and include their edges; the first that holds the point wins.
SettingsOverlay::Control SettingsOverlay::controlAt(engine::Vec2 p) const {
    const auto near = [&](engine::Vec2 c, float halfWidth, float halfHeight) {
        return std::abs(p.x - c.x) <= halfWidth && std::abs(p.y - c.y) <= halfHeight;
    };
    // Tested before the About page is told apart, since both pages have this button.
    if (near(kClose, 12, 12)) return Control::Close;
    // The About card has no other control.
    if (about_) return Control::None;
    // A slider takes a press anywhere along its track (and a little beyond its ends).
    for (Control slider : {Control::Music, Control::Effects}) {
        // Only the height of sliderPoint() is used; the area spans x 44.4 to 243.6.
        if (near({144, sliderPoint(slider, 0).y}, kTrackWidth / 2 + 10, 12)) return slider;
    }
    for (Control c : {Control::Fullscreen, Control::PauseOnFocusLoss}) {
        if (near(centreOf(c), 30, 12)) return c;
    }
    if (near(kAbout, 30, 12)) return Control::About;
    if (near(centreOf(Control::CopyShot), 50, 10)) return Control::CopyShot;
    return Control::None;
}

void SettingsOverlay::slide(Control slider, float x) {
    // At x 100 this is 45.6 / 179.2 = 0.254, stored as 0.25; a pointer beyond an end gives 0 or 1.
    const float volume = std::clamp((x - kTrackLeft) / kTrackWidth, 0.0f, 1.0f);
    // Whole percent steps, as the panel shows them.
    (slider == Control::Music ? settings_.musicVolume : settings_.effectsVolume) = std::round(volume * 100) / 100;
    build();
    if (changed_) changed_();
}

void SettingsOverlay::copyShot() {
    const std::string& code = replay::lastShot();
    if (code.empty()) {
        copyNote_ = "No shot kept or watched yet";
    } else if (SDL_SetClipboardText(code.c_str()) != 0) {
        // SDL returns 0 on success, so any other result comes here.
        copyNote_ = "The clipboard cannot be reached";
    } else {
        copyNote_ = "Copied " + code;
    }
    build();
}

void SettingsOverlay::touch(engine::TouchPhase phase, engine::Vec2 p) {
    if (!up_) return;
    switch (phase) {
    case engine::TouchPhase::Began:
        held_ = controlAt(p);
        if (held_ == Control::Music || held_ == Control::Effects) slide(held_, p.x);
        // Comes after slide(), whose build() clears the panel and makes new buttons.
        panel_.press(p);
        break;
    case engine::TouchPhase::Moved:
        // Follows the slider that was pressed, not what is now under the pointer, so a drag may
        // leave the track's row.
        if (held_ == Control::Music || held_ == Control::Effects) slide(held_, p.x);
        break;
    case engine::TouchPhase::Ended: {
        const Control released = controlAt(p);
        panel_.releaseButtons();
        // A press and release both on bare card match here too, as None, and fit no branch below.
        if (released == held_) {
            if (held_ == Control::Fullscreen || held_ == Control::PauseOnFocusLoss) {
                bool& flag = held_ == Control::Fullscreen ? settings_.fullscreen : settings_.pauseOnFocusLoss;
                flag = !flag;
                build();
                if (changed_) changed_();
            } else if (held_ == Control::About) {
                about_ = true;
                build();
            } else if (held_ == Control::CopyShot) {
                copyShot();
            } else if (held_ == Control::Close) {
                backPressed();
            }
        }
        held_ = Control::None;
        break;
    }
    case engine::TouchPhase::Cancelled:
        panel_.releaseButtons();
        // Drops the press without flipping a switch, but a volume already dragged keeps its new
        // value.
        held_ = Control::None;
        break;
    }
}

bool SettingsOverlay::backPressed() {
    if (!up_) return false;
    if (about_) {
        about_ = false;
        build();
    } else {
        close();
    }
    return true;
}

bool SettingsOverlay::keyPressed(int key) {
    if (key != SDLK_F1) return false;
    if (up_) {
        // Closes from the About card as well, where backPressed() would first return to the
        // settings.
        close();
    } else {
        open();
    }
    return true;
}

void SettingsOverlay::draw(engine::Renderer& renderer, engine::Size window) {
    if (up_) panel_.draw(renderer, window);
}

}  // namespace desktop
