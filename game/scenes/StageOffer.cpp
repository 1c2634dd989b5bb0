/*
 * Builds a dark strip across the screen holding one line of text and a row of buttons. The
 * unlocked flag picks the wording and decides whether a play button is made; the close button is
 * there in both cases. The card only removes itself; where play leads is up to the function passed
 * in.
 */
#include "game/scenes/StageOffer.h"

#include <cstdio>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "engine/menu/Menu.h"
#include "engine/text/Label.h"
#include "game/display/DesignCanvas.h"
#include "game/popups/TextButton.h"

StageOffer* StageOffer::create(int stage, bool unlocked, std::function<void()> play) {
    return engine::makeAutoreleased<StageOffer>(stage, unlocked, std::move(play));
}

bool StageOffer::init(int stage, bool unlocked, std::function<void()> play) {
    const engine::Size win = engine::Director::getInstance().getWinSize();
    const auto [sx, sy] = DesignCanvas::scaleTo(win);
    const float height = win.height / 7;
    if (!ColorLayer::init({0, 0, 0, 190}, win.width, height)) return false;
    // Between the title and the characters, clear of the buttons.
    setPosition(0, win.height * 0.55f);
    setName("stage_offer");

    char name[16];
    // The tens digit is the group and the units count from zero, so stage 44 reads "4-5" and stage
    // 50 reads "5-1".
    std::snprintf(name, sizeof name, "%d-%d", stage / 10, stage % 10 + 1);
    const std::string text = unlocked ? std::string("play stage ") + name : std::string("stage ") + name + " is not unlocked yet";
    auto* label = engine::Label::createWithBMFont("fonts/basic.fnt", text);
    label->setScale(1.3f * sx, 1.3f * sy);
    label->setPosition(win.width / 2, height * 0.7f);
    label->setName("stage_offer_text");
    addChild(label);

    std::vector<engine::MenuItem*> buttons;
    if (unlocked) {
        // The button keeps its own copy of the function, because it is pressed long after init and
        // its parameter are gone.
        TextButton* go = TextButton::create("fonts/basic.fnt", "play", [play](engine::Ref*) { play(); });
        go->setName("stage_offer_play");
        buttons.push_back(go);
    }
    TextButton* close = TextButton::create("fonts/basic.fnt", "close", [this](engine::Ref*) { removeFromParent(); });
    close->setName("stage_offer_close");
    buttons.push_back(close);
    for (engine::MenuItem* button : buttons) button->setScale(1.6f * sx, 1.6f * sy);
    auto* menu = engine::Menu::create(buttons);
    menu->alignItemsHorizontallyWithPadding(win.width * 0.15f);
    menu->setPosition(win.width / 2, height * 0.28f);
    addChild(menu);
    return true;
}
