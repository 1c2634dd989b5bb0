#include "backends/sdl/SdlFrameLoop.h"

#include "engine/director/Director.h"
#include "engine/director/FrameDriver.h"
#include "engine/input/KeyCode.h"

#include <algorithm>

namespace sdl {

namespace {
// How far into a frame textures of pictures decoded ahead may still be made.
constexpr double kUploadUntilSeconds = 0.010;
// The pixels of pictures decoded ahead copied into textures after every frame, however long it
// took, and the band copied at a time after that while the frame is still short: a full-window
// picture at the largest scale goes up over four frames, a millisecond or two each.
constexpr std::size_t kUploadBytesEachFrame = std::size_t{2} << 20;

bool isBackKey(SDL_Keycode key) { return key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK; }

// The mouse reports window points; drawing happens in output pixels (more of them on a
// high-density screen).
SDL_FPoint mouseToPixels(SDL_Window* window, engine::Size output, int x, int y) {
    int w = 1, h = 1;
    SDL_GetWindowSize(window, &w, &h);
    return {static_cast<float>(x) * output.width / static_cast<float>(std::max(w, 1)),
            static_cast<float>(y) * output.height / static_cast<float>(std::max(h, 1))};
}
}  // namespace

SdlFrameLoop::SdlFrameLoop(SdlWindow& window, SdlRenderer& renderer, engine::Application& app)
    : window_(window), renderer_(renderer), app_(app) {}

Overlay* SdlFrameLoop::overlayUp() const {
    for (Overlay* overlay : overlays_) {
        if (overlay->isUp()) return overlay;
    }
    return nullptr;
}

void SdlFrameLoop::touch(engine::TouchPhase phase, SDL_FPoint pixel) {
    const engine::Size output = window_.outputPixels();
    const Viewport viewport = Viewport::fit(renderer_.windowUnits(), output.width, output.height);
    const engine::Vec2 p = viewport.toUnitsClamped(pixel);
    if (phase == engine::TouchPhase::Began) {
        if (touchActive_) return;  // one touch at a time
        if (!viewport.toUnits(pixel)) return;  // on a bar
        touchActive_ = true;
        touchOwner_ = overlayUp();
    } else if (!touchActive_) {
        return;
    }
    if (touchOwner_) {
        touchOwner_->touch(phase, p);
    } else {
        engine::Director::getInstance().queueTouch(phase, p);
    }
    if (phase == engine::TouchPhase::Ended || phase == engine::TouchPhase::Cancelled) touchActive_ = false;
}

void SdlFrameLoop::setPauseOnFocusLoss(bool pause) {
    pauseOnFocusLoss_ = pause;
    updateBackground();
}

void SdlFrameLoop::updateBackground() {
    // A hidden window goes to the background too, but only the player's own leaving (minimising,
    // another window) is held for the player to come back: making the renderer hides the window a
    // moment as it starts.
    const bool leftByPlayer = minimised_ || (pauseOnFocusLoss_ && unfocused_);
    const bool away = hidden_ || leftByPlayer;
    if (away && inBackground_ && leftByPlayer && pauseCard_ && !held_) {
        held_ = true;
        goOnArmed_ = false;
        drawHeld();
    }
    if (away == inBackground_) {
        if (!away && held_) drawHeld();  // back on show, still waiting for the player
        return;
    }
    if (!away && held_) {
        drawHeld();
        return;
    }
    inBackground_ = away;
    if (away) {
        // A touch in progress ends here without effect (the game cancels its own as it leaves);
        // the rest of it, the release perhaps over another window, goes nowhere.
        if (touchActive_ && touchOwner_) touchOwner_->touch(engine::TouchPhase::Cancelled, {0, 0});
        touchActive_ = false;
        for (Overlay* overlay : overlays_) overlay->touchesCancelled();
        app_.applicationDidEnterBackground();
        if (audio_) audio_->pauseAll();
        if (pauseCard_ && leftByPlayer) {
            held_ = true;
            goOnArmed_ = false;
            drawHeld();
        }
    } else {
        app_.applicationWillEnterForeground();
        if (audio_) audio_->resumeAll();
    }
}

void SdlFrameLoop::goOn() {
    if (hidden_ || minimised_ || (pauseOnFocusLoss_ && unfocused_)) return;  // gone away again meanwhile
    held_ = false;
    inBackground_ = false;
    app_.applicationWillEnterForeground();
    if (audio_) audio_->resumeAll();
}

void SdlFrameLoop::drawHeld() {
    engine::Director& director = engine::Director::getInstance();
    // The director is paused: a frame of no time redraws the game as it stands.
    director.mainLoop(0.0f);
    for (auto it = overlays_.rbegin(); it != overlays_.rend(); ++it) (*it)->draw(renderer_, director.getWinSize());
    if (pauseCard_) pauseCard_(renderer_, director.getWinSize());
    renderer_.endFrame();
    SDL_RenderPresent(window_.renderer());
}

bool SdlFrameLoop::heldInput(const SDL_Event& event) {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_FINGERDOWN:
    case SDL_KEYDOWN:
    case SDL_CONTROLLERBUTTONDOWN:
        goOnArmed_ = true;
        return false;
    case SDL_MOUSEBUTTONUP:
    case SDL_FINGERUP:
    case SDL_KEYUP:
    case SDL_CONTROLLERBUTTONUP:
        // A release with no press on the card (the Alt of Alt+Tab back) is not an answer.
        if (goOnArmed_) goOn();
        return false;
    case SDL_MOUSEMOTION:
    case SDL_FINGERMOTION:
        return false;
    default:
        return true;
    }
}

