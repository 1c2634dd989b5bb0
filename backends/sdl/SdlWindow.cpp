/*
 * Opens and owns one desktop window with its renderer, and works out sizes before a window exists.
 * open() goes in a fixed order: start SDL's video, refuse a driver that shows nothing, clamp the
 * size, create the window, then the renderer, then apply the least size and the maximised or
 * fullscreen state. A failure returns null with its reason in `*error`, and the destructor
 * releases whatever a half-built window had. SDL counts subsystem starts, so a successful
 * startVideo() has to be paired with one SDL_QuitSubSystem().
 */
#include "backends/sdl/SdlWindow.h"

#include "engine/base/Log.h"
#include "engine/resources/TextureCache.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace sdl {

namespace {
// The frame a window manager adds (not known before the window is framed): room for a title bar
// and borders.
constexpr int kFrameWidth = 32;
constexpr int kFrameHeight = 64;

// Drivers that open nothing a person can see.
bool showsNothing(const char* driver) {
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

// Looks at the environment alone, so the hint that startVideo() sets does not count as the
// caller's wish.
bool askedFor(const char* driver) {
    const char* wanted = std::getenv("SDL_VIDEODRIVER");
    return wanted && driver && std::strcmp(wanted, driver) == 0;
}

// Starts SDL's video; with only one kind of display named, SDL need not try the other (and
// print its complaints about it).
const char* named(const char* variable) {
    const char* value = std::getenv(variable);
    // A variable set to nothing counts as unset.
    return value && *value ? value : nullptr;
}

bool startVideo() {
    const char* x11 = named("DISPLAY");
    const char* wayland = named("WAYLAND_DISPLAY");
    // True when exactly one of the two is set; with both or neither, SDL chooses. SDL_VIDEODRIVER
    // in the environment still wins over this hint.
    if ((x11 != nullptr) != (wayland != nullptr)) SDL_SetHint(SDL_HINT_VIDEODRIVER, x11 ? "x11" : "wayland");
    return SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
}

// A missing or broken icon leaves the system's own: one line says so.
void setIcon(SDL_Window* window, const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // Copying through rdbuf() leaves the state of `in` alone, so this tests whether the file
    // opened.
    if (!in) {
        engine::log("WINDOW: cannot open the icon '%s'", file.c_str());
        return;
    }
    engine::Picture icon = engine::decodePng(bytes.str(), file);
    if (icon.width == 0) return;
    // The surface borrows the pixels of `icon`, so it must be freed before `icon` goes;
    // SDL_SetWindowIcon() keeps its own copy.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon.rgba.data(), icon.width, icon.height, 32,
                                                              icon.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}

// Starts with a space so that it can be joined straight onto the error text, and is empty when no
// display is named.
std::string displayName() {
    if (const char* x11 = named("DISPLAY")) return std::string(" '") + x11 + "'";
    if (const char* wayland = named("WAYLAND_DISPLAY")) return std::string(" '") + wayland + "'";
    return "";
}
}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::open(const WindowOptions& options, std::string* error) {
    if (!startVideo()) {
        *error = "cannot open the display" + displayName() + " (" + SDL_GetError() + ")";
        return nullptr;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (showsNothing(driver) && !askedFor(driver)) {
        *error = "cannot open the display" + displayName() + " (SDL fell back to its '" + driver +
                 "' driver, which shows nothing)";
        // No SdlWindow exists yet to undo startVideo() in its destructor, so it is undone here.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    int width = options.width, height = options.height;
    SDL_Rect usable;
    // If the first display's bounds cannot be read, the requested size stands unclamped.
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        clampToScreen(usable, kFrameWidth, kFrameHeight, options.minWidth, options.minHeight, &width, &height);
    }
    // From here on an early return destroys `made`, which also stops SDL's video.
    std::unique_ptr<SdlWindow> made(new SdlWindow);
    made->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     std::max(width, 1), std::max(height, 1),
                                     SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!made->window_) {
        *error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    if (!options.iconFile.empty()) setIcon(made->window_, options.iconFile);
    made->renderer_ = SDL_CreateRenderer(made->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // The software renderer is the second choice, for machines where no accelerated one can be
    // made.
    if (!made->renderer_) made->renderer_ = SDL_CreateRenderer(made->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!made->renderer_) {
        *error = std::string("cannot draw into the window: ") + SDL_GetError();
        return nullptr;
    }
    // After the renderer: making one may make the window again, without the size hints.
    if (options.minWidth > 0 && options.minHeight > 0) {
        SDL_SetWindowMinimumSize(made->window_, options.minWidth, options.minHeight);
    }
    // Fullscreen wins when both are asked for.
    if (options.maximised && !options.fullscreen) SDL_MaximizeWindow(made->window_);
    if (options.fullscreen) made->setFullscreen(true);
    return made;
}

SdlWindow::~SdlWindow() {
    // The renderer draws into the window, so it goes first. Either is null after an open() that
    // failed halfway.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

engine::Size SdlWindow::outputPixels() const {
    int w = 1, h = 1;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlWindow::setFullscreen(bool fullscreen) {
    // The flag follows only a switch that succeeded, so isFullscreen() keeps the old answer after
    // a refusal.
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = fullscreen;
}

// The minimum is applied last, so it wins on a screen too small for it. A saved 1920 x 1200 on a
// usable 1366 x 728, with a frame of 32 x 64, becomes 1334 x 664.
void SdlWindow::clampToScreen(SDL_Rect usable, int frameWidth, int frameHeight, int minWidth, int minHeight,
                              int* width, int* height) {
    *width = std::max(std::min(*width, usable.w - frameWidth), std::max(minWidth, 1));
    *height = std::max(std::min(*height, usable.h - frameHeight), std::max(minHeight, 1));
}

void SdlWindow::windowedSize(int* width, int* height) const { SDL_GetWindowSize(window_, width, height); }

void SdlWindow::fitToScreen(engine::Size design, float scale, int* width, int* height) {
    if (scale > 0) {
        *width = static_cast<int>(design.width * scale);
        *height = static_cast<int>(design.height * scale);
        return;
    }
    // Stands in for the screen when video cannot start.
    SDL_Rect usable{0, 0, 1280, 800};
    if (startVideo()) {
        SDL_GetDisplayUsableBounds(0, &usable);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
    // Height is tried first: a 320 x 480 design on 1280 x 800 gives 720 high and 480 wide. If that
    // is too wide, width decides: 480 x 320 on 800 x 1280 gives 1728 wide, cut to 720, and so 480
    // high. Half the design size is the floor, even past the nine tenths.
    int h = usable.h * 9 / 10;
    int w = static_cast<int>(static_cast<float>(h) * design.width / design.height);
    if (w > usable.w * 9 / 10) {
        w = usable.w * 9 / 10;
        h = static_cast<int>(static_cast<float>(w) * design.height / design.width);
    }
    *width = std::max(w, static_cast<int>(design.width / 2));
    *height = std::max(h, static_cast<int>(design.height / 2));
}

}  // namespace sdl
