// The player's window: an SDL window and the renderer that draws into it.
// Required for: SDL2 (video), engine/base/Geometry.h, engine/resources (the icon's PNG).
//
// A size larger than the screen's usable area (a saved one, from a larger screen or a maximised
// window) is brought inside it, title bar and all, and the window centred there; a smaller one
// than the least size is brought up to it, and the window manager is told that least size.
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
    int minWidth = 0;  // the least the window manager may shrink it to
    int minHeight = 0;
    bool fullscreen = false;
    bool maximised = false;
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
    bool isMaximised() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_MAXIMIZED) != 0; }
    // The windowed size in points (what to remember for the next start).
    void windowedSize(int* width, int* height) const;

    // A window of `design`'s shape: `scale` times its size when scale > 0, otherwise the largest
    // that leaves a tenth of the screen's usable area free.
    static void fitToScreen(engine::Size design, float scale, int* width, int* height);
    // `width` x `height` brought within `usable` less the frame the window manager adds (and no
    // smaller than the minimum): the size a window may open at.
    static void clampToScreen(SDL_Rect usable, int frameWidth, int frameHeight, int minWidth, int minHeight, int* width,
                              int* height);

private:
    SdlWindow() = default;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool fullscreen_ = false;
};

}  // namespace sdl
