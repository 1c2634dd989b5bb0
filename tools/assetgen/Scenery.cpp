/*
 * Paints the full-canvas backdrop of a stage group. drawBackground lays down the sky gradient,
 * then picks one scene by the theme and builds it from back to front with the helpers above it,
 * each painting over what is already there. Heights are measured from `top`, the row where the
 * land begins, so most of a scene moves with the horizon. The helpers that scatter things share
 * one dice, made from the seed and passed by reference, so adding or removing a draw in one of
 * them changes what the later ones get.
 */
#include "tools/assetgen/Scenery.h"

#include "tools/assetgen/Inventory.h"
#include "tools/assetgen/Widgets.h"

#include <cmath>

namespace assetgen {

namespace {

// Held as doubles so that divisions such as W / count keep their fraction.
constexpr double W = kCanvasWidth;
constexpr double H = kCanvasHeight;

// A band of rolling land whose top edge is a sum of two waves, filled to the bottom edge.
void rollingBand(cairo_t* cr, double top, double amp, double period, double phase, const Rgb& c) {
    // The path starts in the bottom left corner, follows the ridge and returns through the bottom
    // right. The second wave has 35 percent of the height and 0.43 of the period, so the hills do
    // not visibly repeat. Together they reach at most 1.35 * amp from `top`, which is 54 rows for
    // amp 40.
    cairo_new_path(cr);
    cairo_move_to(cr, 0, H);
    // The step of 12 divides a width of 1440, so the last point lies on the right edge. With a
    // width it does not divide, the band would end in a slanted side.
    for (int x = 0; x <= W; x += 12) {
        double y = top + amp * std::sin(2 * M_PI * x / period + phase) +
                   amp * 0.35 * std::sin(2 * M_PI * x / (period * 0.43) + phase * 1.7);
        cairo_line_to(cr, x, y);
    }
    cairo_line_to(cr, W, H);
    cairo_close_path(cr);
    fillVertical(cr, top - amp, H, c.lighter(0.12), c.darker(0.06));
    cairo_new_path(cr);
}

// Draws count + 2 mountains, with one place beyond either edge, so the range does not thin out at
// the sides. All stand on row top + height and are 0.6 to 1.0 of `height` tall, so no summit rises
// above `top`.
void peaks(cairo_t* cr, double top, double height, int count, Dice& dice, const Rgb& c, bool snowCaps) {
    double step = W / count;
    for (int i = -1; i <= count; ++i) {
        double cx = i * step + dice.range(0.2, 0.8) * step;
        double h = height * dice.range(0.6, 1.0);
        double half = step * dice.range(0.7, 1.0);
        polygonPath(cr, {{cx - half, top + height}, {cx, top + height - h}, {cx + half, top + height}});
        setColor(cr, c);
        cairo_fill(cr);
        if (snowCaps) {
            // The cap is the upper 30 percent of the mountain. By similar triangles its half width
            // there is 30 percent of the foot's, so its corners lie on the slopes: with h and half
            // both 300 they are 90 below the summit and 90 to the side. The two extra points make
            // the lower edge jagged.
            double k = 0.3;
            polygonPath(cr, {{cx - half * k, top + height - h * (1 - k)}, {cx, top + height - h},
                             {cx + half * k, top + height - h * (1 - k)},
                             {cx + half * k * 0.4, top + height - h * (1 - k) + 18},
                             {cx - half * k * 0.3, top + height - h * (1 - k) + 8}});
            setColor(cr, Rgb{1, 1, 1, 0.9});
            cairo_fill(cr);
        }
    }
    // Fills everything under the mountains down to the canvas edge. It starts one row higher than
    // their foot, so no thin line of sky shows at the join.
    cairo_rectangle(cr, 0, top + height - 1, W, H - top - height + 1);
    setColor(cr, c);
    cairo_fill(cr);
}

// The glow goes first, at 2.2 times the radius and fading to nothing, and the disc is painted on
// top.
void sun(cairo_t* cr, double cx, double cy, double r, const Rgb& c) {
    circlePath(cr, cx, cy, r * 2.2);
    fillRadial(cr, cx, cy, r * 2.2, c.withAlpha(0.45), c.withAlpha(0));
    circlePath(cr, cx, cy, r);
    fillRadial(cr, cx, cy, r, c.lighter(0.6), c);
    cairo_new_path(cr);
}

void twinkles(cairo_t* cr, Dice& dice, int count, double yMax, const Rgb& c) {
    for (int i = 0; i < count; ++i) {
        double x = dice.range(20, W - 20), y = dice.range(20, yMax);
        double r = dice.range(4, 11);
        // The inner radius is a quarter of the outer one, which makes thin four-pointed sparkles
        // and not full stars.
        starPath(cr, x, y, r * 1.8, r * 0.45, 4);
        setColor(cr, c.withAlpha(dice.range(0.35, 0.8)));
        cairo_fill(cr);
    }
}

void softClouds(cairo_t* cr, Dice& dice, int count, double yMin, double yMax, const Rgb& c) {
    for (int i = 0; i < count; ++i) {
        double w = dice.range(260, 420), h = w * 0.45;
        cairo_save(cr);
        // A cloud may stick out by up to 60 on either side, so the sky does not look fenced in.
        // The shift is undone after each cloud.
        cairo_translate(cr, dice.range(-60, W - w + 60), dice.range(yMin, yMax));
        drawCloud(cr, w, h, c);
        cairo_restore(cr);
    }
}

void bubbles(cairo_t* cr, Dice& dice, int count, double yMax) {
    for (int i = 0; i < count; ++i) {
        double x = dice.range(30, W - 30), y = dice.range(100, yMax), r = dice.range(10, 34);
        circlePath(cr, x, y, r);
        setColor(cr, Rgb{1, 1, 1, 0.16});
        // The path is kept so that the same circle can get its rim, then dropped before the small
        // highlight up and to the left.
        cairo_fill_preserve(cr);
        strokeKeep(cr, Rgb{1, 1, 1, 0.55}, 4);
        cairo_new_path(cr);
        circlePath(cr, x - r * 0.35, y - r * 0.35, r * 0.22);
        setColor(cr, Rgb{1, 1, 1, 0.7});
        cairo_fill(cr);
    }
}

void flowers(cairo_t* cr, Dice& dice, int count, double yMin) {
    const Rgb colors[] = {hex(0xffffff), hex(0xffe066), hex(0xff9fc8)};
    for (int i = 0; i < count; ++i) {
        // yMin has to be above H - 60. The meadow passes top + 200, so a horizon of less than 260
        // would turn the range upside down.
        double x = dice.range(20, W - 20), y = dice.range(yMin, H - 60);
        const Rgb& c = colors[i % 3];
        // Petals of radius 7 sit 9 from the centre and about 10.6 apart, so they overlap into one
        // bloom. The hole of radius 2 left in the middle is covered by the centre dot, which has
        // to come last.
        for (int k = 0; k < 5; ++k) {
            double a = k * 2 * M_PI / 5;
            circlePath(cr, x + 9 * std::cos(a), y + 9 * std::sin(a), 7);
            setColor(cr, c.withAlpha(0.85));
            cairo_fill(cr);
        }
        circlePath(cr, x, y, 5);
        setColor(cr, hex(0xf5a623));
        cairo_fill(cr);
    }
}

void pines(cairo_t* cr, Dice& dice, int count, double base, const Rgb& c) {
    for (int i = 0; i < count; ++i) {
        double x = dice.range(30, W - 30), h = dice.range(110, 190), y = base + dice.range(-30, 60);
        // Three overlapping triangles from the top down, each lower and wider than the one before.
        // For h = 150 the half width grows from 33 to 43, and the lowest edge is about 20 above y.
        // No trunk is drawn.
        for (int tier = 0; tier < 3; ++tier) {
            double t = tier / 3.0;
            polygonPath(cr, {{x, y - h + t * h * 0.35},
                             {x + h * (0.22 + t * 0.1), y - h * 0.35 + t * h * 0.33},
                             {x - h * (0.22 + t * 0.1), y - h * 0.35 + t * h * 0.33}});
            setColor(cr, c);
            cairo_fill(cr);
        }
    }
}

// The stem is 0.2 * h thick, so the arms start at 0.1 * h to the side, right at its edge. Both
// arms are one path with two starts, and the round caps soften every end. The desert's near band
// is painted afterwards and hides feet that reach below its ridge.
void cacti(cairo_t* cr, Dice& dice, int count, double base, const Rgb& c) {
    for (int i = 0; i < count; ++i) {
        double x = dice.range(60, W - 60), h = dice.range(120, 190), y = base + dice.range(0, 70);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        setColor(cr, c);
        cairo_set_line_width(cr, h * 0.2);
        cairo_new_path(cr);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x, y - h);
        cairo_stroke(cr);
        cairo_set_line_width(cr, h * 0.13);
        cairo_new_path(cr);
        cairo_move_to(cr, x - h * 0.1, y - h * 0.45);
        cairo_line_to(cr, x - h * 0.3, y - h * 0.45);
        cairo_line_to(cr, x - h * 0.3, y - h * 0.72);
        cairo_move_to(cr, x + h * 0.1, y - h * 0.3);
        cairo_line_to(cr, x + h * 0.28, y - h * 0.3);
        cairo_line_to(cr, x + h * 0.28, y - h * 0.62);
        cairo_stroke(cr);
    }
}

void planet(cairo_t* cr, double cx, double cy, double r) {
    circlePath(cr, cx, cy, r);
    // The gradient's centre is moved up and to the left, so the light seems to come from there.
    fillRadial(cr, cx - r * 0.3, cy - r * 0.3, r * 1.3, hex(0xffd1f0), hex(0xb36fd6));
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, -0.35);
    cairo_scale(cr, 1.0, 0.28);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, r * 1.7, 0, 2 * M_PI);
    // The ring is a circle squashed to 0.28 of its height and tilted. Restoring before the stroke
    // keeps the squashed path but gives the pen its normal shape, so the line is 14 thick all
    // round. With r = 150 the ring is 255 by 42 * 1.7 = 71 in its half axes.
    cairo_restore(cr);
    setColor(cr, hex(0xfff0a8, 0.8));
    cairo_set_line_width(cr, 14);
    cairo_stroke(cr);
}

}  // namespace

