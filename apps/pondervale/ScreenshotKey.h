// F12: the game's picture as it stands (without the desktop's screens over it) saved as a PNG in
// the player's pictures folder (XDG_PICTURES_DIR of user-dirs.dirs, else ~/Pictures), with a
// one-line notice at the foot of the window saying where, or why not.
// Required for: SDL2 (reading the drawn pixels), backends/sdl (Overlay, Viewport, SurfacePng).
#pragma once

#include "apps/pondervale/OverlayPanel.h"
#include "backends/sdl/Overlay.h"

#include <SDL.h>

#include <string>

namespace desktop {

// The pictures folder: XDG_PICTURES_DIR from `userDirsFile` ("$HOME/..." or an absolute path),
// else `home` + "/Pictures".
std::string picturesFolder(const std::string& userDirsFile, const std::string& home);
// The same from the environment ($XDG_CONFIG_HOME/user-dirs.dirs, else ~/.config/user-dirs.dirs).
std::string picturesFolder();

class ScreenshotKey : public sdl::Overlay {
public:
    static constexpr float kNoticeSeconds = 4.0f;

    // Drawn first of the overlays, so the picture is the game's alone. The folder is looked up for
    // each picture (the player may have named another meanwhile).
    explicit ScreenshotKey(SDL_Renderer* renderer) : renderer_(renderer) {}

    bool isUp() const override { return false; }
    void update(float dt) override { secondsLeft_ -= dt; }
    void touch(engine::TouchPhase, engine::Vec2) override {}
    bool backPressed() override { return false; }
    bool keyPressed(int sdlKey) override;
    void draw(engine::Renderer& renderer, engine::Size window) override;

    // The last notice (empty before the first picture).
    const std::string& notice() const { return notice_; }

private:
    void save();

    SDL_Renderer* renderer_;
    bool wanted_ = false;
    std::string notice_;
    float secondsLeft_ = 0;
    OverlayPanel panel_;
};

}  // namespace desktop
