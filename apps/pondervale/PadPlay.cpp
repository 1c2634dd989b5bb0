#include "apps/pondervale/PadPlay.h"

#include "engine/director/Director.h"
#include "engine/director/Transition.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItem.h"
#include "engine/platform/Renderer.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/play/GameScene_Stage.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace desktop {

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kStickDeadZone = 0.3f;
// The aiming finger runs from the arrow at its drawn length (three arrow heights from the ball)
// to the arrow at its longest (nine), where the launch is long since at full strength.
constexpr float kShortDrag = 3.0f;
constexpr float kLongDrag = 9.0f;
// The arrow's own height before the stage has drawn it (the game's picture at 0.2).
constexpr float kArrowHeightGuess = 60.0f;

engine::Director& director() { return engine::Director::getInstance(); }

std::size_t index(PadPlay::Button button) { return static_cast<std::size_t>(button); }

// The stage being played, when the running scene is one (not a fade to or from it).
GameScene_Stage* runningStage() {
    engine::Scene* scene = director().getRunningScene();
    if (!scene || dynamic_cast<engine::Transition*>(scene)) return nullptr;
    for (engine::Node* child : scene->getChildren()) {
        if (auto* stage = dynamic_cast<GameScene_Stage*>(child)) return stage;
    }
    return nullptr;
}

engine::Vec2 centreOf(const engine::MenuItem* item) {
    const engine::Rect box = item->getHitBox();
    return {box.minX() + box.size.width / 2, box.minY() + box.size.height / 2};
}

// Every button a finger could press under `root`, in drawing order.
void collectButtons(engine::Node* root, std::vector<engine::MenuItem*>* out) {
    for (engine::Node* child : root->getChildren()) {
        if (!child->isVisible()) continue;
        if (auto* menu = dynamic_cast<engine::Menu*>(child)) {
            if (!menu->isEnabled()) continue;
            for (engine::Node* node : menu->getChildren()) {
                auto* item = dynamic_cast<engine::MenuItem*>(node);
                if (!item || !item->isVisible() || !item->isEnabled()) continue;
                // A page of buttons slid off the window is not there to press.
                const engine::Vec2 c = centreOf(item);
                const engine::Size window = director().getWinSize();
                if (c.x < 0 || c.y < 0 || c.x > window.width || c.y > window.height) continue;
                out->push_back(item);
            }
            continue;
        }
        collectButtons(child, out);
    }
}

// The last-drawn colour layer that holds buttons: a popup, which takes every touch over the scene.
engine::Node* topPopup(engine::Node* root) {
    engine::Node* found = nullptr;
    for (engine::Node* child : root->getChildren()) {
        if (!child->isVisible()) continue;
        if (engine::Node* inner = topPopup(child)) found = inner;
        if (dynamic_cast<engine::ColorLayer*>(child)) {
            std::vector<engine::MenuItem*> buttons;
            collectButtons(child, &buttons);
            if (!buttons.empty() && !found) found = child;
        }
    }
    return found;
}

// What the ring may stand on now: the open popup's buttons, else the scene's; a button that others
// sit on (a popup's card) is a backdrop, not a choice.
std::vector<engine::MenuItem*> reachableButtons() {
    std::vector<engine::MenuItem*> buttons;
    engine::Scene* scene = director().getRunningScene();
    if (!scene || dynamic_cast<engine::Transition*>(scene)) return buttons;
    engine::Node* popup = topPopup(scene);
    collectButtons(popup ? popup : scene, &buttons);
    std::vector<engine::MenuItem*> choices;
    for (engine::MenuItem* item : buttons) {
        const engine::Rect box = item->getHitBox();
        const bool backdrop = std::any_of(buttons.begin(), buttons.end(), [&](const engine::MenuItem* other) {
            return other != item && box.containsPoint(centreOf(other));
        });
        if (!backdrop) choices.push_back(item);
    }
    return choices;
}

