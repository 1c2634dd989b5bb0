/*
 * Draws the shared pieces of the game's art, such as buttons, cards, characters and stars, and
 * sets the text styles used on them. drawButton and drawCard return a new picture, while the
 * functions given a cairo context paint into a picture the caller owns. The add functions build on
 * these and hand the finished pictures to an AssetSet under their file names. Shapes are commonly
 * laid down as a path, stroked by outlineKeep and then filled, so only the outer half of the line
 * shows. Since outlineKeep and the gradient fills leave the path in place, it has to be cleared
 * before unrelated drawing.
 */
#include "tools/assetgen/Widgets.h"

#include <algorithm>
#include <cmath>

namespace assetgen {


// Paints from back to front: lip, face, gloss, then icon and words. For 600 x 150, pad is 5.25,
// lip 11 and the face 589.5 x 128.5. The face starts at row 5.25, or at 14.05 when pressed, while
// the lip stays put and ends at 144.75.
std::unique_ptr<Picture> drawButton(int w, int h, const ButtonStyle& style, ButtonState state) {
    auto pic = std::make_unique<Picture>(w, h);
    cairo_t* cr = pic->cr();
    const double pad = std::max(3.0, std::min(w, h) * 0.035);
    const double lip = std::round(std::min(w, h) * 0.075);
    // A pressed face sinks by 0.8 of the lip, so a thin edge of the lip still shows below it.
    const double press = state == ButtonState::Pressed ? lip * 0.8 : 0;
    Rgb face = style.face;
    // Darkened before anything is painted, so the lip, the gradient and the outline of the words
    // all follow the pressed colour.
    if (state == ButtonState::Pressed) face = face.darker(0.18);
    const double fw = w - 2 * pad, fh = h - 2 * pad - lip;
    const double fy = pad + press;
    auto shape = [&](double y) {
        if (style.round) {
            // The lip has already been taken from the height, so a square round button gets its
            // radius from the height: 110 x 110 gives 47.15.
            double r = std::min(fw, fh) / 2;
            circlePath(cr, w / 2.0, y + fh / 2, r);
        } else {
            // The corner is a share of the largest possible radius: 1 gives fully round ends and 0
            // gives square corners.
            roundedRect(cr, pad, y, fw, fh, std::min(fh / 2, fw / 2) * style.corner);
        }
    };
    // Lip below the face: what the face sinks into when pressed.
    shape(pad + lip);
    // Half of this line is 0.8 of pad, so the outline stays inside the picture. A wider line would
    // be cut at the edges.
    outlineKeep(cr, pad * 1.6);
    setColor(cr, face.darker(0.35));
    cairo_fill(cr);
    // Face with a soft vertical gradient and the dark outline.
    shape(fy);
    outlineKeep(cr, pad * 1.6);
    fillVertical(cr, fy, fy + fh, face.lighter(0.25), face.darker(0.08));
    cairo_new_path(cr);
    // Gloss on the upper half.
    cairo_save(cr);
    // Clipping keeps the gloss within the face. A clip can only shrink, so the restore below is
    // needed before the icon and words are drawn.
    shape(fy);
    cairo_clip(cr);
    if (style.round) {
        ellipsePath(cr, w / 2.0, fy + fh * 0.28, fw * 0.32, fh * 0.2);
    } else {
        roundedRect(cr, pad + fh * 0.25, fy + fh * 0.08, fw - fh * 0.5, fh * 0.34, fh * 0.17);
    }
    setColor(cr, Rgb{1, 1, 1, 0.35});
    cairo_fill(cr);
    cairo_restore(cr);

    // Icon and words share the face: the icon on the left of the words, or centred alone.
    const double cy = fy + fh / 2;
    const Rgb wordOutline = face.darker(0.55);
    double iconSize = fh * 0.62;
    if (style.round) iconSize = std::min(fw, fh) * 0.56;
    if (style.label.empty()) {
        if (style.icon != Icon::None) {
            // A faint dark copy goes first, 1 to the right and slightly lower, so the icon seems
            // to stand off the face.
            drawIcon(cr, style.icon, w / 2.0 + 1, cy + iconSize * 0.04, iconSize, wordOutline.withAlpha(0.35));
            drawIcon(cr, style.icon, w / 2.0, cy, iconSize, style.labelColor);
        }
    } else {
        // A labelSize of zero or less means half the face height.
        double size = style.labelSize > 0 ? style.labelSize : fh * 0.5;
        double textLeft = pad + fh * 0.28, textRight = w - pad - fh * 0.28;
        if (style.icon != Icon::None) {
            iconSize = fh * 0.56;
            double ix = pad + fh * 0.52;
            drawIcon(cr, style.icon, ix, cy, iconSize, style.labelColor);
            // The words are centred in what the icon leaves free, not on the button. On a 600 x
            // 150 button they have from about 117 to 559, so their centre is near 338 instead of
            // 300.
            textLeft = ix + iconSize * 0.62;
        }
        TextStyle t = titleText(size, wordOutline);
        t.fill = style.labelColor;
        drawText(cr, style.label, (textLeft + textRight) / 2, cy, t, textRight - textLeft);
    }
    // The disabled look is made from the finished normal button, so the icon and words are changed
    // along with the face.
    if (state == ButtonState::Disabled) return disabledCopy(*pic);
    return pic;
}

// The stem has no extension; _0 is the normal picture and _1 the pressed one. Both have the same
// size, so a press does not shift the button.
void addButton(AssetSet& out, const std::string& stem, int w, int h, const ButtonStyle& style) {
    out.addPicture(stem + "_0.png", *drawButton(w, h, style, ButtonState::Normal));
    out.addPicture(stem + "_1.png", *drawButton(w, h, style, ButtonState::Pressed));
}

// Unlike addButton, this takes three complete file names, extension included, and adds the
// disabled state.
void addButtonStates(AssetSet& out, const std::string& normal, const std::string& pressed,
                     const std::string& disabled, int w, int h, const ButtonStyle& style) {
    out.addPicture(normal, *drawButton(w, h, style, ButtonState::Normal));
    out.addPicture(pressed, *drawButton(w, h, style, ButtonState::Pressed));
    out.addPicture(disabled, *drawButton(w, h, style, ButtonState::Disabled));
}

// All the offsets are shares of r, so one drawing serves every size; only the line width has a
// floor, 1.5, to stay visible on small balls. The hair tuft rises above the circle, so the picture
// needs spare room over the top edge.
void drawCharacter(cairo_t* cr, Character who, double cx, double cy, double r, Mood mood) {
    const Rgb body = who == Character::Man ? ink::man : ink::woman;
    const double lw = std::max(1.5, r * 0.07);
    cairo_save(cr);
    // Body: a shaded ball with a dark outline.
    circlePath(cr, cx, cy, r);
    outlineKeep(cr, lw * 2);
    // The inner circle is moved up and left, which puts the light on that side, and the outer one
    // is slightly larger than the body.
    cairo_pattern_t* p = cairo_pattern_create_radial(cx - r * 0.35, cy - r * 0.4, r * 0.1, cx, cy, r * 1.05);
    Rgb hi = body.lighter(0.55), lo = body.darker(0.25);
    cairo_pattern_add_color_stop_rgb(p, 0, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(p, 0.55, body.r, body.g, body.b);
    cairo_pattern_add_color_stop_rgb(p, 1, lo.r, lo.g, lo.b);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // The context holds its own reference while the pattern is its source; this releases the one
    // taken at creation, which would otherwise leak.
    cairo_pattern_destroy(p);
    ellipsePath(cr, cx - r * 0.42, cy - r * 0.55, r * 0.22, r * 0.13);
    setColor(cr, Rgb{1, 1, 1, 0.6});
    cairo_fill(cr);

    // Hair tuft for him, a bow for her.
    if (who == Character::Man) {
        cairo_new_path(cr);
        cairo_move_to(cr, cx - r * 0.05, cy - r * 0.98);
        cairo_curve_to(cr, cx - r * 0.1, cy - r * 1.3, cx + r * 0.3, cy - r * 1.3, cx + r * 0.22, cy - r * 1.1);
        setColor(cr, ink::outline);
        cairo_set_line_width(cr, lw * 1.3);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    } else {
        // The knot's centre lies up and right of the middle. Both loops start and end there,
        // mirrored by side, and the small circle drawn last covers the place where they meet.
        double bx = cx + r * 0.5, by = cy - r * 0.78;
        for (int side = -1; side <= 1; side += 2) {
            cairo_new_path(cr);
            cairo_move_to(cr, bx, by);
            cairo_curve_to(cr, bx + side * r * 0.35, by - r * 0.4, bx + side * r * 0.55, by + r * 0.05, bx, by);
            cairo_close_path(cr);
            outlineKeep(cr, lw * 1.4);
            setColor(cr, hex(0xff3d7f));
            cairo_fill(cr);
        }
        circlePath(cr, bx, by, r * 0.1);
        outlineKeep(cr, lw);
        setColor(cr, hex(0xffd23f));
        cairo_fill(cr);
    }

    // Eyes.
    const double ex = r * 0.34, ey = cy - r * 0.08, ew = r * 0.2, eh = r * 0.27;
    for (int side = -1; side <= 1; side += 2) {
        double x = cx + side * ex;
        // Only the eye on the viewer's right winks. Rows grow downward, so the arc from 1.1 to 1.9
        // pi passes over the top and gives an arched lid.
        if (mood == Mood::Wink && side == 1) {
            cairo_new_path(cr);
            cairo_arc(cr, x, ey + eh * 0.2, ew * 0.9, M_PI * 1.1, M_PI * 1.9);
            setColor(cr, ink::outline);
            cairo_set_line_width(cr, lw * 1.2);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
            continue;
        }
        ellipsePath(cr, x, ey, ew, eh);
        outlineKeep(cr, lw);
        setColor(cr, Rgb{1, 1, 1});
        cairo_fill(cr);
        // The minus sign moves both pupils towards the nose. A sad face also looks further down,
        // 0.3 of the eye's height instead of 0.15.
        double px = x + side * -ew * 0.15, py = ey + eh * (mood == Mood::Sad ? 0.3 : 0.15);
        ellipsePath(cr, px, py, ew * 0.6, eh * 0.62);
        setColor(cr, ink::outline);
        cairo_fill(cr);
        circlePath(cr, px - ew * 0.22, py - eh * 0.25, ew * 0.22);
        setColor(cr, Rgb{1, 1, 1});
        cairo_fill(cr);
        if (who == Character::Woman) {
            // Lashes on the outer top.
            for (int k = 0; k < 2; ++k) {
                // Straight up is -pi/2, and side turns the angle outwards by 0.55 and then 1.0
                // radians. The lash starts at that point on the eye's edge.
                double a = -M_PI / 2 + side * (0.55 + k * 0.45);
                double x0 = x + ew * std::cos(a), y0 = ey + eh * std::sin(a);
                strokeLine(cr, x0, y0, x0 + side * r * 0.1 * std::cos(0.4 + k * 0.3), y0 - r * 0.1 * std::sin(0.9 - k * 0.3),
                     ink::outline, lw * 0.8);
            }
        }
        if (mood == Mood::Sad) {
            // The inner ends of the brows are the higher ones: 1.5 eye heights above the eye's
            // centre, against 1.0 at the outer ends.
            strokeLine(cr, x - ew * 1.0, ey - eh * 1.25 + side * -eh * 0.25, x + ew * 1.0, ey - eh * 1.25 + side * eh * 0.25,
                 ink::outline, lw);
        }
    }
    // Cheeks.
    for (int side = -1; side <= 1; side += 2) {
        ellipsePath(cr, cx + side * r * 0.6, cy + r * 0.25, r * 0.14, r * 0.08);
        setColor(cr, hex(0xff4f7a, 0.45));
        cairo_fill(cr);
    }
    // Mouth.
    const double my = cy + r * 0.34;
    cairo_new_path(cr);
    // Each mood paints its own mouth. Happy and Wink share the open smile, so they differ only in
    // the eye.
    switch (mood) {
        case Mood::Happy:
        case Mood::Wink:
            cairo_move_to(cr, cx - r * 0.24, my - r * 0.04);
            cairo_curve_to(cr, cx - r * 0.2, my + r * 0.26, cx + r * 0.2, my + r * 0.26, cx + r * 0.24, my - r * 0.04);
            cairo_close_path(cr);
            outlineKeep(cr, lw);
            setColor(cr, hex(0xc2185b));
            cairo_fill(cr);
            ellipsePath(cr, cx, my + r * 0.12, r * 0.1, r * 0.05);
            setColor(cr, hex(0xff8aa8));
            cairo_fill(cr);
            break;
        case Mood::Sad:
            // The arc runs over the top of its circle, so the ends point down into a frown.
            cairo_arc(cr, cx, my + r * 0.2, r * 0.18, M_PI * 1.15, M_PI * 1.85);
            setColor(cr, ink::outline);
            cairo_set_line_width(cr, lw * 1.2);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
            // A tear.
            cairo_new_path(cr);
            // The tear hangs from the lower edge of the left eye only, and the curve returns to
            // its starting point.
            cairo_move_to(cr, cx - ex - ew * 0.6, ey + eh * 1.0);
            cairo_curve_to(cr, cx - ex - ew * 1.3, ey + eh * 1.9, cx - ex + ew * 0.1, ey + eh * 1.9,
                           cx - ex - ew * 0.6, ey + eh * 1.0);
            setColor(cr, hex(0x6ec8ff));
            cairo_fill(cr);
            break;
        case Mood::Surprised:
            ellipsePath(cr, cx, my + r * 0.06, r * 0.11, r * 0.14);
            setColor(cr, ink::outline);
            cairo_fill(cr);
            break;
    }
    // This brings back the caller's colour, line width and cap. Cairo does not save the path with
    // them, but each mouth ends in a fill or stroke that clears it.
    cairo_restore(cr);
}

// Leaves the path for the fill that follows, and also leaves the colour and line width changed for
// the caller.
void outlineKeep(cairo_t* cr, double width) {
    setColor(cr, ink::outline);
    cairo_set_line_width(cr, width);
    cairo_stroke_preserve(cr);
}

// The caller must choose a centre and radius that fit w x h; whatever reaches past the picture is
// cut off.
void addCharacter(AssetSet& out, const std::string& path, int w, int h, Character who, double cx, double cy,
                  double r, Mood mood) {
    Picture pic(w, h);
    drawCharacter(pic.cr(), who, cx, cy, r, mood);
    out.addPicture(path, pic);
}

void drawPointingHand(cairo_t* cr) {
    // Index finger up on the left, the other fingers folded over the palm, thumb at the side.
    auto glove = [&]() {
        // The five parts overlap within one path. The stroke draws every edge, and the white fill
        // then covers the lines inside, leaving a single outline around the whole hand, 6 wide.
        cairo_new_path(cr);
        addRoundedRect(cr, 30, 6, 32, 92, 16);
        addRoundedRect(cr, 58, 50, 28, 42, 14);
        addRoundedRect(cr, 82, 56, 28, 40, 14);
        addRoundedRect(cr, 26, 70, 86, 74, 30);
        addRoundedRect(cr, 8, 84, 40, 30, 15);
    };
    glove();
    setColor(cr, ink::outline);
    cairo_set_line_width(cr, 12);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    // The path is built again because cairo_stroke used it up.
    glove();
    setColor(cr, Rgb{1, 1, 1});
    cairo_fill(cr);
    // The short lines stand at 60 and 84, in the middle of the narrow overlaps between
    // neighbouring fingers.
    for (double x : {60.0, 84.0}) {
        cairo_new_path(cr);
        cairo_move_to(cr, x, 60);
        cairo_line_to(cr, x, 84);
        strokeKeep(cr, hex(0xb8b0c8), 4);
    }
    cairo_new_path(cr);
}

void drawAimArrow(cairo_t* cr) {
    // Seven points from the tip round the head and shaft, symmetrical about x 50; the shaft is 32
    // wide and the head 88.
    polygonPath(cr, {{50, 8}, {94, 100}, {66, 100}, {66, 292}, {34, 292}, {34, 100}, {6, 100}});
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    outlineKeep(cr, 10);
    fillVertical(cr, 8, 292, hex(0xfff7b0), hex(0xffb52e));
    cairo_new_path(cr);
}

void drawStar(cairo_t* cr, double cx, double cy, double r, bool empty) {
    cairo_save(cr);
    const double lw = std::max(1.5, r * 0.1);
    starPath(cr, cx, cy, r, r * 0.5);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // An empty star is see-through and has a thinner outline, so it reads as a socket on any
    // background. It returns before the gold and gloss.
    if (empty) {
        setColor(cr, Rgb{0, 0, 0, 0.18});
        cairo_fill_preserve(cr);
        setColor(cr, ink::outline.withAlpha(0.35));
        cairo_set_line_width(cr, lw);
        cairo_stroke(cr);
        cairo_restore(cr);
        return;
    }
    outlineKeep(cr, lw * 2);
    fillVertical(cr, cy - r, cy + r, hex(0xfff07a), ink::goldDark);
    // The gradient fill keeps the large star's path; without this it could be filled again
    // together with the highlight.
    cairo_new_path(cr);
    starPath(cr, cx, cy - r * 0.08, r * 0.6, r * 0.3);
    setColor(cr, Rgb{1, 1, 1, 0.35});
    cairo_fill(cr);
    ellipsePath(cr, cx - r * 0.18, cy - r * 0.3, r * 0.14, r * 0.08);
    setColor(cr, Rgb{1, 1, 1, 0.85});
    cairo_fill(cr);
    cairo_restore(cr);
}

void drawCloud(cairo_t* cr, double w, double h, const Rgb& color) {
    // Puffs on a flat base; everything stays inside w x h.
    struct Puff { double x, y, r; };
    // Centres are shares of the width and height, and radii shares of the smaller of w and 1.6 h.
    // At 380 x 180 that is 288, so the third puff has a radius of about 54 around (228, 72) and
    // its top near row 18.
    const Puff puffs[] = {{0.2, 0.66, 0.2}, {0.38, 0.46, 0.27}, {0.6, 0.4, 0.3}, {0.8, 0.62, 0.2}};
    cairo_save(cr);
    auto path = [&](double grow) {
        cairo_new_path(cr);
        for (const Puff& p : puffs) {
            // Without a new sub-path, cairo_arc would draw a line from the end of the last puff to
            // the start of this one.
            cairo_new_sub_path(cr);
            cairo_arc(cr, p.x * w, p.y * h, p.r * std::min(w, h * 1.6) * 0.62 + grow, 0, 2 * M_PI);
        }
        addRoundedRect(cr, w * 0.08, h * 0.55, w * 0.84, h * 0.38, h * 0.19);
    };
    path(0);
    // The winding rule fills the overlaps of puffs and base as one shape, where the even-odd rule
    // would leave holes.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    fillVertical(cr, 0, h, color, color.darker(0.08));
    cairo_restore(cr);
}

// Numbers come from the position in the list, starting at 0, so reordering the sizes changes which
// file gets which cloud. An empty list adds nothing.
void addClouds(AssetSet& out, const std::string& folder, const std::vector<std::pair<int, int>>& sizes) {
    for (size_t i = 0; i < sizes.size(); ++i) {
        Picture pic(sizes[i].first, sizes[i].second);
        drawCloud(pic.cr(), sizes[i].first, sizes[i].second, Rgb{1, 1, 1, 0.95});
        out.addPicture(folder + "/cloud_" + std::to_string(i) + ".png", pic);
    }
}

// For 1100 x 900 with a band of 180, the border covers rows 14..876, the shadow shows down to 892,
// and the cream face covers 40..1060 by 194..850.
std::unique_ptr<Picture> drawCard(int w, int h, const CardStyle& style) {
    auto pic = std::make_unique<Picture>(w, h);
    cairo_t* cr = pic->cr();
    const double m = 14, radius = 70;
    // Drop shadow, border, cream face.
    roundedRect(cr, m, m + 12, w - 2 * m, h - 2 * m - 6, radius);
    setColor(cr, Rgb{0, 0, 0, 0.25});
    cairo_fill(cr);
    roundedRect(cr, m, m, w - 2 * m, h - 2 * m - 10, radius);
    outlineKeep(cr, 10);
    fillVertical(cr, m, h - m, style.theme.lighter(0.1), style.theme.darker(0.15));
    const double inset = 26;
    // Without a title band the cream face starts 26 inside the border, the same as at the sides.
    const double top = style.titleBand > 0 ? m + style.titleBand : m + inset;
    roundedRect(cr, m + inset, top, w - 2 * (m + inset), h - m - 10 - inset - top, radius - inset);
    fillVertical(cr, top, h - m, ink::cream, hex(0xfbecd6));
    // Uses the face's path again, which the gradient fill has kept, so this line must come before
    // the path is cleared.
    strokeKeep(cr, style.theme.darker(0.3).withAlpha(0.5), 5);
    cairo_new_path(cr);
    if (!style.title.empty()) {
        double bandCentre = style.titleBand > 0 ? m + style.titleBand / 2 + 4 : m + inset + 90;
        // On a card 1100 wide the room is 940. A titleWidth can only narrow it, for example to
        // keep clear of a close button.
        const double room = w - 2 * (m + inset + 40);
        drawText(cr, style.title, w / 2.0, bandCentre, titleText(std::min(110.0, style.titleBand * 0.6), style.theme.darker(0.55)),
                 style.titleWidth > 0 ? std::min(room, style.titleWidth) : room);
    }
    return pic;
}

// Outline and shadow grow with the size but never fall below 2: size 110 gives 9.9 and 6.6. The
// style is returned by value, so callers can change its fields freely.
TextStyle titleText(double size, const Rgb& outline) {
    TextStyle t;
    t.face = Face::Bold;
    t.size = size;
    t.fill = Rgb{1, 1, 1};
    t.outline = outline;
    t.outlineWidth = std::max(2.0, size * 0.09);
    t.shadow = Rgb{0, 0, 0, 0.25};
    t.shadowDy = std::max(2.0, size * 0.06);
    return t;
}

// Plain dark words; the outline and shadow fields keep the defaults of TextStyle.
TextStyle bodyText(double size) {
    TextStyle t;
    t.face = Face::Bold;
    t.size = size;
    t.fill = ink::outline;
    return t;
}

}  // namespace assetgen