void SdlFrameLoop::windowSizeChanged() {
    if (!windowResized_ || window_.isFullscreen()) return;
    int w = 0, h = 0;
    window_.windowedSize(&w, &h);
    windowResized_(w, h, window_.isMaximised());
}

void SdlFrameLoop::backPressed() {
    Overlay* up = overlayUp();
    if (!up || !up->backPressed()) engine::Director::getInstance().queueKeyReleased(engine::KeyCode::Back);
}

bool SdlFrameLoop::handleEvents() {
    bool open = true;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (!handle(event)) open = false;
    }
    return open;
}

bool SdlFrameLoop::handle(const SDL_Event& event) {
    engine::Director& director = engine::Director::getInstance();
    const engine::Size output = window_.outputPixels();
    if (held_ && event.type != SDL_QUIT && !heldInput(event)) return true;
    switch (event.type) {
    case SDL_QUIT:
        return false;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (inputHook_) inputHook_(event);
        // Touches arrive as finger events too; their mouse copies are left out.
        if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
            touch(event.type == SDL_MOUSEBUTTONDOWN ? engine::TouchPhase::Began : engine::TouchPhase::Ended,
                  mouseToPixels(window_.window(), output, event.button.x, event.button.y));
        }
        break;
    case SDL_MOUSEMOTION:
        if ((event.motion.state & SDL_BUTTON_LMASK) && event.motion.which != SDL_TOUCH_MOUSEID)
            touch(engine::TouchPhase::Moved, mouseToPixels(window_.window(), output, event.motion.x, event.motion.y));
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        const engine::TouchPhase phase = event.type == SDL_FINGERDOWN   ? engine::TouchPhase::Began
                                         : event.type == SDL_FINGERUP ? engine::TouchPhase::Ended
                                                                      : engine::TouchPhase::Moved;
        touch(phase, {event.tfinger.x * output.width, event.tfinger.y * output.height});
        break;
    }
    case SDL_KEYDOWN:
        if (event.key.repeat) break;
        if (event.key.keysym.sym == SDLK_F11) {
            window_.setFullscreen(!window_.isFullscreen());
            if (fullscreenChanged_) fullscreenChanged_(window_.isFullscreen());
            break;
        }
        for (Overlay* overlay : overlays_) {
            if (overlay->keyPressed(event.key.keysym.sym)) return true;
        }
        if (inputHook_ && !overlayUp()) inputHook_(event);
        break;
    case SDL_KEYUP:
        if (isBackKey(event.key.keysym.sym)) {
            backPressed();
        } else if (inputHook_ && !overlayUp()) {
            inputHook_(event);
        }
        break;
    case SDL_CONTROLLERBUTTONUP:
        if (event.cbutton.button == SDL_CONTROLLER_BUTTON_B) {
            backPressed();
            break;
        }
        [[fallthrough]];
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERAXISMOTION:
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
        if (inputHook_) inputHook_(event);
        break;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_SHOWN:
            hidden_ = event.window.event == SDL_WINDOWEVENT_HIDDEN;
            updateBackground();
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            minimised_ = true;
            updateBackground();
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            minimised_ = false;
            updateBackground();
            windowSizeChanged();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            unfocused_ = true;
            updateBackground();
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            unfocused_ = false;
            updateBackground();
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            if (director.getView()) director.getView()->setFrameSize(output);
            windowSizeChanged();
            if (held_) drawHeld();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            if (held_) drawHeld();
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
    return true;
}