// The button a newcomer's eye goes to: among the largest, the top-most, then the left-most.
engine::MenuItem* firstFocus(const std::vector<engine::MenuItem*>& buttons) {
    float largest = 0;
    for (const engine::MenuItem* item : buttons) {
        const engine::Rect box = item->getHitBox();
        largest = std::max(largest, box.size.width * box.size.height);
    }
    engine::MenuItem* best = nullptr;
    for (engine::MenuItem* item : buttons) {
        const engine::Rect box = item->getHitBox();
        if (box.size.width * box.size.height < 0.9f * largest) continue;
        const engine::Vec2 c = centreOf(item);
        if (!best || c.y > centreOf(best).y + 0.5f || (std::fabs(c.y - centreOf(best).y) <= 0.5f && c.x < centreOf(best).x)) {
            best = item;
        }
    }
    return best;
}

}  // namespace

PadPlay::Mode PadPlay::currentMode() const {
    GameScene_Stage* stage = runningStage();
    if (!stage || director().isPaused()) return Mode::Menus;
    if (stage->shown(StagePart::SmallPopup) || stage->shown(StagePart::SuccessPopup) ||
        stage->shown(StagePart::FailPopup))
        return Mode::Menus;
    const StageProbe p = stage->probe();
    // The ball dropping in or flying: the keys wait for the next shot (the back key still pauses).
    if (!p.ball_ready || p.shot_fired || !stage->ballPicture()) return Mode::Waiting;
    return p.position_chosen ? Mode::Aiming : Mode::Placing;
}

const engine::MenuItem* PadPlay::focused() const {
    if (!focus_) return nullptr;
    const std::vector<engine::MenuItem*> buttons = reachableButtons();
    return std::find(buttons.begin(), buttons.end(), focus_.get()) != buttons.end() ? focus_.get() : nullptr;
}

void PadPlay::press(Button button) {
    held_[index(button)] = true;
    heldFor_[index(button)] = 0;
    mode_ = currentMode();
    switch (mode_) {
    case Mode::Waiting:
        break;
    case Mode::Menus:
        ringShown_ = true;
        // The buttons may have changed since the last frame (a popup closed in it): the ring
        // stands where that frame's end would have put it before the press counts.
        keepRingOnAButton();
        if (button == Button::Action) {
            pressFocused();
        } else {
            moveFocus(button);
        }
        break;
    case Mode::Placing:
    case Mode::Aiming:
        if (!fingerDown_) beginShotTouch();
        if (button == Button::Action) {
            if (mode_ == Mode::Aiming) {
                charging_ = true;
                charge_ = 0;
            }
        } else {
            step(button, 1.0f);
        }
        moveShotFinger();
        break;
    }
}

void PadPlay::release(Button button) {
    const bool wasHeld = held_[index(button)];
    held_[index(button)] = false;
    if (!wasHeld || button != Button::Action) return;
    if (pressing_) {
        releaseFocused();
        return;
    }
    if (fingerDown_ && currentMode() == mode_) endShotTouch();
}

void PadPlay::setStick(float x, float y) { stick_ = {x, y}; }

void PadPlay::touchesCancelled() {
    fingerDown_ = false;
    charging_ = false;
    pressing_ = nullptr;
    held_ = {};
    stick_ = {};
}