// `horizon` is the height of the land above the bottom edge, not a row: on a canvas of 2560 rows a
// horizon of 700 gives top = 1860.
std::unique_ptr<Picture> drawBackground(const GroupTheme& theme, uint32_t seed, double horizon) {
    auto pic = std::make_unique<Picture>(kCanvasWidth, kCanvasHeight);
    cairo_t* cr = pic->cr();
    Dice dice(seed);
    cairo_rectangle(cr, 0, 0, W, H);
    fillVertical(cr, 0, H, theme.skyTop, theme.skyBottom);
    cairo_new_path(cr);
    const double top = H - horizon;  // where the scenery starts, in picture rows
    // Order is depth here: whatever is drawn later covers what is already there, so the sky
    // objects come first and the near band late. Each Scenery value has its own case; a new one
    // without a case would leave a bare sky.
    switch (theme.scenery) {
        case Scenery::Meadow:
            sun(cr, 230, 420, 110, hex(0xfff3a0));
            softClouds(cr, dice, 3, 600, 1400, Rgb{1, 1, 1, 0.55});
            rollingBand(cr, top, 40, 900, 0.7, theme.far);
            rollingBand(cr, top + 140, 30, 700, 2.1, theme.near);
            flowers(cr, dice, 26, top + 200);
            break;
        case Scenery::Sunset:
            // The centre is only 40 above `top` and the radius is 210, so the far band painted
            // next hides the lower part and the sun appears to set.
            sun(cr, 1050, top - 40, 210, hex(0xffe27a));
            for (int i = 0; i < 4; ++i) {
                double x = dice.range(200, 1240), y = dice.range(500, 1300), s = dice.range(22, 40);
                cairo_new_path(cr);
                // A bird: two mirrored wings that meet at (x, y), stroked as one line.
                cairo_move_to(cr, x - s, y - s * 0.3);
                cairo_curve_to(cr, x - s * 0.5, y - s * 0.6, x - s * 0.2, y - s * 0.3, x, y);
                cairo_curve_to(cr, x + s * 0.2, y - s * 0.3, x + s * 0.5, y - s * 0.6, x + s, y - s * 0.3);
                strokeKeep(cr, hex(0x8a4b5c, 0.5), 6);
                cairo_new_path(cr);
            }
            rollingBand(cr, top, 60, 1300, 2.4, theme.far);
            rollingBand(cr, top + 150, 35, 800, 0.3, theme.near);
            break;
        case Scenery::Lagoon:
            for (int i = 0; i < 6; ++i) {
                // Faint shafts of light, 120 wide at the surface and 50 at `top`, spaced 230 above
                // and 260 below, so their slant changes from one to the next.
                polygonPath(cr, {{200.0 + i * 230, 0}, {320.0 + i * 230, 0}, {60.0 + i * 260, top},
                                 {10.0 + i * 260, top}});
                setColor(cr, Rgb{1, 1, 1, 0.08});
                cairo_fill(cr);
            }
            bubbles(cr, dice, 18, top);
            rollingBand(cr, top, 28, 500, 1.0, theme.far);
            rollingBand(cr, top + 120, 24, 380, 2.6, theme.near);
            // The sea floor in front has a fixed sand colour and not one of the theme's two.
            rollingBand(cr, top + 320, 18, 600, 0.4, hex(0xf6e3b4));
            break;
        case Scenery::Dusk: {
            twinkles(cr, dice, 40, top - 200, Rgb{1, 1, 1});
            // A crescent moon: a disc with a bite taken out.
            cairo_push_group(cr);
            // The moon is drawn in a group of its own because the CLEAR operator erases whatever
            // it touches. Drawn directly on the picture, the bite would also cut a hole in the sky
            // and the stars. Ending the group also brings back the normal operator.
            circlePath(cr, 1130, 400, 120);
            setColor(cr, hex(0xfff6cf));
            cairo_fill(cr);
            cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
            circlePath(cr, 1185, 360, 105);
            cairo_fill(cr);
            cairo_pop_group_to_source(cr);
            cairo_paint(cr);
            peaks(cr, top - 60, 260, 5, dice, theme.far, false);
            rollingBand(cr, top + 170, 30, 820, 1.4, theme.near);
            break;
        }
        case Scenery::Desert:
            sun(cr, 300, 380, 140, hex(0xfff1b0));
            rollingBand(cr, top + 20, 70, 1500, 0.2, theme.far);
            // Placed between the two bands, so the cacti stand on the far dunes and behind the
            // near ones.
            cacti(cr, dice, 4, top + 150, theme.far.darker(0.22));
            rollingBand(cr, top + 170, 50, 1100, 2.9, theme.near);
            break;
        case Scenery::Snow:
            // The flakes are painted before the mountains and the land, so they appear only
            // against the open sky.
            for (int i = 0; i < 70; ++i) {
                circlePath(cr, dice.range(0, W), dice.range(0, top), dice.range(4, 10));
                setColor(cr, Rgb{1, 1, 1, dice.range(0.5, 0.9)});
                cairo_fill(cr);
            }
            peaks(cr, top - 120, 300, 4, dice, hex(0xc8dcf4), true);
            rollingBand(cr, top + 90, 40, 950, 0.9, theme.far);
            pines(cr, dice, 7, top + 190, hex(0x8fb4de));
            rollingBand(cr, top + 200, 28, 700, 2.2, theme.near);
            break;
        case Scenery::Space:
            twinkles(cr, dice, 70, H, Rgb{1, 1, 1});
            // The planet and the small moon have fixed places while the bands follow the horizon,
            // so a high horizon lets the land rise over the moon at row 1900.
            planet(cr, 1120, 470, 150);
            circlePath(cr, 250, 1900, 60);
            fillRadial(cr, 235, 1885, 70, hex(0xa8f0ff), hex(0x4a8fd6));
            cairo_new_path(cr);
            rollingBand(cr, top + 60, 30, 1100, 1.2, theme.far);
            rollingBand(cr, top + 200, 22, 700, 0.2, theme.near);
            break;
    }
    return pic;
}

}  // namespace assetgen
