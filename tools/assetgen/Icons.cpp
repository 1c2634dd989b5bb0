// The icons on buttons, each drawn to fit a square of side s centred on (cx, cy).
#include "tools/assetgen/Widgets.h"

#include <cmath>

namespace assetgen {

namespace {

// Draws one button icon at a time as vector shapes on the caller's Cairo context. drawIcon picks a
// case, which builds paths from offsets and line widths that are fractions of s, so one drawing
// serves any size. The small helpers here cover repeated shapes, and stars, text and the ball
// character come from the shared drawing code. Parts are painted in order, later ones over earlier
// ones, and each path is filled or stroked before the next shape helper replaces it.
void fillWith(cairo_t* cr, const Rgb& c) {
    setColor(cr, c);
    cairo_fill(cr);
}

// The cone's mouth is at cx + 0.02 s, so nearly all of the shape lies left of cx. That leaves the
// right half free for the sound waves or the cross.
void speaker(cairo_t* cr, double cx, double cy, double s, const Rgb& c) {
    polygonPath(cr, {{cx - s * 0.42, cy - s * 0.14}, {cx - s * 0.22, cy - s * 0.14},
                     {cx + s * 0.02, cy - s * 0.36}, {cx + s * 0.02, cy + s * 0.36},
                     {cx - s * 0.22, cy + s * 0.14}, {cx - s * 0.42, cy + s * 0.14}});
    fillWith(cr, c);
}

// Multiplying the x offsets by dir mirrors the shape. The triangle runs from 0.26 s behind cx to
// 0.36 s ahead of it, which puts its centroid about 0.05 s behind cx; callers shift cx to balance
// that.
void arrowHead(cairo_t* cr, double cx, double cy, double s, double dir, const Rgb& c) {
    // A chunky triangle pointing along dir (+1 right, -1 left).
    polygonPath(cr, {{cx + dir * s * 0.36, cy}, {cx - dir * s * 0.26, cy - s * 0.38},
                     {cx - dir * s * 0.26, cy + s * 0.38}});
    setColor(cr, c);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, s * 0.12);
    // The round-joined stroke softens the corners and adds 0.06 s around the triangle. It has to
    // preserve the path, or the fill below would have nothing left to paint.
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
}

}  // namespace

