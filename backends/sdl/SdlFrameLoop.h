// The desktop's frame loop: SDL's events turned into the engine's input and the application's
// background and foreground, frames paced at the director's rate (the game's frames of exactly
// that interval through the frame driver, whatever the display does), the overlay drawn last.
// Required for: SDL2 (events, timers), SdlWindow, SdlRenderer, Overlay, engine/director.
//
// Input: the left mouse button and a touch screen are the one finger (one touch at a time; a
// touch stays with whoever took its start), mapped through the renderer's viewport: a touch that
// starts on a bar beside the picture touches nothing, one that leaves the picture is held at its
// edge. Escape, Backspace, the Android back key and a gamepad's B are the back key; F11 toggles
// fullscreen. Other keys (when no overlay is up), the gamepads' events and the mouse's presses go
// to the input hook as well (the desktop's play by keys and gamepad). Minimising or hiding the window, or (unless switched off)
// another window taking the focus, sends the application to the background as a phone's home
// key would, holds all sound and cancels a touch in progress. With a pause card set, the game's
// last frame stays on show, dimmed under the card, and the game goes on only when the player
// clicks or presses (and lets go of) a key in the window again; without one, coming back goes on.
#pragma once

#include "backends/sdl/Overlay.h"
#include "backends/sdl/SdlAudioPlayer.h"
#include "backends/sdl/SdlRenderer.h"
#include "backends/sdl/SdlWindow.h"
#include "engine/director/Application.h"
#include "engine/director/FrameDriver.h"

#include <SDL.h>

#include <functional>
#include <vector>

namespace sdl {

class SdlFrameLoop {
public:
    SdlFrameLoop(SdlWindow& window, SdlRenderer& renderer, engine::Application& app);

    // Overlays are asked top-most first; the loop does not own them.
    void addOverlay(Overlay* overlay) { overlays_.insert(overlays_.begin(), overlay); }
    // Called after the window went fullscreen or back (F11).
    void onFullscreenChanged(std::function<void(bool)> changed) { fullscreenChanged_ = std::move(changed); }
    // Called when the windowed (not fullscreen) window took a new size, in screen points, or was
    // maximised or restored.
    void onWindowResized(std::function<void(int, int, bool maximised)> resized) { windowResized_ = std::move(resized); }
    // The sound to hold while in the background (none: the sound is left alone).
    void setAudio(SdlAudioPlayer* audio) { audio_ = audio; }
    void setPauseOnFocusLoss(bool pause);
    // Draws the card shown while the game is held (over the overlays, in window units).
    using PauseCard = std::function<void(engine::Renderer&, engine::Size window)>;
    void setPauseCard(PauseCard card) { pauseCard_ = std::move(card); }
    // Whether the game is held, waiting for the player to go on.
    bool isHeld() const { return held_; }

    // Hears the keys the loop and the overlays leave, the gamepads' events and the mouse's presses.
    void setInputHook(std::function<void(const SDL_Event&)> hook) { inputHook_ = std::move(hook); }

    // Handles the events waiting (what every frame starts with); false when the window is being
    // closed. Tests drive the loop's input with it, frame by frame.
    bool handleEvents();

    // Runs frames until the window is closed or the game asks to end (or, with a limit set, that
    // many seconds have passed).
    void run();
    void setTimeLimit(double seconds) { timeLimit_ = seconds; }
    // Runs before each game frame (a scripted player queues its input for exactly that frame).
    void setBeforeGameFrame(std::function<void()> hook) { beforeGameFrame_ = std::move(hook); }
    // Called after a drawn frame in which the running scene changed: `completed` is false when a
    // fade began (the incoming scene is the fade's), true when a scene runs on its own again.
    void onSceneChange(std::function<void(bool completed)> changed) { sceneChanged_ = std::move(changed); }
    // Called after every drawn frame (after the scene change's call, if any).
    void onFrameShown(std::function<void()> shown) { frameShown_ = std::move(shown); }

    // What the frames cost, for the start-up benchmark: when the first one was shown (a
    // performance counter value) and the longest one after it.
    struct FrameTimes {
        Uint64 firstShown = 0;
        double longestSeconds = 0;
        double longestAtSeconds = 0;  // how long after the first one it came
        long frames = 0;
        std::size_t firstFrameUploads = 0;  // textures the first frame needed
    };
    const FrameTimes& frameTimes() const { return times_; }

private:
    // False when the window is being closed.
    bool handle(const SDL_Event& event);
    void touch(engine::TouchPhase phase, SDL_FPoint outputPixel);
    void backPressed();
    Overlay* overlayUp() const;
    // Goes to the background or comes back as the window's state now asks.
    void updateBackground();
    void windowSizeChanged();
    // Comes back from a hold (the player's click or key).
    void goOn();
    // Shows the held game's last frame with the card over it.
    void drawHeld();
    // False when the event was the player's answer to the card (or a half of it).
    bool heldInput(const SDL_Event& event);
    // One display frame: the game frames its elapsed time completes, one picture, the overlays.
    void drawFrame(engine::FrameDriver& driver, double elapsed);

    SdlWindow& window_;
    SdlRenderer& renderer_;
    engine::Application& app_;
    std::vector<Overlay*> overlays_;
    std::function<void(bool)> fullscreenChanged_;
    std::function<void(int, int, bool)> windowResized_;
    SdlAudioPlayer* audio_ = nullptr;
    std::function<void(const SDL_Event&)> inputHook_;
    bool pauseOnFocusLoss_ = true;
    bool hidden_ = false;
    bool minimised_ = false;
    bool unfocused_ = false;

    bool touchActive_ = false;
    Overlay* touchOwner_ = nullptr;  // null: the game has the touch
    bool inBackground_ = false;
    PauseCard pauseCard_;
    bool held_ = false;
    bool goOnArmed_ = false;  // a press seen on the card: its release goes on
    double timeLimit_ = 0;
    std::function<void()> beforeGameFrame_;
    std::function<void(bool)> sceneChanged_;
    std::function<void()> frameShown_;
    FrameTimes times_;
};

}  // namespace sdl
