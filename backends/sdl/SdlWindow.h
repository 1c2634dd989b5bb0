// The player's window: an SDL window and the renderer that draws into it.
// Required for: SDL2 (video), engine/base/Geometry.h, engine/resources (the icon's PNG).
//
// Opening fails with a reason rather than running blind: no display to connect to, or a video
// driver that shows nothing (SDL's "offscreen" and "dummy" drivers, which it may pick by itself
// when the display named in DISPLAY cannot be opened) unless the caller asked for it by name.
#pragma once

#include "engine/base/Geometry.h"

#include <SDL.h>

#include <memory>
#include <string>

namespace sdl {

struct WindowOptions {
    std::string title;
    int width = 0;   // in screen points, before any fullscreen
    int height = 0;
    int minWidth = 0;
    int minHeight = 0;
    bool fullscreen = false;
    std::string iconFile;  // a PNG for the title bar and the task switcher (none: the system's)
};

class SdlWindow {
public:
    // Starts SDL's video and opens the window; null with `*error` set when it cannot.
    static std::unique_ptr<SdlWindow> open(const WindowOptions& options, std::string* error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    // The drawable size in pixels (larger than the window's points on a high-density screen).
    engine::Size outputPixels() const;

    bool isFullscreen() const { return fullscreen_; }
    void setFullscreen(bool fullscreen);
    // The windowed size in points (what to remember for the next start).
    void windowedSize(int* width, int* height) const;

    // A window of `design`'s shape: `scale` times its size when scale > 0, otherwise the largest
    // that leaves a tenth of the screen's usable area free.
    static void fitToScreen(engine::Size design, float scale, int* width, int* height);

private:
    SdlWindow() = default;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool fullscreen_ = false;
};

}  // namespace sdl