// c is the main colour, but some icons use it only in part or not at all: Star ignores it, and
// BallPlus uses it just for the plus sign.
void drawIcon(cairo_t* cr, Icon icon, double cx, double cy, double s, const Rgb& c) {
    // The cases change source colour, line width, caps and joins freely; the save and restore pair
    // keeps that from leaking into the caller's later drawing. Cairo does not save the current
    // path, so a caller's unfinished path is lost.
    cairo_save(cr);
    switch (icon) {
        case Icon::None: break;
        case Icon::Play: arrowHead(cr, cx + s * 0.06, cy, s, 1, c); break;
        case Icon::Next:
            // The two heads overlap into one double arrow: the first tip reaches cx + 0.168 s,
            // while the second starts at cx - 0.008 s.
            arrowHead(cr, cx - s * 0.12, cy, s * 0.8, 1, c);
            arrowHead(cr, cx + s * 0.2, cy, s * 0.8, 1, c);
            break;
        case Icon::ArrowLeft: arrowHead(cr, cx - s * 0.05, cy, s, -1, c); break;
        case Icon::ArrowRight: arrowHead(cr, cx + s * 0.05, cy, s, 1, c); break;
        case Icon::Star: drawStar(cr, cx, cy, s * 0.48); break;
        case Icon::Trophy:
            cairo_new_path(cr);
            cairo_move_to(cr, cx - s * 0.3, cy - s * 0.38);
            cairo_line_to(cr, cx + s * 0.3, cy - s * 0.38);
            cairo_curve_to(cr, cx + s * 0.3, cy + s * 0.05, cx + s * 0.12, cy + s * 0.12, cx + s * 0.06, cy + s * 0.14);
            cairo_line_to(cr, cx + s * 0.06, cy + s * 0.28);
            cairo_line_to(cr, cx + s * 0.22, cy + s * 0.4);
            cairo_line_to(cr, cx - s * 0.22, cy + s * 0.4);
            cairo_line_to(cr, cx - s * 0.06, cy + s * 0.28);
            cairo_line_to(cr, cx - s * 0.06, cy + s * 0.14);
            cairo_curve_to(cr, cx - s * 0.12, cy + s * 0.12, cx - s * 0.3, cy + s * 0.05, cx - s * 0.3, cy - s * 0.38);
            cairo_close_path(cr);
            fillWith(cr, c);
            cairo_new_path(cr);
            // With y pointing down, 0.5 pi to 1.5 pi passes through the left, giving the left
            // handle. The right one runs the negative way through angle 0.
            cairo_arc(cr, cx - s * 0.3, cy - s * 0.2, s * 0.13, M_PI * 0.5, M_PI * 1.5);
            // Without a new subpath, Cairo would join the end of the left handle to the start of
            // the right one with a line across the cup.
            cairo_new_sub_path(cr);
            cairo_arc_negative(cr, cx + s * 0.3, cy - s * 0.2, s * 0.13, M_PI * 0.5, -M_PI * 0.5);
            setColor(cr, c);
            cairo_set_line_width(cr, s * 0.07);
            cairo_stroke(cr);
            break;
        case Icon::Question: {
            TextStyle t;
            t.size = s * 0.95;
            t.fill = c;
            drawText(cr, "?", cx, cy, t);
            break;
        }
        case Icon::Exit:
            roundedRect(cr, cx - s * 0.36, cy - s * 0.4, s * 0.42, s * 0.8, s * 0.06);
            setColor(cr, c);
            cairo_set_line_width(cr, s * 0.09);
            cairo_stroke(cr);
            // The shaft stops at cx + 0.36 s, inside the head drawn next, which spans about 0.18 s
            // to 0.46 s, so its round end does not show.
            strokeLine(cr, cx - s * 0.04, cy, cx + s * 0.36, cy, c, s * 0.1);
            arrowHead(cr, cx + s * 0.3, cy, s * 0.45, 1, c);
            break;
        case Icon::SpeakerOn:
            speaker(cr, cx - s * 0.06, cy, s, c);
            for (int i = 1; i <= 2; ++i) {
                cairo_new_path(cr);
                // The radii are 0.32 s and 0.48 s. The outer wave reaches cx - 0.02 s + 0.48 s
                // plus half its line width, 0.04 s, which is exactly cx + 0.5 s.
                cairo_arc(cr, cx - s * 0.02, cy, s * (0.16 + 0.16 * i), -0.85, 0.85);
                setColor(cr, c);
                cairo_set_line_width(cr, s * 0.08);
                cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                cairo_stroke(cr);
            }
            break;
        case Icon::SpeakerOff:
            speaker(cr, cx - s * 0.1, cy, s, c);
            strokeLine(cr, cx + s * 0.12, cy - s * 0.16, cx + s * 0.42, cy + s * 0.16, c, s * 0.09);
            strokeLine(cr, cx + s * 0.12, cy + s * 0.16, cx + s * 0.42, cy - s * 0.16, c, s * 0.09);
            break;
        case Icon::Pause:
            roundedRect(cr, cx - s * 0.28, cy - s * 0.34, s * 0.2, s * 0.68, s * 0.05);
            fillWith(cr, c);
            roundedRect(cr, cx + s * 0.08, cy - s * 0.34, s * 0.2, s * 0.68, s * 0.05);
            fillWith(cr, c);
            break;
        case Icon::Plus:
            strokeLine(cr, cx - s * 0.3, cy, cx + s * 0.3, cy, c, s * 0.16);
            strokeLine(cr, cx, cy - s * 0.3, cx, cy + s * 0.3, c, s * 0.16);
            break;
        case Icon::BallPlus: {
            // The ball character with a plus badge: the button that adds balls, standing for the
            // balls themselves so the count beside it needs no picture of its own.
            drawCharacter(cr, Character::Man, cx - s * 0.08, cy + s * 0.06, s * 0.56, Mood::Happy);
            // The badge overhangs the ball's lower right: its edge is at cx + 0.73 s, before the
            // outline, so a picture holding this icon needs spare room there.
            const double bx = cx + s * 0.46, by = cy + s * 0.4, br = s * 0.27;
            circlePath(cr, bx, by, br);
            outlineKeep(cr, s * 0.07);
            setColor(cr, ink::green);
            cairo_fill(cr);
            strokeLine(cr, bx - br * 0.55, by, bx + br * 0.55, by, c, br * 0.34);
            strokeLine(cr, bx, by - br * 0.55, bx, by + br * 0.55, c, br * 0.34);
            break;
        }
        case Icon::Home:
            // The outline runs up and around the doorway, so the door is a real gap showing the
            // button behind. It is 0.16 s wide, narrowed to 0.11 s by the stroke.
            polygonPath(cr, {{cx, cy - s * 0.42}, {cx + s * 0.42, cy - s * 0.04},
                             {cx + s * 0.28, cy - s * 0.04}, {cx + s * 0.28, cy + s * 0.38},
                             {cx + s * 0.08, cy + s * 0.38}, {cx + s * 0.08, cy + s * 0.14},
                             {cx - s * 0.08, cy + s * 0.14}, {cx - s * 0.08, cy + s * 0.38},
                             {cx - s * 0.28, cy + s * 0.38}, {cx - s * 0.28, cy - s * 0.04},
                             {cx - s * 0.42, cy - s * 0.04}});
            setColor(cr, c);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_set_line_width(cr, s * 0.05);
            cairo_stroke_preserve(cr);
            cairo_fill(cr);
            break;
        case Icon::Grid:
            for (int row = 0; row < 2; ++row) {
                for (int col = 0; col < 2; ++col) {
                    // Cells of 0.32 s at a 0.4 s pitch leave gaps of 0.08 s and span -0.36 s to
                    // +0.36 s, centred on both axes.
                    roundedRect(cr, cx - s * 0.36 + col * s * 0.4, cy - s * 0.36 + row * s * 0.4, s * 0.32, s * 0.32,
                                s * 0.07);
                    fillWith(cr, c);
                }
            }
            break;
        case Icon::Retry: {
            cairo_new_path(cr);
            // The arc covers 297 degrees, from -36 to 261, leaving a gap at the top right.
            cairo_arc(cr, cx, cy, s * 0.3, -M_PI * 0.2, M_PI * 1.45);
            setColor(cr, c);
            cairo_set_line_width(cr, s * 0.12);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
            // This is the arc's starting point, about (cx + 0.243 s, cy - 0.176 s); the head is
            // built around it, so a change to the radius or start angle must be made here too.
            double ax = cx + s * 0.3 * std::cos(-M_PI * 0.2), ay = cy + s * 0.3 * std::sin(-M_PI * 0.2);
            polygonPath(cr, {{ax + s * 0.2, ay - s * 0.02}, {ax - s * 0.14, ay - s * 0.14},
                             {ax + s * 0.02, ay + s * 0.2}});
            fillWith(cr, c);
            break;
        }
        case Icon::Close:
            strokeLine(cr, cx - s * 0.28, cy - s * 0.28, cx + s * 0.28, cy + s * 0.28, c, s * 0.16);
            strokeLine(cr, cx - s * 0.28, cy + s * 0.28, cx + s * 0.28, cy - s * 0.28, c, s * 0.16);
            break;
        case Icon::Check:
            cairo_new_path(cr);
            cairo_move_to(cr, cx - s * 0.32, cy + s * 0.02);
            cairo_line_to(cr, cx - s * 0.08, cy + s * 0.28);
            cairo_line_to(cr, cx + s * 0.34, cy - s * 0.26);
            setColor(cr, c);
            cairo_set_line_width(cr, s * 0.16);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke(cr);
            break;
        case Icon::Tv:
            roundedRect(cr, cx - s * 0.42, cy - s * 0.28, s * 0.84, s * 0.6, s * 0.1);
            fillWith(cr, c);
            strokeLine(cr, cx - s * 0.16, cy - s * 0.44, cx, cy - s * 0.3, c, s * 0.06);
            strokeLine(cr, cx + s * 0.16, cy - s * 0.44, cx, cy - s * 0.3, c, s * 0.06);
            polygonPath(cr, {{cx - s * 0.08, cy - s * 0.12}, {cx + s * 0.16, cy + s * 0.02},
                             {cx - s * 0.08, cy + s * 0.16}});
            // darker(0.6) keeps 40% of each channel, so the triangle stands out from the screen in
            // the same hue.
            fillWith(cr, c.darker(0.6));
            break;
        case Icon::Download:
            strokeLine(cr, cx, cy - s * 0.4, cx, cy + s * 0.08, c, s * 0.14);
            polygonPath(cr, {{cx - s * 0.26, cy - s * 0.04}, {cx + s * 0.26, cy - s * 0.04},
                             {cx, cy + s * 0.24}});
            fillWith(cr, c);
            strokeLine(cr, cx - s * 0.38, cy + s * 0.38, cx + s * 0.38, cy + s * 0.38, c, s * 0.12);
            break;
        case Icon::Lock:
            cairo_new_path(cr);
            // From pi to 2 pi is the upper half of the circle, as y points down.
            cairo_arc(cr, cx, cy - s * 0.1, s * 0.2, M_PI, 2 * M_PI);
            setColor(cr, c);
            cairo_set_line_width(cr, s * 0.1);
            cairo_stroke(cr);
            cairo_new_path(cr);
            cairo_move_to(cr, cx - s * 0.2, cy - s * 0.1);
            cairo_line_to(cr, cx - s * 0.2, cy);
            cairo_move_to(cr, cx + s * 0.2, cy - s * 0.1);
            cairo_line_to(cr, cx + s * 0.2, cy);
            // Colour and line width carry over from the previous stroke, which clears only the
            // path.
            cairo_stroke(cr);
            // The body goes on after the shackle because its top, at cy - 0.02 s, covers the leg
            // ends at cy.
            roundedRect(cr, cx - s * 0.32, cy - s * 0.02, s * 0.64, s * 0.46, s * 0.08);
            fillWith(cr, c);
            circlePath(cr, cx, cy + s * 0.18, s * 0.07);
            fillWith(cr, c.darker(0.5));
            break;
        case Icon::Flag:
            strokeLine(cr, cx - s * 0.28, cy - s * 0.42, cx - s * 0.28, cy + s * 0.42, c, s * 0.08);
            cairo_new_path(cr);
            // The cloth starts at cx - 0.26 s, inside the pole's right edge at cx - 0.24 s, so no
            // seam shows between them.
            cairo_move_to(cr, cx - s * 0.26, cy - s * 0.4);
            cairo_curve_to(cr, cx, cy - s * 0.5, cx + s * 0.1, cy - s * 0.24, cx + s * 0.36, cy - s * 0.32);
            cairo_line_to(cr, cx + s * 0.36, cy - s * 0.02);
            cairo_curve_to(cr, cx + s * 0.1, cy + s * 0.06, cx, cy - s * 0.2, cx - s * 0.26, cy - s * 0.1);
            cairo_close_path(cr);
            fillWith(cr, c);
            break;
    }
    cairo_restore(cr);
}

}  // namespace assetgen