void SdlFrameLoop::drawFrame(engine::FrameDriver& driver, double elapsed) {
    const Uint64 start = SDL_GetPerformanceCounter();
    engine::Director& director = engine::Director::getInstance();
    // The overlays are no part of the game: they follow the clock (a long stall counted short).
    for (Overlay* overlay : overlays_) overlay->update(static_cast<float>(std::clamp(elapsed, 0.0, 0.1)));
    const engine::Scene* sceneBefore = director.getRunningScene();
    driver.runDisplayFrame(elapsed, beforeGameFrame_);
    // Bottom-most first, so the top one is drawn last.
    for (auto it = overlays_.rbegin(); it != overlays_.rend(); ++it) (*it)->draw(renderer_, director.getWinSize());
    renderer_.endFrame();
    SDL_RenderPresent(window_.renderer());
    if (sceneChanged_ && director.getRunningScene() != sceneBefore) sceneChanged_(!director.isInTransition());
    if (frameShown_) frameShown_();
    // Pictures decoded ahead become textures now, not in the frame that first shows them: a band
    // after every frame, so they keep going up (and the prefetch, which waits while too much is
    // ready, keeps decoding) even when every frame is slow, then more while this one is short.
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const Uint64 uploadsUntil = start + static_cast<Uint64>(kUploadUntilSeconds * frequency);
    renderer_.uploadPrepared(kUploadBytesEachFrame);
    while (SDL_GetPerformanceCounter() < uploadsUntil && renderer_.uploadPrepared(kUploadBytesEachFrame)) {
    }
    const Uint64 end = SDL_GetPerformanceCounter();
    if (times_.frames++ == 0) {
        times_.firstShown = end;
        times_.firstFrameUploads = renderer_.uploads().size();
    } else if (const double took = static_cast<double>(end - start) / frequency; took > times_.longestSeconds) {
        times_.longestSeconds = took;
        times_.longestAtSeconds = static_cast<double>(end - times_.firstShown) / frequency;
    }
}

void SdlFrameLoop::run() {
    engine::Director& director = engine::Director::getInstance();
    engine::FrameDriver driver(director.getAnimationInterval());
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    const Uint64 began = SDL_GetPerformanceCounter();
    Uint64 last = began;
    bool running = true;
    while (running && !director.isEndRequested()) {
        if (timeLimit_ > 0 && static_cast<double>(SDL_GetPerformanceCounter() - began) / ticksPerSecond > timeLimit_) break;
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (!handle(event)) running = false;
        }
        const double frameSeconds = std::max(director.getAnimationInterval(), 1.0 / 240.0);
        const Uint64 now = SDL_GetPerformanceCounter();
        const double elapsed = static_cast<double>(now - last) / ticksPerSecond;
        if (elapsed < frameSeconds) {
            // Vsync paces most displays; this keeps a faster one (or none) at the director's rate.
            SDL_Delay(static_cast<Uint32>((frameSeconds - elapsed) * 1000.0));
            continue;
        }
        last = now;
        if (!director.isAnimating()) continue;
        // Game frames of exactly the interval however the display is paced; the driver drops
        // what a long stall (a dragged window) would have to catch up.
        drawFrame(driver, elapsed);
    }
}

}  // namespace sdl
