// stage/: the stage-select scene and its pages of stage buttons.
#include "tools/assetgen/AssetSet.h"
#include "tools/assetgen/Inventory.h"
#include "tools/assetgen/Palette.h"
#include "tools/assetgen/Scenery.h"
#include "tools/assetgen/Widgets.h"

#include <cmath>
#include <string>

namespace assetgen {

namespace {

// Stage buttons: five in a row with 50 design units between them, row centres 430 apart. At 212
// wide the buttons are 262 apart, the spacing of their number labels, marks and stars (261.8),
// so those sit the same way on every button: the number a little above the centre, the stars
// across the bottom edge.
constexpr int kStageButtonW = 212, kStageButtonH = 230;

void stageButtons(AssetSet& out) {
    for (int page = 1; page <= 7; ++page) {
        const GroupTheme& theme = groupTheme(page);
        ButtonStyle style{theme.bar};
        style.corner = 0.35;
        const std::string b = "stage/" + std::to_string(page * 10);
        out.addPicture(b + ".png", *drawButton(kStageButtonW, kStageButtonH, style, ButtonState::Normal));
        out.addPicture("stage/" + std::to_string(page * 10 + 1) + ".png",
                       *drawButton(kStageButtonW, kStageButtonH, style, ButtonState::Pressed));
        ButtonStyle locked = style;
        locked.icon = Icon::Lock;
        out.addPicture("stage/" + std::to_string(page * 10 + 2) + ".png",
                       *drawButton(kStageButtonW, kStageButtonH, locked, ButtonState::Disabled));
    }
}

void marks(AssetSet& out) {
    {
        // The cleared mark lies over the stage number: a ring around it and a tick badge, open
        // in the middle so the number stays readable.
        Picture pic(184, 184);
        cairo_t* cr = pic.cr();
        circlePath(cr, 92, 92, 76);
        outlineKeep(cr, 22);
        setColor(cr, ink::gold);
        cairo_set_line_width(cr, 12);
        cairo_stroke(cr);
        for (int i = 0; i < 10; ++i) {
            double a = M_PI * (0.62 + i * 0.076);
            for (int side = -1; side <= 1; side += 2) {
                double aa = side < 0 ? a : M_PI - a;
                ellipsePath(cr, 92 + 80 * std::cos(aa), 92 + 80 * std::sin(aa), 9, 5);
                setColor(cr, hex(0x5cc24a));
                cairo_fill(cr);
            }
        }
        circlePath(cr, 150, 148, 30);
        outlineKeep(cr, 6);
        setColor(cr, ink::green);
        cairo_fill(cr);
        drawIcon(cr, Icon::Check, 150, 148, 40, Rgb{1, 1, 1});
        out.addPicture("stage/clear.png", pic);
    }
    for (int n = 1; n <= 3; ++n) {
        Picture pic(216, 76);
        cairo_t* cr = pic.cr();
        roundedRect(cr, 6, 10, 204, 58, 29);
        setColor(cr, ink::outline.withAlpha(0.75));
        cairo_fill(cr);
        for (int i = 0; i < 3; ++i) drawStar(cr, 42 + i * 66, 38, 30, i >= n);
        out.addPicture("stage/star_" + std::to_string(n) + ".png", pic);
    }
    {
        Picture pic(900, 260);
        cairo_t* cr = pic.cr();
        roundedRect(cr, 16, 20, 868, 220, 60);
        outlineKeep(cr, 10);
        fillVertical(cr, 20, 240, hex(0xb58cff), hex(0x7a4fd6));
        cairo_new_path(cr);
        TextStyle t = titleText(110, ink::outline);
        t.fill = hex(0xfff6c2);
        t.fillBottom = ink::gold;
        drawText(cr, "COMING SOON", 450, 130, t, 800);
        out.addPicture("stage/soon.png", pic);
    }
}

// A panel of the top bar filling a picture `width` x 100: dark glass with a white rim.
void topBarPanel(cairo_t* cr, double width) {
    roundedRect(cr, 4, 8, width - 8, 84, 42);
    setColor(cr, ink::outline.withAlpha(0.55));
    cairo_fill_preserve(cr);
    strokeKeep(cr, Rgb{1, 1, 1, 0.8}, 6);
    cairo_new_path(cr);
}

void topBar(AssetSet& out) {
    addButton(out, "stage/back", 220, 124, {ink::red, "BACK"});
    {
        // The ball panel at x 1100, 948 to 1252: the count (ending at 1140, room from 960) and
        // the ball button (1220, showing the ball) over its right end.
        Picture pic(304, 100);
        topBarPanel(pic.cr(), 304);
        out.addPicture("stage/ball_amount_background.png", pic);
    }
    addButton(out, "stage/ball_amount", 104, 104, {ink::orange, "", Icon::BallPlus, true});
    {
        // The star panel at x 700, 454 to 946: a star at its left, the total (ending at 720, room
        // from 550), a slash at 746, and the next mission goal (centred at 850, 84 either side).
        Picture pic(492, 100);
        cairo_t* cr = pic.cr();
        topBarPanel(cr, 492);
        drawStar(cr, 52, 50, 34);
        cairo_new_path(cr);
        cairo_move_to(cr, 304, 24);
        cairo_line_to(cr, 280, 76);
        strokeKeep(cr, Rgb{1, 1, 1, 0.85}, 8);
        cairo_new_path(cr);
        out.addPicture("stage/star.png", pic);
    }
    out.addPicture("stage/soundon.png", *drawButton(116, 116, {ink::blue, "", Icon::SpeakerOn, true}, ButtonState::Normal));
    out.addPicture("stage/soundoff.png", *drawButton(116, 116, {ink::grey, "", Icon::SpeakerOff, true}, ButtonState::Normal));
}

void pageFrame(AssetSet& out) {
    {
        Picture pic(500, 180);
        TextStyle t = titleText(150, ink::outline);
        t.fill = hex(0xfff6b0);
        t.fillBottom = hex(0xff9a1f);
        t.outlineWidth = 14;
        drawText(pic.cr(), "STAGE", 250, 92, t, 470);
        out.addPicture("stage/stage.png", pic);
    }
    ButtonStyle arrow{ink::orange};
    arrow.round = true;
    arrow.icon = Icon::ArrowLeft;
    addButtonStates(out, "stage/btn_left_0.png", "stage/btn_left_1.png", "stage/btn_left_2.png", 156, 156, arrow);
    arrow.icon = Icon::ArrowRight;
    addButtonStates(out, "stage/btn_right_0.png", "stage/btn_right_1.png", "stage/btn_right_2.png", 156, 156, arrow);
    {
        // Behind the two rows of buttons (row centres 1406.6 and 977.1, stars down to 815).
        Picture pic(1360, 840);
        cairo_t* cr = pic.cr();
        roundedRect(cr, 8, 8, 1344, 824, 70);
        setColor(cr, Rgb{1, 1, 1, 0.5});
        cairo_fill_preserve(cr);
        strokeKeep(cr, Rgb{1, 1, 1, 0.9}, 10);
        cairo_new_path(cr);
        roundedRect(cr, 40, 420 - 6, 1280, 12, 6);
        setColor(cr, Rgb{1, 1, 1, 0.5});
        cairo_fill(cr);
        out.addPicture("stage/background_menu.png", pic);
    }
}

void banner(AssetSet& out) {
    {
        // A wooden sign on two posts with the game's name; the banner layout sways it.
        Picture pic(620, 280);
        cairo_t* cr = pic.cr();
        for (double x : {150.0, 470.0}) {
            roundedRect(cr, x - 16, 150, 32, 126, 10);
            outlineKeep(cr, 6);
            setColor(cr, hex(0xa8703f));
            cairo_fill(cr);
        }
        roundedRect(cr, 16, 20, 588, 170, 40);
        outlineKeep(cr, 10);
        fillVertical(cr, 20, 190, hex(0xe0a46a), hex(0xb87843));
        cairo_new_path(cr);
        for (double y : {70.0, 120.0}) {
            cairo_new_path(cr);
            cairo_move_to(cr, 40, y);
            cairo_line_to(cr, 580, y);
            strokeKeep(cr, hex(0x8a5a2e, 0.35), 4);
        }
        cairo_new_path(cr);
        TextStyle t = titleText(96, ink::outline);
        t.fill = hex(0xfff3c4);
        t.fillBottom = hex(0xffc94a);
        drawText(cr, "Pondervale", 310, 104, t, 540);
        out.addPicture("stage/sign.png", pic);
    }
    {
        Picture pic(90, 120);
        cairo_t* cr = pic.cr();
        cairo_new_path(cr);
        cairo_move_to(cr, 45, 118);
        cairo_curve_to(cr, 40, 90, 50, 70, 45, 50);
        strokeKeep(cr, hex(0x3f9a3a), 7);
        cairo_new_path(cr);
        for (int k = 0; k < 6; ++k) {
            double a = k * M_PI / 3;
            circlePath(cr, 45 + 20 * std::cos(a), 40 + 20 * std::sin(a), 15);
            outlineKeep(cr, 5);
            setColor(cr, hex(0xff8fc0));
            cairo_fill(cr);
        }
        circlePath(cr, 45, 40, 13);
        setColor(cr, ink::gold);
        cairo_fill(cr);
        out.addPicture("stage/flower.png", pic);
    }
}

}  // namespace

void makeStageArt(AssetSet& out) {
    GroupTheme theme = groupTheme(1);
    theme.skyTop = hex(0x9ad2ff);
    theme.skyBottom = hex(0xfdf6ff);
    theme.far = hex(0xb9e6a8);
    theme.near = hex(0x93d47c);
    auto bg = drawBackground(theme, 2024, 460);
    out.addPicture("stage/background.png", *bg);
    addClouds(out, "stage", {{380, 180}, {500, 220}, {300, 140}, {440, 200}, {340, 160}});
    pageFrame(out);
    topBar(out);
    stageButtons(out);
    marks(out);
    banner(out);
}

}  // namespace assetgen
