/*
 * Builds the bar at the top of the stage and keeps pointers to the parts that change later.
 * showBar() makes the stars and buttons that removeStar() and hideBallButton() work on, and
 * showLabels() makes the counter that refreshBalls() fills, so each has to run before its
 * followers. Everything goes into the layer at order 2, the bar first so that the rest is drawn
 * over it.
 */
#include "game/play/StageTopBar.h"

#include <cstdio>

#include "engine/menu/Menu.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "game/play/TopBarCounter.h"
#include "game/progress/SavedProgress.h"

void StageTopBar::showBar() {
    const float w = setup_.window.width;
    const float h = setup_.window.height;
    const float sx = setup_.sx;
    const float sy = setup_.sy;
    auto picture = [&](const char* path, engine::Vec2 at) {
        engine::Sprite* sprite = engine::Sprite::create(path);
        sprite->setPosition(at);
        sprite->setScale(sx, sy);
        return sprite;
    };

    engine::Sprite* bar = picture(setup_.menubar, {});
    // Placed only now because the picture's height is needed: half its scaled height below the
    // window's top puts its upper edge on that top.
    bar->setPosition(w / 2, h - bar->getContentSize().height * sy / 2);
    setup_.layer->addChild(bar, 2);

    // On the 1440 x 2560 canvas these divisors put the stars at x 630, 725 and 820, all 120 below
    // the top.
    const float starDivisors[3] = {2.2857144f, 1.9862069f, 1.7560976f};
    for (int i = 0; i < 3; ++i) {
        star_icons_[i] = picture("game/star_menu.png", {w / starDivisors[i], h / 1.0491803f});
        setup_.layer->addChild(star_icons_[i], 2);
    }

    auto makeButton = [&](const char* normal, const char* pressed, int tag, engine::Vec2 at) {
        // Both buttons call the same handler, so the tag is what tells them apart.
        auto* item = engine::MenuItemImage::create(normal, pressed, setup_.onButton);
        item->setScale(sx, sy);
        item->setTag(tag);
        engine::Menu* menu = engine::Menu::create({item});
        menu->setPosition(at);
        setup_.layer->addChild(menu, 2);
        return menu;
    };
    ball_menu_ = makeButton("game/ball_amount_0.png", "game/ball_amount_1.png", kBallButton,
                            {w / setup_.ballButtonDivisor, h / 1.042f});
    option_menu_ = makeButton("game/option_0.png", "game/option_1.png", kOptionButton, {w / 1.063f, h / 1.042f});
}

void StageTopBar::showLabels(const std::string& stageText) {
    const float w = setup_.window.width;
    const float h = setup_.window.height;
    const float sx = setup_.sx;
    const float sy = setup_.sy;
    stage_label_ = engine::Label::createWithBMFont("fonts/basic.fnt", "stage");
    stage_label_->setPosition(w / 3.3f, h / 1.042f);
    stage_label_->setScale(1.7f * sx, 1.7f * sy);
    setup_.layer->addChild(stage_label_, 2);
    stage_label_->setString(stageText);

    // The count ends at its point and grows to the left, away from the ball button.
    ball_label_ = engine::Label::createWithBMFont("fonts/basic.fnt", "ball");
    ball_label_->setAnchorPoint({1.0f, 0.5f});
    ball_label_->setPosition(w / 1.3f, h / 1.042f);
    ball_label_->setScale(1.5f * sx, 1.5f * sy);
    setup_.layer->addChild(ball_label_, 2);
    refreshBalls();
}

void StageTopBar::refreshBalls() {
    const float sx = setup_.sx;
    const float sy = setup_.sy;
    // Room for every 32-bit value: a big reward must show in full.
    char text[16];
    // The longest value, -2147483648, takes 12 bytes with its ending zero. On a 1440-wide window
    // with sx 1 the label ends near x 1108, which leaves the number about 222 units of room.
    std::snprintf(text, sizeof text, "%d", SavedProgress::balls(*setup_.store));
    // Its room in the menu bar's well starts at design x 886, right of the third star.
    setCounterText(ball_label_, text, 1.5f * sx, 1.5f * sy, ball_label_->getPositionX() - 886.0f * sx);
}

void StageTopBar::removeStar(int index) {
    // A reference to the slot, so the null below lands in the array and a second call for the same
    // star does nothing. The index must be 0 to 2.
    engine::Sprite*& icon = star_icons_[static_cast<std::size_t>(index)];
    if (icon) setup_.layer->removeChild(icon, true);
    icon = nullptr;
}

void StageTopBar::hideBallButton() {
    ball_menu_->setEnabled(false);
    ball_menu_->setVisible(false);
}
