// menu/ and start/: the title screen and the splash.
#include "tools/assetgen/AssetSet.h"
#include "tools/assetgen/Inventory.h"
#include "tools/assetgen/Palette.h"
#include "tools/assetgen/Scenery.h"
#include "tools/assetgen/Widgets.h"

#include <cmath>
#include <string>
#include <vector>

namespace assetgen {

namespace {

// The game's name in candy letters, each its own colour, bobbing a little; centred on (cx, cy)
// and shrunk to fit maxWidth. Outlines go down first so no letter's outline covers a neighbour.
void titleWord(cairo_t* cr, const std::string& word, double cx, double cy, double size, double maxWidth) {
    // Letters past the eighth start again from the first colour.
    const Rgb colors[] = {hex(0xff6b6b), hex(0xffa928), hex(0xffd93d), hex(0x6bd45a),
                          hex(0x3fc6e0), hex(0x5a8cff), hex(0xa46bff), hex(0xff6bc1)};
    cairo_save(cr);
    // Width grows in step with size, so one correction should do: if the word measures 1200 at
    // size 220 and 1010 is allowed, the size becomes about 185. The second pass measures again, as
    // glyph widths need not scale exactly.
    for (int fit = 0; fit < 2; ++fit) {
        selectFace(cr, Face::Bold, size);
        cairo_text_extents_t e;
        cairo_text_extents(cr, word.c_str(), &e);
        // The outline adds 0.09 of the size on either side of the ink; 0.24 covers both and leaves
        // a little air.
        double full = e.width + size * 0.24;
        if (full <= maxWidth) break;
        size *= maxWidth / full;
    }
    // Selects the font again because the second pass may have changed the size after its own
    // selection.
    selectFace(cr, Face::Bold, size);
    cairo_text_extents_t all;
    cairo_text_extents(cr, word.c_str(), &all);
    cairo_font_extents_t fe;
    cairo_font_extents(cr, &fe);
    const double baseline = cy + (fe.ascent - fe.descent) / 2 - size * 0.08;
    const double outline = size * 0.09;
    std::vector<double> xs;
    // Centres the ink, not the advance width: x_bearing is the gap between the pen position and
    // the first ink.
    double x = cx - (all.x_bearing + all.width / 2);
    // Each char is measured and later drawn as a string of its own, so the word must be made of
    // single-byte characters.
    for (char c : word) {
        xs.push_back(x);
        cairo_text_extents_t e;
        std::string s(1, c);
        cairo_text_extents(cr, s.c_str(), &e);
        x += e.x_advance;
    }
    // Replaces the current path with one letter. Even letters sit higher and odd ones lower by
    // 0.035 of the size, about 8 pixels at 220; dy shifts the letter further down for the shadow.
    auto letter = [&](size_t i, double dy) {
        cairo_new_path(cr);
        double bob = (i % 2 == 0 ? -1 : 1) * size * 0.035;
        cairo_move_to(cr, xs[i], baseline + bob + dy);
        cairo_text_path(cr, std::string(1, word[i]).c_str());
    };
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, outline * 2);
    for (size_t i = 0; i < word.size(); ++i) {
        letter(i, size * 0.07);
        setColor(cr, Rgb{0, 0, 0, 0.25});
        // Keeps the path, since the fill that follows needs the same letter.
        cairo_stroke_preserve(cr);
        cairo_fill(cr);
    }
    for (size_t i = 0; i < word.size(); ++i) {
        letter(i, 0);
        setColor(cr, ink::outline);
        cairo_stroke(cr);
    }
    for (size_t i = 0; i < word.size(); ++i) {
        letter(i, 0);
        const Rgb& c = colors[i % 8];
        fillVertical(cr, baseline - fe.ascent * 0.8, baseline, c.lighter(0.4), c);
        // The path is rebuilt so that the clip is made from this letter and nothing else.
        cairo_new_path(cr);
        letter(i, 0);
        // Clips can only shrink, so without this save and restore the next letters would be cut to
        // the shape of this one.
        cairo_save(cr);
        cairo_clip(cr);
        ellipsePath(cr, xs[i] + size * 0.2, baseline - fe.ascent * 0.55, size * 0.12, size * 0.06);
        setColor(cr, Rgb{1, 1, 1, 0.55});
        cairo_fill(cr);
        cairo_restore(cr);
    }
    // cairo_restore does not bring back the path, so it is cleared here to keep it out of the
    // caller's next drawing.
    cairo_new_path(cr);
    cairo_restore(cr);
}

void menuBackground(AssetSet& out) {
    GroupTheme theme = groupTheme(1);
    // Changes the local copy of the theme, for this picture alone.
    theme.skyTop = hex(0x6fc3ff);
    auto bg = drawBackground(theme, 501, 700);
    cairo_t* cr = bg->cr();
    // Sun rays behind the title and a rainbow over the hills.
    const double cx = 720, cy = 2560 - 2188;
    // Each ray is a pie slice filling half of its 22.5 degree step, so light and gap are equally
    // wide. The centre's y of 372 is the title's 2188 measured from the top instead of the bottom.
    for (int i = 0; i < 16; ++i) {
        double a0 = i * 2 * M_PI / 16, a1 = a0 + M_PI / 16;
        cairo_new_path(cr);
        cairo_move_to(cr, cx, cy);
        cairo_arc(cr, cx, cy, 1500, a0, a1);
        cairo_close_path(cr);
        setColor(cr, Rgb{1, 1, 1, 0.08});
        cairo_fill(cr);
    }
    const Rgb bands[] = {hex(0xff7a7a), hex(0xffb347), hex(0xffe66d), hex(0x8fe07a), hex(0x6ec6ff), hex(0xb28cff)};
    for (int i = 0; i < 6; ++i) {
        cairo_new_path(cr);
        // The radius shrinks by 36 per band, the same as the line width, so the bands touch
        // without overlapping. With y pointing down, the angles from pi to 2 pi trace the upper
        // half.
        cairo_arc(cr, 720, 2300, 900 - i * 36, M_PI, 2 * M_PI);
        setColor(cr, bands[i].withAlpha(0.35));
        cairo_set_line_width(cr, 36);
        cairo_stroke(cr);
    }
    out.addPicture("menu/background.png", *bg);
}

void menuButtons(AssetSet& out) {
    // One column of four at design x 480; 560 wide leaves the man character (x 1010..1350) free.
    addButton(out, "menu/play", 560, 160, {ink::green, "PLAY", Icon::Play});
    addButton(out, "menu/option", 560, 160, {ink::orange, "RANKING", Icon::Trophy});
    addButton(out, "menu/about", 560, 160, {ink::teal, "HOW TO PLAY", Icon::Question});
    addButton(out, "menu/exit", 560, 160, {ink::red, "EXIT", Icon::Exit});
    // Toggle items are their own pressed pictures, so each shows its state plainly.
    out.addPicture("menu/soundon.png", *drawButton(130, 130, {ink::blue, "", Icon::SpeakerOn, true}, ButtonState::Normal));
    // Same size as the sound-on picture, so switching between them does not move the item; colour
    // and icon tell the two states apart.
    out.addPicture("menu/soundoff.png", *drawButton(130, 130, {ink::grey, "", Icon::SpeakerOff, true}, ButtonState::Normal));
}

void title(AssetSet& out) {
    // 1040 x 370 at (720, 2188) keeps clear of the sound switch in the top-right corner.
    Picture pic(1040, 370);
    cairo_t* cr = pic.cr();
    // Centred on the 1040 wide picture, with 15 pixels spare on each side at the largest width
    // allowed.
    titleWord(cr, "Pondervale", 520, 150, 220, 1010);
    // A ribbon with the tag line under the name.
    roundedRect(cr, 190, 278, 660, 84, 42);
    // The outline goes first and has to leave the path in place, because the gradient below fills
    // that same ribbon.
    outlineKeep(cr, 8);
    fillVertical(cr, 278, 362, hex(0xffffff), hex(0xffe9c7));
    cairo_new_path(cr);
    TextStyle tag = bodyText(46);
    tag.fill = hex(0x7a3d8a);
    drawText(cr, "bounce to the goal!", 520, 320, tag, 600);
    out.addPicture("menu/name.png", pic);
}

void characterParts(AssetSet& out) {
    addCharacter(out, "menu/woman.png", 300, 330, Character::Woman, 146, 184, 128, Mood::Wink);
    addCharacter(out, "menu/man.png", 320, 330, Character::Man, 160, 182, 138, Mood::Happy);
    {
        // Used under both menu characters. The darkness fades from the centre towards the
        // ellipse's left and right tips, which end four pixels inside the picture.
        Picture pic(280, 60);
        ellipsePath(pic.cr(), 140, 30, 136, 26);
        fillRadial(pic.cr(), 140, 30, 136, Rgb{0, 0, 0, 0.35}, Rgb{0, 0, 0, 0});
        out.addPicture("menu/shadow.png", pic);
    }
    {
        Picture pic(80, 72);
        cairo_t* cr = pic.cr();
        cairo_new_path(cr);
        // Starts at the bottom tip, climbs the left side to the notch at (40, 20) and comes down
        // the right. The control points mirror each other about x = 40 (-10 with 90, 12 with 68),
        // so a change on one side needs its twin.
        cairo_move_to(cr, 40, 66);
        cairo_curve_to(cr, -10, 30, 12, -8, 40, 20);
        cairo_curve_to(cr, 68, -8, 90, 30, 40, 66);
        cairo_close_path(cr);
        outlineKeep(cr, 6);
        fillVertical(cr, 0, 66, hex(0xff9ac0), hex(0xff3d7f));
        out.addPicture("menu/heart.png", pic);
    }
    {
        Picture pic(80, 100);
        cairo_t* cr = pic.cr();
        // Builds head, stem and flag as one path. It is a lambda because cairo_stroke uses the
        // path up and the fill needs it again.
        auto note = [&]() {
            cairo_new_path(cr);
            cairo_save(cr);
            cairo_translate(cr, 26, 80);
            cairo_rotate(cr, -0.4);
            cairo_scale(cr, 1.3, 1.0);
            cairo_arc(cr, 0, 0, 14, 0, 2 * M_PI);
            // Restored before any stroking, so the tilt and stretch shape the head but not the
            // pen, and the outline keeps an even width.
            cairo_restore(cr);
            cairo_close_path(cr);
            addRoundedRect(cr, 36, 12, 9, 70, 4);
            cairo_new_sub_path(cr);
            cairo_move_to(cr, 38, 12);
            cairo_curve_to(cr, 56, 18, 72, 30, 66, 52);
            cairo_curve_to(cr, 64, 38, 54, 32, 44, 32);
            cairo_close_path(cr);
        };
        // Outline first, then the fill over its inner half, which leaves about four pixels showing
        // around the note.
        note();
        setColor(cr, ink::outline);
        cairo_set_line_width(cr, 8);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
        note();
        setColor(cr, hex(0x5a8cff));
        cairo_fill(cr);
        out.addPicture("menu/note.png", pic);
    }
}

void splash(AssetSet& out) {
    GroupTheme theme = groupTheme(1);
    theme.skyTop = hex(0xffc6e0);
    theme.skyBottom = hex(0xfff6e6);
    auto bg = drawBackground(theme, 301, 640);
    cairo_t* cr = bg->cr();
    // Shares titleWord with the menu, so the name has the same lettering on both screens, larger
    // here. The characters and the loading text are painted after it and would cover it if moved
    // up.
    titleWord(cr, "Pondervale", 720, 900, 250, 1300);
    drawCharacter(cr, Character::Man, 520, 1420, 170, Mood::Happy);
    drawCharacter(cr, Character::Woman, 930, 1440, 150, Mood::Wink);
    TextStyle t = bodyText(56);
    t.fill = hex(0x7a3d8a);
    drawText(cr, "loading...", 720, 1760, t);
    out.addPicture("start/background.png", *bg);
}

}  // namespace

// Other code finds these pictures by path: the menu layouts name menu/woman.png, man.png,
// shadow.png, heart.png and note.png, so a rename here must be made there too.
void makeMenuArt(AssetSet& out) {
    menuBackground(out);
    addClouds(out, "menu", {{420, 200}, {560, 250}, {330, 160}});
    title(out);
    menuButtons(out);
    characterParts(out);
    splash(out);
}

}  // namespace assetgen
