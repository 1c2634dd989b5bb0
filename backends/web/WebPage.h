// The page's events, as the game's backend sees them: the canvas's pointer (a finger or the
// mouse) as the one touch, Escape, a gamepad's B and the browser's back gesture as the back key,
// the play keys (arrows, A/D/W/S, Space, Enter) and the gamepads' d-pad, A and left stick (the
// Gamepad API, polled every frame), the page hidden or shown as the app leaving or returning to
// the front. Every button takes touches at least 48 CSS pixels across (engine::Menu's minimum hit
// side), whatever its picture's size.
// Required for: engine/input/Touch.h; the page side in backends/web/web_platform.js.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/input/Touch.h"

namespace web {

class PageListener {
public:
    virtual ~PageListener() = default;
    // Window units, origin bottom-left.
    virtual void touch(engine::TouchPhase phase, engine::Vec2 windowPoint) = 0;
    virtual void backPressed() = 0;
    virtual void visibilityChanged(bool hidden) = 0;
    // A play key or a gamepad's button went down or up; the left stick moved (-1 to 1, y up).
    enum class PadButton { Left, Right, Up, Down, Action };
    virtual void padButton(PadButton button, bool down) = 0;
    virtual void padStick(float x, float y) = 0;
};

// Starts delivering the page's events to `listener` (which outlives the page), mapped onto a
// window of `windowUnits`.
void listenToPage(PageListener* listener, engine::Size windowUnits);

// The page's address asks for every log line ("?log=debug"); otherwise the console gets only
// warnings and errors.
bool pageAsksForDebugLog();

// Tells the page the game has ended (the host's "Exit"): it offers to start again.
void showGameEnded();

}  // namespace web
