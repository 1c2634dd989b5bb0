// game/: what a stage shows. Sizes the game depends on are noted where they are drawn.
#include "tools/assetgen/AssetSet.h"
#include "tools/assetgen/Inventory.h"
#include "tools/assetgen/Palette.h"
#include "tools/assetgen/Scenery.h"
#include "tools/assetgen/Widgets.h"

#include <cmath>
#include <string>

namespace assetgen {

namespace {

// The top bar: its elements stand at fixed design points (stage text at x 436, stars at 630, 725
// and 820, ball count ending at 1108, ball button at 1206-1216, option button at 1355), so the bar
// paints the wells they sit in. The ball well starts right of the third star: the count has room
// from 886 (the game shrinks a longer one to fit), and the ball button shows the ball.
// 208 px tall: the buttons' centre line (2456.8) is the bar's middle.
void menubar(AssetSet& out, int group) {
    const GroupTheme& theme = groupTheme(group);
    const int w = kCanvasWidth, h = 208;
    Picture pic(w, h);
    cairo_t* cr = pic.cr();
    const double cy = 2560 - 2456.8;
    roundedRect(cr, -60, -60, w + 120, h + 60 - 6, 56);
    outlineKeep(cr, 12);
    fillVertical(cr, 0, h, theme.bar.lighter(0.2), theme.bar.darker(0.12));
    cairo_new_path(cr);
    roundedRect(cr, 30, 14, w - 60, 40, 20);
    setColor(cr, Rgb{1, 1, 1, 0.18});
    cairo_fill(cr);
    auto well = [&](double x0, double x1) {
        roundedRect(cr, x0, cy - 50, x1 - x0, 100, 50);
        setColor(cr, theme.bar.darker(0.45).withAlpha(0.55));
        cairo_fill(cr);
    };
    drawText(cr, "STAGE", 160, cy, titleText(58, theme.bar.darker(0.55)), 230);
    well(300, 578);
    for (double x : {630.0, 725.0, 820.0}) drawStar(cr, x, 2560 - 2440, 40, true);
    well(876, 1290);
    out.addPicture("game/menubar_" + std::to_string(group * 10) + ".png", pic);
}

void ground(AssetSet& out) {
    // 1440 wide so the ground box spans the window; its top edge (80) is where the ball lands.
    Picture pic(kCanvasWidth, 80);
    cairo_t* cr = pic.cr();
    cairo_rectangle(cr, 0, 0, kCanvasWidth, 80);
    fillVertical(cr, 0, 80, hex(0xc98a55), hex(0x9a6238));
    cairo_new_path(cr);
    for (int i = 0; i < 24; ++i) {
        ellipsePath(cr, 30 + i * 61.0, 52 + (i % 3) * 6, 14, 7);
        setColor(cr, hex(0x7d4c2a, 0.35));
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, kCanvasWidth, 0);
    cairo_line_to(cr, kCanvasWidth, 22);
    for (int x = kCanvasWidth; x >= 0; x -= 30) cairo_line_to(cr, x, 22 + ((x / 30) % 2) * 10);
    cairo_close_path(cr);
    fillVertical(cr, 0, 32, hex(0x8be06a), hex(0x58b842));
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, 0, kCanvasWidth, 6);
    setColor(cr, hex(0xc6f7a8));
    cairo_fill(cr);
    out.addPicture("game/ground.png", pic);
}

// Block pictures are grey: the game multiplies them by its tints ((180, 0, 0) and so on), so a
// picture's white comes out as the tint at its brightest and its greys as darker shades of it.
// The face is a mid grey, so the bevel's lit edges, the gloss and the highlight show lighter than
// it and the shaded edges and the inner shadow darker: the same finish as the buttons.
void blocks(AssetSet& out) {
    const Rgb rim = hex(0x3c3c3c), lit{1, 1, 1, 0.95}, shade = hex(0x4e4e4e, 0.85);
    {
        // 1000 px square: at size factor 0.1 squares set 100 design units apart touch.
        Picture pic(1000, 1000);
        cairo_t* cr = pic.cr();
        cairo_rectangle(cr, 0, 0, 1000, 1000);
        setColor(cr, rim);
        cairo_fill(cr);
        // Bevel: lit on the top and left, shaded on the bottom and right.
        polygonPath(cr, {{40, 40}, {960, 40}, {870, 130}, {130, 130}, {130, 870}, {40, 960}});
        setColor(cr, lit);
        cairo_fill(cr);
        polygonPath(cr, {{960, 960}, {40, 960}, {130, 870}, {870, 870}, {870, 130}, {960, 40}});
        setColor(cr, shade);
        cairo_fill(cr);
        cairo_rectangle(cr, 130, 130, 740, 740);
        fillVertical(cr, 130, 870, hex(0xe8e8e8), hex(0xb4b4b4));
        cairo_new_path(cr);
        // An inner shadow under the lit edge, and the gloss on the face's upper half.
        cairo_rectangle(cr, 130, 130, 740, 36);
        setColor(cr, hex(0x000000, 0.16));
        cairo_fill(cr);
        roundedRect(cr, 170, 180, 660, 290, 120);
        fillVertical(cr, 180, 470, Rgb{1, 1, 1, 0.55}, Rgb{1, 1, 1, 0.08});
        cairo_new_path(cr);
        ellipsePath(cr, 300, 255, 105, 52);
        setColor(cr, Rgb{1, 1, 1, 0.9});
        cairo_fill(cr);
        out.addPicture("game/block_s.png", pic);
    }
    {
        // 960 px across: a circle of radius r metres is scaled by 0.2 / 3 * r, so it is 64 r window
        // units across, exactly its 2 r metre body.
        Picture pic(960, 960);
        cairo_t* cr = pic.cr();
        circlePath(cr, 480, 480, 480);
        setColor(cr, rim);
        cairo_fill(cr);
        circlePath(cr, 480, 480, 440);
        cairo_pattern_t* p = cairo_pattern_create_radial(340, 300, 30, 480, 480, 450);
        cairo_pattern_add_color_stop_rgb(p, 0, 1, 1, 1);
        cairo_pattern_add_color_stop_rgb(p, 0.45, 0.8, 0.8, 0.8);
        cairo_pattern_add_color_stop_rgb(p, 1, 0.42, 0.42, 0.42);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        // The shaded side and a lit rim opposite it.
        cairo_set_line_width(cr, 40);
        cairo_arc(cr, 480, 480, 420, 0.15 * M_PI, 0.85 * M_PI);
        setColor(cr, hex(0x000000, 0.22));
        cairo_stroke(cr);
        cairo_arc(cr, 480, 480, 420, 1.1 * M_PI, 1.6 * M_PI);
        setColor(cr, Rgb{1, 1, 1, 0.5});
        cairo_stroke(cr);
        ellipsePath(cr, 340, 280, 150, 85);
        fillVertical(cr, 195, 365, Rgb{1, 1, 1, 0.9}, Rgb{1, 1, 1, 0.2});
        cairo_new_path(cr);
        out.addPicture("game/block_c.png", pic);
    }
    {
        // The rotating bar: drawn square, stretched by the game (mostly tall and thin), so it is
        // shaded across its width like a rod and lit along its length, with a cap at each end.
        Picture pic(1000, 1000);
        cairo_t* cr = pic.cr();
        cairo_rectangle(cr, 0, 0, 1000, 1000);
        setColor(cr, rim);
        cairo_fill(cr);
        cairo_rectangle(cr, 50, 50, 900, 900);
        cairo_pattern_t* p = cairo_pattern_create_linear(50, 0, 950, 0);
        cairo_pattern_add_color_stop_rgb(p, 0, 0.5, 0.5, 0.5);
        cairo_pattern_add_color_stop_rgb(p, 0.28, 1, 1, 1);
        cairo_pattern_add_color_stop_rgb(p, 0.5, 0.82, 0.82, 0.82);
        cairo_pattern_add_color_stop_rgb(p, 1, 0.4, 0.4, 0.4);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        for (double y : {50.0, 870.0}) {
            cairo_rectangle(cr, 50, y, 900, 80);
            setColor(cr, hex(0x000000, 0.2));
            cairo_fill(cr);
        }
        cairo_rectangle(cr, 200, 160, 110, 680);
        fillVertical(cr, 160, 840, Rgb{1, 1, 1, 0.75}, Rgb{1, 1, 1, 0.25});
        cairo_new_path(cr);
        out.addPicture("game/block_n.png", pic);
    }
}

void shotIndicators(AssetSet& out) {
    // 96 x 96: at the 0.2 scale it is 19.2 window units, the 0.6 m the ball's body spans.
    addCharacter(out, "game/ball_man.png", 96, 96, Character::Man, 48, 50, 42, Mood::Happy);
    {
        Picture pic(120, 130);
        cairo_t* cr = pic.cr();
        polygonPath(cr, {{60, 118}, {12, 52}, {40, 52}, {40, 12}, {80, 12}, {80, 52}, {108, 52}});
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        outlineKeep(cr, 10);
        fillVertical(cr, 12, 118, hex(0xfff27a), ink::gold);
        out.addPicture("game/select_position.png", pic);
    }
    {
        // Drawn upward from its bottom centre (anchor 0.5, 0): a half-dial from green to red.
        Picture pic(400, 220);
        cairo_t* cr = pic.cr();
        const double cx = 200, cy = 214;
        const Rgb colors[] = {hex(0x5ad65a), hex(0xb6e04a), hex(0xffd93d), hex(0xffa53d), hex(0xff5a4a)};
        for (int i = 0; i < 5; ++i) {
            double a0 = M_PI + i * M_PI / 5, a1 = a0 + M_PI / 5;
            cairo_new_path(cr);
            cairo_arc(cr, cx, cy, 190, a0, a1);
            cairo_arc_negative(cr, cx, cy, 70, a1, a0);
            cairo_close_path(cr);
            setColor(cr, colors[i]);
            cairo_fill_preserve(cr);
            strokeKeep(cr, ink::outline, 8);
            cairo_new_path(cr);
        }
        out.addPicture("game/power.png", pic);
    }
    {
        // Points up from its bottom centre (anchor 0.5, 0). Its height (300) is the launch's
        // length unit: the game measures the charge in arrow heights.
        Picture pic(100, 300);
        drawAimArrow(pic.cr());
        out.addPicture("game/direction.png", pic);
    }
}

void topBarButtons(AssetSet& out) {
    Picture star(84, 84);
    drawStar(star.cr(), 42, 44, 38);
    out.addPicture("game/star_menu.png", star);
    addButton(out, "game/ball_amount", 112, 112, {ink::orange, "", Icon::BallPlus, true});
    addButton(out, "game/option", 112, 112, {ink::purple, "", Icon::Pause, true});
}

void comingSoon(AssetSet& out) {
    auto bg = drawBackground(groupTheme(7), 77);
    out.addPicture("game/soon_background.png", *bg);
    Picture title(1100, 420);
    cairo_t* cr = title.cr();
    roundedRect(cr, 20, 40, 1060, 330, 80);
    outlineKeep(cr, 12);
    fillVertical(cr, 40, 370, hex(0xb58cff), hex(0x7a4fd6));
    cairo_new_path(cr);
    TextStyle big = titleText(130, ink::outline);
    big.fillBottom = ink::gold;
    big.fill = hex(0xfff6c2);
    drawText(cr, "COMING SOON", 550, 175, big, 980);
    drawText(cr, "More stages are on the way!", 550, 300, titleText(50, hex(0x4b2c8a)), 900);
    for (double x : {80.0, 1020.0}) drawStar(cr, x, 60, 50);
    out.addPicture("game/soon.png", title);
    addButton(out, "game/soon_stage", 520, 160, {ink::green, "STAGE", Icon::Grid});
}

// Pictures used by the stage's layout files.
void layoutParts(AssetSet& out) {
    addCharacter(out, "game/ball_woman.png", 124, 134, Character::Woman, 60, 76, 50, Mood::Happy);
    {
        Picture pic(48, 44);
        cairo_t* cr = pic.cr();
        cairo_new_path(cr);
        cairo_move_to(cr, 24, 40);
        cairo_curve_to(cr, -8, 18, 8, -6, 24, 12);
        cairo_curve_to(cr, 40, -6, 56, 18, 24, 40);
        cairo_close_path(cr);
        outlineKeep(cr, 5);
        setColor(cr, hex(0xff4f86));
        cairo_fill(cr);
        out.addPicture("game/heart.png", pic);
    }
    {
        // A ribbon with folded tails; the stage number drops in just below it.
        Picture pic(760, 230);
        cairo_t* cr = pic.cr();
        for (int side = -1; side <= 1; side += 2) {
            double x = 380 + side * 300;
            polygonPath(cr, {{x, 70}, {x + side * 70, 70}, {x + side * 40, 130}, {x + side * 70, 190},
                             {x, 190}});
            outlineKeep(cr, 8);
            setColor(cr, hex(0xd14a2a));
            cairo_fill(cr);
        }
        roundedRect(cr, 90, 30, 580, 150, 30);
        outlineKeep(cr, 10);
        fillVertical(cr, 30, 180, hex(0xff8a5c), hex(0xe8512e));
        cairo_new_path(cr);
        drawText(cr, "STAGE", 380, 105, titleText(100, hex(0x8a2a12)), 520);
        out.addPicture("game/stagelabel.png", pic);
    }
    {
        Picture pic(120, 100);
        cairo_t* cr = pic.cr();
        polygonPath(cr, {{112, 50}, {58, 8}, {58, 30}, {8, 30}, {8, 70}, {58, 70}, {58, 92}});
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        outlineKeep(cr, 9);
        setColor(cr, Rgb{1, 1, 1});
        cairo_fill(cr);
        out.addPicture("game/slide_arrow.png", pic);
    }
    {
        Picture pic(120, 150);
        drawPointingHand(pic.cr());
        out.addPicture("game/hand.png", pic);
    }
    {
        Picture pic(460, 240);
        cairo_t* cr = pic.cr();
        TextStyle t = titleText(200, ink::outline);
        t.fill = hex(0xfff59a);
        t.fillBottom = hex(0xff8a1f);
        t.outlineWidth = 16;
        t.shadowDy = 12;
        drawText(cr, "GO!", 230, 118, t, 430);
        out.addPicture("game/go.png", pic);
    }
    {
        Picture pic(200, 24);
        roundedRect(pic.cr(), 2, 2, 196, 20, 10);
        fillVertical(pic.cr(), 2, 22, Rgb{1, 1, 1, 0.95}, Rgb{1, 1, 1, 0.6});
        out.addPicture("game/speed_line.png", pic);
    }
    {
        Picture pic(90, 90);
        starPath(pic.cr(), 45, 45, 43, 11, 4);
        fillRadial(pic.cr(), 45, 45, 43, Rgb{1, 1, 1}, hex(0xffe14a));
        out.addPicture("game/sparkle.png", pic);
    }
    {
        Picture pic(300, 300);
        cairo_t* cr = pic.cr();
        for (int i = 0; i < 6; ++i) {
            circlePath(cr, 150, 150, 120);
            setColor(cr, hex(0xfff2a0, 0.16));
            cairo_set_line_width(cr, 10 + i * 8);
            cairo_stroke(cr);
        }
        circlePath(cr, 150, 150, 120);
        strokeKeep(cr, Rgb{1, 1, 1, 0.9}, 8);
        cairo_new_path(cr);
        out.addPicture("game/ring.png", pic);
    }
}

}  // namespace

void makeGameArt(AssetSet& out) {
    for (int group = 1; group <= 6; ++group) {
        auto bg = drawBackground(groupTheme(group), 1000u + group);
        out.addPicture(group == 1 ? "game/background.png" : "game/background_" + std::to_string(group * 10) + ".png",
                       *bg);
        menubar(out, group);
    }
    ground(out);
    blocks(out);
    shotIndicators(out);
    topBarButtons(out);
    comingSoon(out);
    layoutParts(out);
}

}  // namespace assetgen
