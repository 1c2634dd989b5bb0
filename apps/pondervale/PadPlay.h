// The game played without a pointer: arrow keys (or a gamepad's stick and d-pad) and one action
// button (Space or Enter, a gamepad's A), the same on the desktop and in the browser. Everything
// goes in through the game's own touch path, so the rules stay those of the finger:
//   - in a stage, with the ball waiting: Left/Right slide the ball (the select marker follows),
//     the action button fixes its place;
//   - aiming: the first key brings up the arrow and the gauge; Left/Right turn the arrow, Up/Down
//     turn it finely (Up aims higher, Down lower); holding the action button charges (the arrow and
//     gauge grow as a drag would make them) and letting go launches; the stick aims directly;
//   - in menus and popups: a focus ring on one button of the top-most menu group (the open
//     popup's, else the scene's); the arrows move it to the nearest button that way, the action
//     button presses it (the pressed picture shows while held). In a stage with no popup open the
//     keys wait for the next shot (the back key pauses, as ever).
// The ring shows once a key or the pad was used, and hides when the pointer is.
// Required for: engine (director, menus, renderer), game/play (the stage's probe).
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/menu/MenuItem.h"

#include <array>

namespace engine {
class Renderer;
}  // namespace engine
class GameScene_Stage;

namespace desktop {

class PadPlay {
public:
    enum class Button { Left, Right, Up, Down, Action };

    // How the held keys move things: a press moves a step at once; held, after a moment, at a rate.
    static constexpr float kSlideStep = 2.0f;        // window units
    static constexpr float kSlideRate = 150.0f;      // window units a second
    static constexpr float kTurnStep = 1.0f;         // degrees (Left/Right)
    static constexpr float kTurnRate = 45.0f;        // degrees a second
    static constexpr float kFineTurnStep = 0.25f;    // degrees (Up/Down)
    static constexpr float kFineTurnRate = 8.0f;     // degrees a second
    static constexpr float kRepeatAfter = 0.25f;     // seconds
    static constexpr float kChargeSeconds = 1.0f;    // from the arrow at its drawn length to full
    static constexpr float kLargestAim = 88.0f;      // degrees either side of straight up

    void press(Button button);
    void release(Button button);
    // The stick, each axis -1 to 1, y up; near the middle counts as let go.
    void setStick(float x, float y);
    // The pointer was used: the ring hides until the next key.
    void pointerUsed() { ringShown_ = false; }
    // The game let go of every touch (it went to the background): so does the pad, and what is
    // held counts as let go.
    void touchesCancelled();

    // Runs before each frame of the game: turns what is held into touches.
    void update(float dt);
    // The focus ring, over the game's frame, in window units.
    void draw(engine::Renderer& renderer, engine::Size window) const;

    // The button the ring is on (null when there is none), and where the aim stands.
    const engine::MenuItem* focused() const;
    bool ringShown() const { return ringShown_ && focused(); }
    float aimDegrees() const { return aim_; }

private:
    enum class Mode { Menus, Waiting, Placing, Aiming };
    Mode currentMode() const;
    void step(Button button, float amount);
    void moveFocus(Button button);
    void holdFingerOnBall();
    void beginShotTouch();
    void moveShotFinger();
    void endShotTouch();
    // Where the shot's finger is: beside the ball while sliding, else along the aim, as far out as
    // the charge.
    engine::Vec2 fingerPoint(const GameScene_Stage& stage) const;
    // The ring back on a button of the top-most menu group when its button has gone.
    void keepRingOnAButton();
    void pressFocused();
    void releaseFocused();

    std::array<bool, 5> held_{};
    std::array<float, 5> heldFor_{};
    engine::Vec2 stick_;
    Mode mode_ = Mode::Menus;

    // The shot's own finger: down from the first key of a placing or an aim until the release.
    bool fingerDown_ = false;
    float fingerX_ = 0;   // placing: where the ball is slid to
    float aim_ = 0;       // aiming: degrees clockwise from straight up
    bool aimLeft_ = false;  // the side Down lowers the arrow to when it points straight up
    bool charging_ = false;
    float charge_ = 0;    // 0 to 1

    // The ring: the button it is on, and one held down by the action button.
    engine::RefPtr<engine::MenuItem> focus_;
    engine::RefPtr<engine::MenuItem> pressing_;
    engine::Vec2 pressedAt_;
    bool ringShown_ = false;
};

}  // namespace desktop
