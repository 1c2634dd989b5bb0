/*
 * Runs the game in an SDL window, from setting up the services to tearing them down. Each pass of
 * the loop first hands waiting events to the game or the overlay, then, once a sixtieth of a
 * second has passed, steps both, draws the overlay over the game and presents the picture. Touches
 * go through TouchRouter, which decides at the start of a touch who owns it. The services are
 * local objects that the engine holds by pointer, so they are installed before launch and removed
 * before they are destroyed.
 */
#include "apps/pondervale/DesktopPlayer.h"

#include "apps/pondervale/DesktopHost.h"
#include "apps/pondervale/DesktopOverlay.h"
#include "backends/sdl/SdlAudioPlayer.h"
#include "backends/sdl/SdlRenderer.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/Platform.h"
#include "game/app/GameApp.h"
#include "game/bridge/AppActivityNatives.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

namespace desktop {

namespace {
constexpr int kDesignWidth = 288;
constexpr int kDesignHeight = 512;
constexpr double kFrameSeconds = 1.0 / 60.0;

// The largest 288 × 512 window that leaves some room on the screen.
void initialWindowSize(float scale, int* width, int* height) {
    // A scale from the options is taken as it is, without fitting it to the screen.
    if (scale > 0) {
        *width = static_cast<int>(kDesignWidth * scale);
        *height = static_cast<int>(kDesignHeight * scale);
        return;
    }
    // These values remain if SDL cannot report the display, so a size can still be worked out.
    SDL_Rect usable{0, 0, 1280, 800};
    SDL_GetDisplayUsableBounds(0, &usable);
    // Height is tried first: 800 usable gives 720, and a width of 405. On a screen only 400 wide
    // that exceeds the limit of 360, so the width becomes 360 and the height 640.
    int h = usable.h * 9 / 10;
    int w = h * kDesignWidth / kDesignHeight;
    if (w > usable.w * 9 / 10) {
        w = usable.w * 9 / 10;
        h = w * kDesignHeight / kDesignWidth;
    }
    *width = std::max(w, kDesignWidth / 2);
    *height = std::max(h, kDesignHeight / 2);
}

// Where a pointer in window coordinates lands in the game's 288 × 512 units (origin bottom-left).
engine::Vec2 toWindowUnits(SDL_Window* window, int x, int y) {
    int w = 1, h = 1;
    // Mouse events use window coordinates, which can differ from the output's pixels on a
    // high-density display, so the window size is the right divisor here.
    SDL_GetWindowSize(window, &w, &h);
    // Each axis is scaled by itself because the picture is stretched, and y is turned over. In a
    // 576 × 1024 window the point (288, 256) becomes (144, 384).
    return {static_cast<float>(x) * kDesignWidth / static_cast<float>(w),
            (1.0f - static_cast<float>(y) / static_cast<float>(h)) * kDesignHeight};
}

// SDL gives finger positions as fractions of the window from the top left, so no window size is
// needed: (0.5, 0.25) becomes (144, 384).
engine::Vec2 fingerToWindowUnits(float nx, float ny) { return {nx * kDesignWidth, (1.0f - ny) * kDesignHeight}; }

bool isBackKey(SDL_Keycode key) { return key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK; }

// Routes the one touch: to the overlay while it is up, to the game otherwise. A touch that began
// in the game stays with the game until it ends.
class TouchRouter {
public:
    TouchRouter(DesktopOverlay& overlay) : overlay_(overlay) {}

