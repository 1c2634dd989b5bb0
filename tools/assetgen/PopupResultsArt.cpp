// pop_game_success/ and pop_game_fail/: the cards at the end of a shot.
#include "tools/assetgen/Inventory.h"
#include "tools/assetgen/PopupArt.h"
#include "tools/assetgen/Scenery.h"

#include <cmath>

namespace assetgen {

namespace {

// All the chance comes from the seeded dice, so the order of the rolls is part of the picture. One
// more roll inside the loop would shift every piece after it.
void confetti(cairo_t* cr, uint32_t seed, double w, double h) {
    Dice dice(seed);
    const Rgb colors[] = {ink::red, ink::gold, ink::green, ink::blue, ink::purple};
    for (int i = 0; i < 26; ++i) {
        // The 60 margin keeps the pieces on the cream face at the sides: it starts at 40, and a
        // turned piece reaches about 15 from its centre.
        double x = dice.range(60, w - 60), y = dice.range(60, h - 60);
        // Only along the rim, away from the words and buttons.
        if (x > 200 && x < w - 200 && y > 120) continue;
        // Each piece is drawn around its own origin. Without the save and restore, the shifts and
        // turns would add up from piece to piece.
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, dice.range(0, M_PI));
        roundedRect(cr, -14, -6, 28, 12, 5);
        // The colour follows the loop count, so a skipped piece uses up its turn, and a card holds
        // at most 26 pieces, since none is rolled again.
        setColor(cr, colors[i % 5]);
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

// The main and stage buttons of both cards stand below the card at 720 -+ W / 4.
void leaveButtons(AssetSet& out, const std::string& folder) {
    // With W at 1100 the centres are 445 and 995, 550 apart, so two buttons 420 wide leave 130
    // between them.
    addButton(out, folder + "/main", 420, 150, {ink::blue, "MAIN", Icon::Home});
    addButton(out, folder + "/stage", 420, 150, {ink::orange, "STAGE", Icon::Grid});
}

// The card has no words of its own; "CLEAR!" and the stars are separate pictures so the game can
// move them.
void success(AssetSet& out) {
    addBasePictures(out, "pop_game_success");
    {
        // Stars play at 1600 and "CLEAR!" at 1347; the next button sits at 1098.7.
        auto card = drawCard(kCardW, kCardH, {hex(0xffb627)});
        confetti(card->cr(), 7, kCardW, kCardH);
        out.addPicture("pop_game_success/background.png", *card);
    }
    addButton(out, "pop_game_success/next", 460, 150, {ink::green, "NEXT", Icon::Next});
    leaveButtons(out, "pop_game_success");
    {
        Picture pic(620, 160);
        TextStyle t = titleText(140, ink::outline);
        t.fill = hex(0xfff8b8);
        t.fillBottom = hex(0xff8a1f);
        t.outlineWidth = 13;
        drawText(pic.cr(), "CLEAR!", 310, 82, t, 590);
        out.addPicture("pop_game_success/clear.png", pic);
    }
    {
        Picture pic(420, 420);
        cairo_t* cr = pic.cr();
        // Twelve wedges of 15 degrees with gaps of 15 between them; i = 1 covers 30 to 45 degrees.
        // The arc joins itself to the centre point set before it, and the fill fades to nothing at
        // the rim.
        for (int i = 0; i < 12; ++i) {
            double a0 = i * M_PI / 6, a1 = a0 + M_PI / 12;
            cairo_new_path(cr);
            cairo_move_to(cr, 210, 210);
            cairo_arc(cr, 210, 210, 208, a0, a1);
            cairo_close_path(cr);
            fillRadial(cr, 210, 210, 208, hex(0xfff3a0, 0.9), hex(0xfff3a0, 0));
            cairo_new_path(cr);
        }
        out.addPicture("pop_game_success/shine.png", pic);
    }
    {
        // Both stars share one size, centre and radius, so swapping one for the other does not
        // shift the star.
        Picture on(180, 180), off(180, 180);
        drawStar(on.cr(), 90, 94, 82);
        drawStar(off.cr(), 90, 94, 82, true);
        out.addPicture("pop_game_success/star_on.png", on);
        out.addPicture("pop_game_success/star_off.png", off);
    }
    {
        Picture pic(60, 60);
        starPath(pic.cr(), 30, 30, 29, 7, 4);
        fillRadial(pic.cr(), 30, 30, 29, Rgb{1, 1, 1}, hex(0xffe14a));
        out.addPicture("pop_game_success/sparkle.png", pic);
    }
}

// This folder holds two cards: con_background.png offers to continue while stars remain, and
// background.png is for when none are left.
void fail(AssetSet& out) {
    addBasePictures(out, "pop_game_fail");
    {
        // Continue card: the stars the player had stand at y 1350, x 491, 726 and 957; their
        // sockets stay when one is taken away.
        auto card = drawCard(kCardW, kCardH, {hex(0x5aa6ff), "OOPS!", 180});
        cairo_t* cr = card->cr();
        // On the card the sockets stand at x 321, 556 and 787 in row 380. The spacing is slightly
        // uneven, 235 and then 231, because it follows the positions in the game.
        for (double x : {491.0, 726.0, 957.0}) drawStar(cr, cardX(x), cardY(1350), 84, true);
        // Row 236 puts the line between the title band, which ends at 194, and the tops of the
        // sockets at about 296.
        TextStyle t = bodyText(46);
        t.fill = hex(0x51607a);
        // Off the field or caught for good (the flight bound): the shot missed either way.
        drawText(cr, "That shot missed the goal!", kCardW / 2.0, 236, t, 800);
        out.addPicture("pop_game_fail/con_background.png", *card);
    }
    addButton(out, "pop_game_fail/continue", 540, 150, {ink::green, "CONTINUE", Icon::Play});
    {
        Picture pic(180, 180);
        drawStar(pic.cr(), 90, 94, 82);
        out.addPicture("pop_game_fail/star.png", pic);
    }
    {
        // Failed card: "fail.png" fades in at 1347 and the retry button sits at 1098.7.
        auto card = drawCard(kCardW, kCardH, {hex(0xff6f6f), "NO STARS LEFT", 180});
        out.addPicture("pop_game_fail/background.png", *card);
    }
    addButton(out, "pop_game_fail/retry", 540, 150, {ink::orange, "RETRY", Icon::Retry});
    {
        Picture pic(800, 320);
        cairo_t* cr = pic.cr();
        drawCharacter(cr, Character::Man, 160, 172, 118, Mood::Sad);
        TextStyle t = titleText(136, ink::outline);
        t.fill = hex(0xffd0d0);
        t.fillBottom = hex(0xff4a4a);
        t.outlineWidth = 12;
        // The words have 500 of room around 520, so they can start at 270, just beside the ball on
        // the left.
        drawText(cr, "FAILED", 520, 160, t, 500);
        out.addPicture("pop_game_fail/fail.png", pic);
    }
    leaveButtons(out, "pop_game_fail");
    {
        Picture pic(70, 70);
        cairo_t* cr = pic.cr();
        polygonPath(cr, {{35, 4}, {64, 58}, {8, 64}});
        // Round joins keep the sharp corners from growing long spikes. With half the outline, 3,
        // the top corner at row 4 reaches only row 1.
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        outlineKeep(cr, 6);
        fillVertical(cr, 4, 64, hex(0xfff07a), ink::goldDark);
        out.addPicture("pop_game_fail/star_piece.png", pic);
    }
    {
        Picture pic(260, 260);
        starPath(pic.cr(), 130, 130, 128, 60, 10);
        fillRadial(pic.cr(), 130, 130, 128, Rgb{1, 1, 1, 0.95}, hex(0xffd23f, 0.2));
        out.addPicture("pop_game_fail/burst.png", pic);
    }
}

}  // namespace

// One picture is added under both names. Nothing is painted on it, so it relies on a new Picture
// starting out transparent.
void addBasePictures(AssetSet& out, const std::string& folder) {
    Picture clear(kCanvasWidth, kCanvasHeight);
    out.addPicture(folder + "/base_0.png", clear);
    out.addPicture(folder + "/base_1.png", clear);
}

void makeResultPopups(AssetSet& out) {
    success(out);
    fail(out);
}

// Entry point for all the popup folders. Each family writes to folders of its own, so no picture
// here replaces another family's.
void makePopupArt(AssetSet& out) {
    makeResultPopups(out);
    makeOfferPopups(out);
    makeMenuPopups(out);
}

}  // namespace assetgen