// One press's worth of a button (amount 1), or a share of a held one's rate.
void PadPlay::step(Button button, float amount) {
    const bool repeat = amount < 1.0f;
    if (mode_ == Mode::Placing) {
        const float move = repeat ? kSlideRate * amount : kSlideStep;
        if (button == Button::Left) fingerX_ -= move;
        if (button == Button::Right) fingerX_ += move;
        holdFingerOnBall();
        return;
    }
    const bool fine = button == Button::Up || button == Button::Down;
    const float turn = repeat ? (fine ? kFineTurnRate : kTurnRate) * amount : (fine ? kFineTurnStep : kTurnStep);
    switch (button) {
    case Button::Left:
        aim_ -= turn;
        break;
    case Button::Right:
        aim_ += turn;
        break;
    case Button::Up:  // towards straight up, never past it
        aim_ = aim_ > 0 ? std::max(0.0f, aim_ - turn) : std::min(0.0f, aim_ + turn);
        break;
    case Button::Down:
        if (aim_ == 0) aimLeft_ = false;
        aim_ += (aim_ < 0 || (aim_ == 0 && aimLeft_)) ? -turn : turn;
        break;
    case Button::Action:
        break;
    }
    aim_ = std::clamp(aim_, -kLargestAim, kLargestAim);
    if (aim_ != 0) aimLeft_ = aim_ < 0;
}

// The game holds the ball half its width inside the window; the finger stops there too, so the
// way back starts at once.
void PadPlay::holdFingerOnBall() {
    GameScene_Stage* stage = runningStage();
    if (!stage) return;
    const engine::Sprite* ball = stage->ballPicture();
    const float half = ball ? ball->getContentSize().width * stage->canvasScale().x / 2 : 0.0f;
    fingerX_ = std::clamp(fingerX_, half, director().getWinSize().width - half);
}

void PadPlay::beginShotTouch() {
    GameScene_Stage* stage = runningStage();
    if (!stage) return;
    const engine::Vec2 ball = stage->ballPicture()->getPosition();
    fingerDown_ = true;
    charging_ = false;
    charge_ = 0;
    if (mode_ == Mode::Placing) fingerX_ = ball.x;
    // The finger goes down on the ball: the first touch moves nothing by itself.
    director().queueTouch(engine::TouchPhase::Began, ball);
}

void PadPlay::moveShotFinger() {
    GameScene_Stage* stage = runningStage();
    if (!stage || !fingerDown_) return;
    director().queueTouch(engine::TouchPhase::Moved, fingerPoint(*stage));
}

void PadPlay::endShotTouch() {
    GameScene_Stage* stage = runningStage();
    fingerDown_ = false;
    charging_ = false;
    if (!stage) return;
    director().queueTouch(engine::TouchPhase::Ended, fingerPoint(*stage));
    if (mode_ == Mode::Placing) aim_ = 0;  // a new ball is aimed from straight up
}

engine::Vec2 PadPlay::fingerPoint(const GameScene_Stage& stage) const {
    const engine::Vec2 ball = stage.ballPicture()->getPosition();
    const engine::Node* arrow = stage.shown(StagePart::DirectionArrow);
    // Sliding: the finger beside the ball at the chosen x.
    if (mode_ == Mode::Placing) return {fingerX_, ball.y};
    const float arrowHeight =
        arrow ? arrow->getContentSize().height * stage.canvasScale().y : kArrowHeightGuess;
    const float reach = arrowHeight * (kShortDrag + (kLongDrag - kShortDrag) * charge_);
    const float radians = aim_ * kPi / 180.0f;
    return {ball.x + reach * std::sin(radians), ball.y + reach * std::cos(radians)};
}