    void began(engine::Vec2 p) {
        if (active_) return;  // one touch at a time
        active_ = true;
        // The owner is fixed here for the whole touch. If an overlay opens during a game touch,
        // the game still gets the end of it; if an overlay goes away during its own touch, the
        // release does not reach the game.
        toGame_ = !overlay_.isUp();
        if (toGame_) engine::Director::getInstance().queueTouch(engine::TouchPhase::Began, p);
    }
    void moved(engine::Vec2 p) {
        if (active_ && toGame_) engine::Director::getInstance().queueTouch(engine::TouchPhase::Moved, p);
    }
    void ended(engine::Vec2 p) {
        // A release without an accepted start is dropped, so the game does not see an end without
        // a beginning.
        if (!active_) return;
        active_ = false;
        if (toGame_) {
            engine::Director::getInstance().queueTouch(engine::TouchPhase::Ended, p);
        } else {
            overlay_.touchEnded(p);
        }
    }

private:
    DesktopOverlay& overlay_;
    bool active_ = false;
    bool toGame_ = true;
};
struct WindowState {
    bool inBackground = false;
    bool fullscreen = false;
};

// Measured in output pixels, not window units, because the window allows high density; the view
// needs the real drawing size.
engine::Size outputSize(SDL_Renderer* renderer) {
    int w = 1, h = 1;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

// One window event to the game (or the overlay); false when the window is being closed.
bool handleEvent(const SDL_Event& event, SDL_Window* window, SDL_Renderer* renderer, GameApp& app,
                 DesktopOverlay& overlay, TouchRouter& touches, WindowState& state) {
    engine::Director& director = engine::Director::getInstance();
    switch (event.type) {
    case SDL_QUIT:
        return false;
    case SDL_MOUSEBUTTONDOWN:
        // SDL also sends mouse events made from touches. Those are skipped here and in the other
        // mouse cases, since the finger events already bring the same touch.
        if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID)
            touches.began(toWindowUnits(window, event.button.x, event.button.y));
        break;
    case SDL_MOUSEMOTION:
        if ((event.motion.state & SDL_BUTTON_LMASK) && event.motion.which != SDL_TOUCH_MOUSEID)
            touches.moved(toWindowUnits(window, event.motion.x, event.motion.y));
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID)
            touches.ended(toWindowUnits(window, event.button.x, event.button.y));
        break;
    case SDL_FINGERDOWN:
        touches.began(fingerToWindowUnits(event.tfinger.x, event.tfinger.y));
        break;
    case SDL_FINGERMOTION:
        touches.moved(fingerToWindowUnits(event.tfinger.x, event.tfinger.y));
        break;
    case SDL_FINGERUP:
        touches.ended(fingerToWindowUnits(event.tfinger.x, event.tfinger.y));
        break;
    case SDL_KEYDOWN:
        // Key repeat is ignored, or holding F11 down would switch back and forth.
        if (event.key.keysym.sym == SDLK_F11 && !event.key.repeat) {
            state.fullscreen = !state.fullscreen;
            SDL_SetWindowFullscreen(window, state.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        }
        break;
    case SDL_KEYUP:
        // backPressed closes an open overlay and uses up the key, so the game hears of it only
        // when no overlay was up. Acting on release gives one back step per press, without
        // repeats.
        if (isBackKey(event.key.keysym.sym) && !overlay.backPressed()) director.queueKeyReleased(engine::KeyCode::Back);
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_MINIMIZED || event.window.event == SDL_WINDOWEVENT_HIDDEN) {
            // Minimised and hidden can both arrive for one change, so the flag lets the game hear
            // of it once. It also keeps the first shown event at startup from being taken as a
            // return from the background.
            if (!state.inBackground) app.applicationDidEnterBackground();
            state.inBackground = true;
        } else if (event.window.event == SDL_WINDOWEVENT_RESTORED || event.window.event == SDL_WINDOWEVENT_SHOWN) {
            if (state.inBackground) app.applicationWillEnterForeground();
            state.inBackground = false;
        } else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            director.getView()->setFrameSize(outputSize(renderer));
        }
        break;
    default:
        break;
    }
    return true;
}
}  // namespace

