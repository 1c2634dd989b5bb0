// The stage's top bar: the bar itself, the three stars still held, the stage's name, the ball
// counter and its two buttons (the ball offer and the pause). It shows; what a button does is the
// scene's, which hands in the one handler both buttons call.
// Required for: engine (sprites, labels, menus, store), TopBarCounter.
#pragma once

#include <array>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/menu/MenuItem.h"

namespace engine {
class KeyValueStore;
class Label;
class Menu;
class Node;
class Sprite;
}  // namespace engine

class StageTopBar {
public:
    // The buttons' tags, as the handler tells them apart.
    enum Button { kBallButton = 1, kOptionButton = 2 };

    struct Setup {
        engine::Node* layer = nullptr;
        engine::Size window;
        float sx = 0.0f, sy = 0.0f;
        const char* menubar = nullptr;        // the group's bar picture
        float ballButtonDivisor = 1.0f;       // the ball button at (W / d, H / 1.042)
        engine::KeyValueStore* store = nullptr;
        engine::MenuCallback onButton;
    };
    void setUp(Setup setup) { setup_ = std::move(setup); }

    // The bar, the stars and the two buttons.
    void showBar();
    // The stage's name and the ball counter.
    void showLabels(const std::string& stageText);
    // The counter as the saved game holds it now.
    void refreshBalls();
    // Star `index` (0..2) goes: the third first.
    void removeStar(int index);
    // Nothing to buy while a replay plays.
    void hideBallButton();

    const engine::Label* stage_label() const { return stage_label_; }
    const engine::Label* ball_label() const { return ball_label_; }
    std::array<const engine::Sprite*, 3> star_icons() const { return {star_icons_[0], star_icons_[1], star_icons_[2]}; }

private:
    Setup setup_;
    engine::Menu* option_menu_ = nullptr;
    engine::Menu* ball_menu_ = nullptr;
    engine::Label* stage_label_ = nullptr;
    engine::Label* ball_label_ = nullptr;
    std::array<engine::Sprite*, 3> star_icons_{};
};