void PadPlay::update(float dt) {
    const Mode now = currentMode();
    if (now != mode_) {
        // The stage moved on under the finger (a popup, the shot's end): it is lifted, unseen.
        if (fingerDown_) director().queueTouch(engine::TouchPhase::Cancelled, {0, 0});
        fingerDown_ = false;
        charging_ = false;
        mode_ = now;
    }
    if (mode_ == Mode::Waiting) return;
    if (mode_ == Mode::Menus) {
        if (pressing_ && !focused()) pressing_ = nullptr;
        keepRingOnAButton();
        return;
    }
    bool moved = false;
    for (Button b : {Button::Left, Button::Right, Button::Up, Button::Down}) {
        if (!held_[index(b)]) continue;
        const float before = heldFor_[index(b)];
        heldFor_[index(b)] += dt;
        const float repeating = heldFor_[index(b)] - std::max(before, kRepeatAfter);
        if (repeating > 0) {
            if (!fingerDown_) beginShotTouch();
            step(b, repeating);
            moved = true;
        }
    }
    if (std::hypot(stick_.x, stick_.y) > kStickDeadZone) {
        if (!fingerDown_) beginShotTouch();
        if (mode_ == Mode::Placing) {
            fingerX_ += stick_.x * kSlideRate * dt;
            holdFingerOnBall();
        } else {
            aim_ = std::clamp(std::atan2(stick_.x, std::max(stick_.y, 0.0f)) * 180.0f / kPi, -kLargestAim, kLargestAim);
        }
        moved = true;
    }
    if (charging_ && charge_ < 1.0f) {
        charge_ = std::min(1.0f, charge_ + dt / kChargeSeconds);
        moved = true;
    }
    if (moved) moveShotFinger();
}

void PadPlay::moveFocus(Button button) {
    const std::vector<engine::MenuItem*> buttons = reachableButtons();
    const engine::MenuItem* from = focused();
    if (!from) return;  // no button to move between
    const engine::Vec2 origin = centreOf(from);
    engine::MenuItem* best = nullptr;
    float bestScore = 0;
    for (engine::MenuItem* item : buttons) {
        if (item == from) continue;
        const engine::Vec2 c = centreOf(item);
        const float dx = c.x - origin.x, dy = c.y - origin.y;
        float along = 0, across = 0;
        switch (button) {
        case Button::Left: along = -dx; across = dy; break;
        case Button::Right: along = dx; across = dy; break;
        case Button::Up: along = dy; across = dx; break;
        case Button::Down: along = -dy; across = dx; break;
        case Button::Action: return;
        }
        if (along < 1.0f) continue;  // not that way
        // The nearest that way, a button straight along the line before one off to the side.
        const float score = along + 2.0f * std::fabs(across);
        if (!best || score < bestScore) {
            best = item;
            bestScore = score;
        }
    }
    if (best) focus_ = best;
}

void PadPlay::keepRingOnAButton() {
    if (!focused()) focus_ = firstFocus(reachableButtons());
}

void PadPlay::pressFocused() {
    const engine::MenuItem* item = focused();
    if (!item) return;  // no button to press
    pressing_ = const_cast<engine::MenuItem*>(item);
    pressedAt_ = centreOf(item);
    director().queueTouch(engine::TouchPhase::Began, pressedAt_);
}

void PadPlay::releaseFocused() {
    pressing_ = nullptr;
    director().queueTouch(engine::TouchPhase::Ended, pressedAt_);
}

void PadPlay::draw(engine::Renderer& renderer, engine::Size) const {
    const engine::MenuItem* item = ringShown() && mode_ == Mode::Menus ? focused() : nullptr;
    if (!item) return;
    // A gold ring with a dark edge either side, readable on the light cards and the dark scenes.
    const engine::Rect box = item->getHitBox();
    const auto ring = [&](float grow, float width, engine::Color4B color) {
        const float x0 = box.minX() - grow, y0 = box.minY() - grow;
        const float w = box.size.width + 2 * grow, h = box.size.height + 2 * grow;
        const engine::AffineTransform identity = engine::AffineTransform::identity();
        renderer.fillRect({x0, y0, w, width}, identity, color, 1.0f);
        renderer.fillRect({x0, y0 + h - width, w, width}, identity, color, 1.0f);
        renderer.fillRect({x0, y0 + width, width, h - 2 * width}, identity, color, 1.0f);
        renderer.fillRect({x0 + w - width, y0 + width, width, h - 2 * width}, identity, color, 1.0f);
    };
    ring(4.0f, 5.0f, {0x3b, 0x2a, 0x4a, 255});
    ring(3.0f, 3.0f, {0xff, 0xd2, 0x3f, 255});
}

}  // namespace desktop
