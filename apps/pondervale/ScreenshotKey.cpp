/*
 * Saves the game's part of the window as a PNG after F12 was pressed. The key only sets a flag;
 * the next draw ends the frame, reads the pixels back and then paints the notice, so the notice
 * about a picture is not in that picture. Success and failure both end in such a notice, which is
 * drawn until its seconds run out.
 */
#include "apps/pondervale/ScreenshotKey.h"

#include "backends/sdl/SurfacePng.h"
#include "backends/sdl/Viewport.h"
#include "engine/base/Log.h"
#include "engine/platform/Renderer.h"
#include "game/app/GameApp.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>

namespace desktop {

// The first line that gives an absolute path wins. With the home "/home/player", the value
// "$HOME/Shots" loses its 5 leading characters and becomes "/home/player/Shots"; a value still
// relative after that is passed over. A file that cannot be opened yields no lines, which leads to
// the fallback.
std::string picturesFolder(const std::string& userDirsFile, const std::string& home) {
    std::ifstream in(userDirsFile);
    const std::string key = "XDG_PICTURES_DIR=\"";
    for (std::string line; std::getline(in, line);) {
        if (!line.starts_with(key) || line.back() != '"') continue;
        std::string value = line.substr(key.size(), line.size() - key.size() - 1);
        if (value.starts_with("$HOME")) value = home + value.substr(5);
        // "$HOME/" alone means the pictures have no folder of their own: they go home.
        if (value.starts_with("/")) return value;
    }
    return home + "/Pictures";
}

// A variable set to nothing counts as unset, and without a HOME the current folder stands in for
// it.
std::string picturesFolder() {
    const char* home = std::getenv("HOME");
    const std::string homeFolder = home && *home ? home : ".";
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const std::string configFolder = config && *config ? config : homeFolder + "/.config";
    return picturesFolder(configFolder + "/user-dirs.dirs", homeFolder);
}

bool ScreenshotKey::keyPressed(int sdlKey) {
    if (sdlKey != SDLK_F12) return false;
    wanted_ = true;  // taken when the next frame is drawn
    return true;
}

void ScreenshotKey::save() {
    int outputW = 0, outputH = 0;
    SDL_GetRendererOutputSize(renderer_, &outputW, &outputH);
    // Only the rectangle the game is fitted into is read, so bars around it stay out of the
    // picture.
    const sdl::Viewport fit =
        sdl::Viewport::fit(GameApp::kDesignResolution, static_cast<float>(outputW), static_cast<float>(outputH));
    const SDL_Rect picture{static_cast<int>(fit.pixels.x), static_cast<int>(fit.pixels.y),
                           static_cast<int>(fit.pixels.w), static_cast<int>(fit.pixels.h)};
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H%M%S", std::localtime(&now));
    const std::string folder = picturesFolder();
    std::string path = folder + "/pondervale-" + stamp + ".png";
    // The stamp goes down to the second, so another picture within the same second gets "-2", then
    // "-3", instead of replacing the first.
    for (int n = 2; std::filesystem::exists(path); ++n) path = folder + "/pondervale-" + stamp + "-" + std::to_string(n) + ".png";

    std::error_code error;
    // This overload reports a failure through the error code instead of throwing, and a folder
    // that is already there is no error.
    std::filesystem::create_directories(folder, error);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, picture.w, picture.h, 32, SDL_PIXELFORMAT_RGBA32);
    std::string why;
    // The first step to fail gives the reason and the later ones are not tried; an empty reason
    // afterwards means the file was written.
    if (error) {
        why = error.message();
    } else if (!surface ||
               SDL_RenderReadPixels(renderer_, &picture, SDL_PIXELFORMAT_RGBA32, surface->pixels, surface->pitch) != 0) {
        why = SDL_GetError();
    } else if (!sdl::writePng(surface, path)) {
        why = "the file cannot be written";
    }
    if (surface) SDL_FreeSurface(surface);
    if (why.empty()) {
        const char* home = std::getenv("HOME");
        // The added slash keeps "/home/player2/a.png" from counting as under "/home/player".
        const bool underHome = home && *home && path.starts_with(std::string(home) + "/");
        notice_ = "screenshot saved: " + (underHome ? "~" + path.substr(std::string(home).size()) : path);
        engine::log("screenshot saved: %s", path.c_str());
    } else {
        notice_ = "no screenshot saved in " + folder + ": " + why;
        engine::log("SCREENSHOT: cannot save %s: %s", path.c_str(), why.c_str());
    }
    secondsLeft_ = kNoticeSeconds;
    panel_.clear();
    panel_.text(kPlainFont, notice_, {144, 12}, 9, {255, 255, 255}, 280);
}

void ScreenshotKey::draw(engine::Renderer& renderer, engine::Size window) {
    if (wanted_) {
        wanted_ = false;
        renderer.endFrame();  // the game's picture is all drawn before it is read
        save();
    }
    if (secondsLeft_ <= 0) return;
    renderer.fillRect({0, 0, window.width, 24}, engine::AffineTransform::identity(), {0x3b, 0x2a, 0x4a, 220}, 1.0f);
    panel_.draw(renderer, window, false);
}

}  // namespace desktop
