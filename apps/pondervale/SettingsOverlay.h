// The desktop's settings panel (F1): music and effects volume sliders, fullscreen and pause on
// focus loss switches, drawn with the game's cards, buttons and fonts and worked with the mouse.
// Escape (the back key) or F1 closes it without reaching the game; the game waits while it is
// open. Every change is handed on at once (applied and saved by the player). Its ABOUT button
// turns it to the About card (AboutCard), which Escape or its close button turns back. Its copy
// line puts the last kept or watched shot's code on the clipboard.
#pragma once

#include "apps/pondervale/OverlayPanel.h"
#include "apps/pondervale/Settings.h"
#include "backends/sdl/Overlay.h"

#include <functional>
#include <string>

namespace desktop {

class SettingsOverlay : public sdl::Overlay {
public:
    // `settings` is the player's own copy: the panel shows it and changes it.
    SettingsOverlay(Settings& settings, std::function<void()> changed);

    void open();
    void close();
    // Shows the settings again after they changed elsewhere (F11).
    void refresh();
    bool isUp() const override { return up_; }
    void update(float) override {}
    void touch(engine::TouchPhase phase, engine::Vec2 windowPoint) override;
    bool backPressed() override;
    bool keyPressed(int sdlKey) override;
    void draw(engine::Renderer& renderer, engine::Size window) override;

    // Where the controls are, in window units (for a player's pointer and the tests).
    enum class Control { None, Music, Effects, Fullscreen, PauseOnFocusLoss, About, Close, CopyShot };
    bool showsAbout() const { return about_; }
    // What the copy line says after its last click (empty until then).
    const std::string& copyNote() const { return copyNote_; }
    engine::Vec2 centreOf(Control control) const;
    // The slider's point for a volume from 0 to 1.
    engine::Vec2 sliderPoint(Control slider, float volume) const;

private:
    void build();
    Control controlAt(engine::Vec2 point) const;
    void slide(Control slider, float x);
    void copyShot();

    Settings& settings_;
    std::function<void()> changed_;
    bool up_ = false;
    bool pausedTheGame_ = false;
    bool about_ = false;
    // What the copy line says after a click (the line itself before).
    std::string copyNote_;
    Control held_ = Control::None;
    OverlayPanel panel_;
};

}  // namespace desktop
