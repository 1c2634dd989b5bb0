// desktop/: what the desktop player shows in place of the phone's Java side and of a phone's
// system settings: its settings panel with its About card, the local leaderboards, the sponsor break and app offer
// standing in for an advertisement and an app install, and the notice of a save that failed.
// Cards, buttons and characters come from the shared widgets, so these read as the game's own.
#include "tools/assetgen/AssetSet.h"
#include "tools/assetgen/Widgets.h"

#include <tuple>

namespace assetgen {

namespace {

// Cards the desktop fills with its own words (bitmap-font labels), so only the title is drawn.
void titledCard(AssetSet& out, const std::string& path, int h, const Rgb& theme, const std::string& title, Icon icon) {
    const int w = 1100;
    auto card = drawCard(w, h, {theme, title, 170});
    if (icon != Icon::None) drawIcon(card->cr(), icon, w / 2.0, 290, 130, theme.darker(0.1));
    out.addPicture(path, *card);
}

// The card over the held game: the window went away (another window took the focus, or it was
// minimised), and the game waits for the player's click or key.
void pausedCard(AssetSet& out) {
    const int w = 1100, h = 760;
    auto card = drawCard(w, h, {ink::blue, "PAUSED", 170});
    drawIcon(card->cr(), Icon::Pause, w / 2.0, 330, 150, ink::blue.darker(0.1));
    drawText(card->cr(), "click or press a key to go on", w / 2.0, 560, bodyText(64), w - 140);
    out.addPicture("desktop/paused.png", *card);
}

// The sponsor break and the app offer: a little screen the desktop animates (the game's ball
// bouncing across it, or the two characters hopping on its grass) and, below it, the sockets of
// the bar that fills up second by second beside the countdown. The desktop places its sprites by
// these measures (card pixels), so they move together with DesktopOverlay's.
void offerCard(AssetSet& out, const std::string& path, const Rgb& theme, const std::string& title, Icon icon) {
    const int w = 1100, h = 1000;
    auto card = drawCard(w, h, {theme, title, 170});
    cairo_t* cr = card->cr();
    // The screen: sky, two clouds, grass whose top is where the ball lands.
    const double sx = 110, sy = 380, sw = 880, sh = 300, ground = 610;
    roundedRect(cr, sx, sy, sw, sh, 40);
    outlineKeep(cr, 8);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    fillVertical(cr, sy, ground, hex(0x9fd8ff), hex(0xe6f6ff));
    cairo_new_path(cr);
    for (auto [cx, cy, cw] : {std::tuple{420.0, 440.0, 180.0}, std::tuple{800.0, 480.0, 140.0}}) {
        cairo_save(cr);
        cairo_translate(cr, cx - cw / 2, cy - cw * 0.3);
        drawCloud(cr, cw, cw * 0.6, Rgb{1, 1, 1});
        cairo_restore(cr);
    }
    cairo_new_path(cr);
    cairo_rectangle(cr, sx, ground, sw, sy + sh - ground);
    fillVertical(cr, ground, sy + sh, ink::green.lighter(0.15), ink::green.darker(0.2));
    cairo_new_path(cr);
    strokeLine(cr, sx, ground, sx + sw, ground, ink::green.darker(0.45), 6);
    cairo_restore(cr);
    if (icon != Icon::None) drawIcon(cr, icon, sx + 80, sy + 70, 80, theme.darker(0.1));
    // The bar's track with its sockets.
    const double bx = 150, by = 720, bw = 600, bh = 60;
    roundedRect(cr, bx, by, bw, bh, 24);
    outlineKeep(cr, 8);
    fillVertical(cr, by, by + bh, hex(0xd9d2e2), hex(0xf4f0f8));
    cairo_new_path(cr);
    out.addPicture(path, *card);
}

// One lit socket of that bar (12 of them fill its 600 x 60 track).
void offerPip(AssetSet& out) {
    Picture pic(44, 40);
    cairo_t* cr = pic.cr();
    roundedRect(cr, 3, 3, 38, 34, 10);
    outlineKeep(cr, 4);
    fillVertical(cr, 3, 37, ink::gold, ink::goldDark);
    cairo_new_path(cr);
    out.addPicture("desktop/offer_pip.png", pic);
}

void sliderTrack(AssetSet& out) {
    Picture pic(640, 56);
    cairo_t* cr = pic.cr();
    roundedRect(cr, 6, 6, 628, 44, 22);
    outlineKeep(cr, 8);
    fillVertical(cr, 6, 50, hex(0xd9d2e2), hex(0xf4f0f8));
    cairo_new_path(cr);
    out.addPicture("desktop/slider_track.png", pic);
}

}  // namespace

void makeDesktopArt(AssetSet& out) {
    titledCard(out, "desktop/settings.png", 1400, ink::blue, "SETTINGS", Icon::None);
    titledCard(out, "desktop/keys.png", 1500, ink::green, "KEYS", Icon::None);
    pausedCard(out);
    titledCard(out, "desktop/about.png", 1400, ink::purple, "ABOUT", Icon::None);
    titledCard(out, "desktop/leaderboards.png", 1000, ink::teal, "LEADERBOARDS", Icon::Trophy);
    offerCard(out, "desktop/sponsor_break.png", ink::orange, "SPONSOR BREAK", Icon::Tv);
    offerCard(out, "desktop/app_offer.png", ink::purple, "APP OFFER", Icon::Download);
    offerPip(out);
    out.addPicture("desktop/notice.png", *drawCard(1340, 300, {ink::red}));
    sliderTrack(out);
    // The slider's knob is the ball character, as the ball is what the player moves in the game.
    addCharacter(out, "desktop/slider_knob.png", 120, 120, Character::Man, 60, 68, 46, Mood::Happy);
    addButton(out, "desktop/on", 300, 120, {ink::green, "ON", Icon::Check});
    addButton(out, "desktop/off", 300, 120, {ink::grey, "OFF", Icon::Close});
    addButton(out, "desktop/about", 300, 120, {ink::purple, "ABOUT"});
    addButton(out, "desktop/close", 120, 120, {ink::red, "", Icon::Close, true});
}

}  // namespace assetgen
