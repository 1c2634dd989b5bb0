/*
 * Builds a fixed table of key help into the panel whenever the card opens, and pauses the director
 * while it shows. up_ guards the cycle: opening or closing twice does nothing, and a card that is
 * down neither draws nor takes the back key. H, a lifted finger and the back key all end in
 * close(), which undoes only a pause that open() made.
 */
#include "apps/pondervale/HelpCard.h"

#include "engine/director/Director.h"

#include <SDL.h>

namespace desktop {

namespace {
// The card (1100 x 1500 design pixels) is centred on the window: 220 x 300 units, its words
// between 44 and 244.
constexpr float kKeysLeft = 46;
constexpr float kWhatLeft = 116;
constexpr float kRight = 242;
constexpr float kFirstRow = 356;
constexpr float kRowGap = 18;

struct Line {
    const char* keys;
    const char* what;
};
// What --help, the man page and the README list too.
constexpr Line kLines[] = {
    {"Left Right, A D", "slide the ball, turn the arrow"},
    {"Up Down, W S", "aim finer: higher, lower"},
    {"Space, Enter", "fix the ball; hold to charge,"},
    {"", "let go to launch"},
    {"arrows, Enter", "move the ring, press"},
    {"Escape", "back: pause, close a popup"},
    {"gamepad", "d-pad or stick, A; B is back"},
    {"mouse", "the finger: press, drag, let go"},
    {"F1", "settings"},
    {"F11", "fullscreen on and off"},
    {"F12", "screenshot into Pictures"},
    {"H", "this card"},
};
}  // namespace

void HelpCard::open() {
    if (up_) return;
    up_ = true;
    engine::Director& director = engine::Director::getInstance();
    director.getEventDispatcher().cancelTouches();
    // Remembers whether this card did the pausing: a game that was already paused must stay paused
    // after close().
    pausedTheGame_ = !director.isPaused();
    if (pausedTheGame_) director.pause();
    panel_.clear();
    panel_.picture("desktop/keys.png", {144, 256});
    float y = kFirstRow;
    for (const Line& line : kLines) {
        panel_.text(kPlainFont, line.keys, {kKeysLeft, y}, 8, kInk, kWhatLeft - kKeysLeft - 4, true);
        panel_.text(kPlainFont, line.what, {kWhatLeft, y}, 8, kInk, kRight - kWhatLeft, true);
        y -= kRowGap;
    }
    // Twelve rows step down from 356 by 18, so y is 140 here and this line sits at 138, below the
    // last row at 158.
    panel_.text(kPlainFont, "click or press H to close", {144, y - 2}, 7, kInk);
}

void HelpCard::close() {
    if (!up_) return;
    up_ = false;
    if (pausedTheGame_) engine::Director::getInstance().resume();
    pausedTheGame_ = false;
}

void HelpCard::touch(engine::TouchPhase phase, engine::Vec2) {
    if (phase == engine::TouchPhase::Ended) close();
}

bool HelpCard::backPressed() {
    if (!up_) return false;
    close();
    return true;
}

bool HelpCard::keyPressed(int sdlKey) {
    if (sdlKey != SDLK_h) return false;
    up_ ? close() : open();
    return true;
}

void HelpCard::draw(engine::Renderer& renderer, engine::Size window) {
    if (up_) panel_.draw(renderer, window);
}

}  // namespace desktop