int runWindowed(const PlayerOptions& options) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "pondervale: no display (%s); render offscreen with --screenshot FILE --after SECONDS\n",
                     SDL_GetError());
        return 1;
    }
    int width = 0, height = 0;
    initialWindowSize(options.scale, &width, &height);
    SDL_Window* window = SDL_CreateWindow("pondervale", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        std::fprintf(stderr, "pondervale: cannot open a window: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    // Falls back to software drawing when no accelerated renderer with vsync can be made. Each
    // failure here frees just what has been created so far.
    SDL_Renderer* sdlRenderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!sdlRenderer) sdlRenderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!sdlRenderer) {
        std::fprintf(stderr, "pondervale: cannot draw into the window: %s\n", SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_Quit();
        return 1;
    }

    int result = 0;
    {
        // The inner block makes the wrapper and the services go away before the SDL renderer and
        // window they depend on are destroyed below.
        sdl::SdlRenderer renderer(sdlRenderer, engine::Size(kDesignWidth, kDesignHeight));
        sdl::SdlAudioPlayer audio;
        engine::SystemLocalClock clock;
        // The callbacks lead into the game's native entry points, in the order adWatched,
        // appInstalled, offerDeclined. They run inside the loop's own calls to the overlay, so on
        // the same thread as the game.
        DesktopOverlay overlay({
            [] { Java_com_tq4_zenlark_AppActivity_CallFunction(nullptr, nullptr); },
            [](int balls) { Java_com_tq4_zenlark_AppActivity_CallApp(nullptr, nullptr, balls); },
            [] { Java_com_tq4_zenlark_AppActivity_CallEmpty(nullptr, nullptr); },
        });
        DesktopHost host(options.storeFolder, overlay);
        // The services must be in place before the game launches, since launching may already use
        // them.
        engine::Platform::installAudioPlayer(&audio);
        engine::Platform::installHostMethods(&host);
        engine::Platform::installLocalClock(&clock);

        engine::Director& director = engine::Director::getInstance();
        // The view exists before the game launches, so the game sets up this one.
        director.setView(engine::View::create("pondervale", outputSize(sdlRenderer)));
        director.setRenderer(&renderer);

        GameApp app;
        app.initGLContextAttrs();
        app.applicationDidFinishLaunching();

        TouchRouter touches(overlay);
        WindowState state;
        Uint64 last = SDL_GetPerformanceCounter();
        const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
        bool running = true;
        while (running && !director.isEndRequested()) {
            SDL_Event event;
            while (SDL_PollEvent(&event)) {
                // The queue is still emptied after a close request; the loop ends at its next
                // check, after at most one more frame.
                if (!handleEvent(event, window, sdlRenderer, app, overlay, touches, state)) running = false;
            }

            const Uint64 now = SDL_GetPerformanceCounter();
            const double elapsed = static_cast<double>(now - last) / ticksPerSecond;
            // The pass ends without moving the last time forward, so the waiting adds up. At 10 ms
            // about 6.7 remain, the sleep is cut to 6 whole milliseconds, and events are polled
            // again before the next check.
            if (elapsed < kFrameSeconds) {
                // Vsync paces most displays; this keeps a faster one (or none) at 60.
                SDL_Delay(static_cast<Uint32>((kFrameSeconds - elapsed) * 1000.0));
                continue;
            }
            // Moved forward even while the director is not animating, so the pause is not counted
            // as one long step afterwards. The overlay's countdown stands still in that time too.
            last = now;
            if (!director.isAnimating()) continue;
            // A long stall (a dragged window) must not fling the physics.
            const auto dt = static_cast<float>(std::min(elapsed, 0.1));
            // The overlay is updated before the game, so a reward paid out now is there for this
            // frame's step. It is drawn after the game so that it lies on top.
            overlay.update(dt);
            director.mainLoop(dt);
            overlay.draw(renderer, director.getWinSize());
            renderer.endFrame();
            SDL_RenderPresent(sdlRenderer);
        }
        // The director lets go of its state while the application, view services and renderer
        // still exist; the platform pointers are cleared next, before their objects end.
        director.reset();
        engine::Platform::installAudioPlayer(nullptr);
        engine::Platform::installHostMethods(nullptr);
        engine::Platform::installLocalClock(nullptr);
    }
    SDL_DestroyRenderer(sdlRenderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return result;
}

}  // namespace desktop
