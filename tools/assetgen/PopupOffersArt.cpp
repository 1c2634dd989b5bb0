// pop_add_ball/, pop_add_ball_normal/, pop_add_ball_check/, pop_mission/, pop_todayball/: the
// popups that give balls.
#include "tools/assetgen/Inventory.h"
#include "tools/assetgen/PopupArt.h"

#include <cmath>
#include <string>

namespace assetgen {

namespace {

// "ball x [amount]": the amount is a label the game puts at amountX, so the card draws the ball
// and the times sign to its left.
void ballTimes(cairo_t* cr, double amountX, double designY) {
    // Both conversions use the default card size, so this works only on a kCardW x kCardH card.
    // For amountX 905.66 and designY 1438.2 the amount falls at (735.66, 291.8) on the card, the
    // ball's centre at x 405.66 and the times sign at 570.66.
    double y = cardY(designY);
    double x = cardX(amountX);
    drawCharacter(cr, Character::Man, x - 330, y, 92, Mood::Happy);
    TextStyle t = titleText(110, ink::outline);
    t.fill = hex(0xfff2c0);
    drawText(cr, "x", x - 165, y + 6, t);
}

// Both offer folders come from here and differ only in colour, title and line, so a change of
// layout reaches both.
void offerPopup(AssetSet& out, const std::string& folder, const Rgb& theme, const std::string& title,
                const std::string& line) {
    addBasePictures(out, folder);
    {
        // The two offer buttons stack around 1098.7 (936..1261); the words sit above them. The
        // close button's left edge is 418 right of the card's middle: the title keeps 20 clear.
        auto card = drawCard(kCardW, kCardH, {theme, title, 180, 2 * (418 - 20)});
        cairo_t* cr = card->cr();
        // The three balls stand at x 400, 550 and 700; with a radius of 52 that leaves 46 between
        // their circles.
        for (int i = 0; i < 3; ++i) {
            drawCharacter(cr, i == 1 ? Character::Woman : Character::Man, kCardW / 2.0 + (i - 1) * 150, 290, 52,
                          i == 1 ? Mood::Wink : Mood::Happy);
        }
        TextStyle t = bodyText(46);
        t.fill = hex(0x51607a);
        // Row 400 is counted from the card's top, not a design y. It equals design 1330, 69 above
        // the upper offer button's edge at 1261.
        drawText(cr, line, kCardW / 2.0, 400, t, 900);
        out.addPicture(folder + "/background.png", *card);
    }
    // The close button stands at (720 + W / 2.3, 1280 + H / 2.3): the card's upper-right corner.
    addButton(out, folder + "/close", 120, 120, {ink::red, "", Icon::Close, true});
    // Two heights of 150 and a gap of 25 make the 325 between 936 and 1261, so a new height moves
    // the stack's ends.
    addButton(out, folder + "/adview", 640, 150, {ink::purple, "WATCH AD  +5", Icon::Tv});
    addButton(out, folder + "/appinstall", 640, 150, {ink::teal, "GET AN APP", Icon::Download});
}

void confirmation(AssetSet& out) {
    addBasePictures(out, "pop_add_ball_check");
    auto card = drawCard(kCardW, kCardH, {ink::green, "THANK YOU!", 180});
    cairo_t* cr = card->cr();
    // The amount's position here must follow the label the game places, or the ball and times sign
    // drift away from the number.
    ballTimes(cr, 905.66, 1438.2);
    TextStyle t = bodyText(46);
    t.fill = hex(0x51607a);
    drawText(cr, "Balls added to your bag", kCardW / 2.0, cardY(1270), t, 900);
    out.addPicture("pop_add_ball_check/background.png", *card);
    addButton(out, "pop_add_ball_check/ok", 360, 150, {ink::green, "OK", Icon::Check});
}

void missionBadge(AssetSet& out, int stars) {
    Picture pic(380, 270);
    cairo_t* cr = pic.cr();
    drawStar(cr, 190, 120, 118);
    // Three digits get a smaller size so that 120, 150 and 180 fit the same 130 of room as 30, 60
    // and 90.
    TextStyle n = titleText(stars >= 100 ? 70 : 84, hex(0xa04b00));
    drawText(cr, std::to_string(stars), 190, 140, n, 130);
    // Drawn after the star, so the pill lies over its lower points. The radius of 31 is half the
    // height, which makes the ends fully round.
    roundedRect(cr, 60, 200, 260, 62, 31);
    outlineKeep(cr, 6);
    setColor(cr, ink::purple);
    cairo_fill(cr);
    drawText(cr, "STARS", 190, 231, titleText(42, ink::outline), 220);
    out.addPicture("pop_mission/star_" + std::to_string(stars) + ".png", pic);
}

void mission(AssetSet& out) {
    addBasePictures(out, "pop_mission");
    {
        // The mission badge stands at (1043, 1524) and the gift animation at (411, 1600); the
        // words run across the middle above the OK button (1098.7).
        auto card = drawCard(kCardW, kCardH, {ink::purple});
        cairo_t* cr = card->cr();
        // The card is given no title, so the words are drawn here, at row 412, in the middle of
        // the face instead of in a band.
        TextStyle t = titleText(88, hex(0x5a2fa8));
        t.fill = hex(0xfff2c0);
        t.fillBottom = ink::gold;
        drawText(cr, "MISSION CLEAR!", kCardW / 2.0, cardY(1318), t, 940);
        out.addPicture("pop_mission/background.png", *card);
    }
    addButton(out, "pop_mission/ok", 360, 150, {ink::green, "OK", Icon::Check});
    // Each value becomes part of a file name, star_30.png to star_180.png, so this list must agree
    // with the goals the game asks for.
    for (int t : {30, 60, 90, 120, 150, 180}) missionBadge(out, t);
    {
        Picture pic(240, 240);
        cairo_t* cr = pic.cr();
        // The fill covers the inner half of the 8 wide outline, leaving 4 visible. The path is
        // dropped at the end so the next shape starts afresh.
        auto box = [&](double x, double y, double w, double h, const Rgb& c) {
            roundedRect(cr, x, y, w, h, 16);
            outlineKeep(cr, 8);
            fillVertical(cr, y, y + h, c.lighter(0.2), c.darker(0.1));
            cairo_new_path(cr);
        };
        // The box comes before its lid, which overlaps it from row 110 to 126 and stands out 12 on
        // both sides. The ribbon then runs from the lid's top at 76 to the box's bottom at 230.
        box(30, 110, 180, 120, hex(0xff5a7a));
        box(18, 76, 204, 50, hex(0xff7a94));
        cairo_rectangle(cr, 106, 76, 28, 154);
        setColor(cr, ink::gold);
        cairo_fill(cr);
        // The side factor mirrors one loop of the bow about x 120. For side 1 the control points
        // are (210, 10) and (220, 90), and the curve returns to its start on the lid.
        for (int side = -1; side <= 1; side += 2) {
            cairo_new_path(cr);
            cairo_move_to(cr, 120, 76);
            cairo_curve_to(cr, 120 + side * 90, 10, 120 + side * 100, 90, 120, 76);
            cairo_close_path(cr);
            outlineKeep(cr, 7);
            setColor(cr, ink::gold);
            cairo_fill(cr);
        }
        out.addPicture("pop_mission/gift.png", pic);
    }
    addCharacter(out, "pop_mission/ball.png", 70, 70, Character::Man, 35, 37, 30, Mood::Happy);
}

void dailyGift(AssetSet& out) {
    addBasePictures(out, "pop_todayball");
    auto card = drawCard(kCardW, kCardH, {hex(0xff7fb0), "DAILY GIFT", 180});
    cairo_t* cr = card->cr();
    // On this card the amount falls at (759.03, 368.3), so the ball stands at x 429.03 and the
    // times sign at 594.03.
    ballTimes(cr, 929.03, 1361.7);
    TextStyle t = bodyText(44);
    t.fill = hex(0x51607a);
    drawText(cr, "Come back tomorrow for more!", kCardW / 2.0, cardY(1205), t, 900);
    out.addPicture("pop_todayball/background.png", *card);
    addButton(out, "pop_todayball/ok", 360, 150, {ink::green, "OK", Icon::Check});
}

}  // namespace

void makeOfferPopups(AssetSet& out) {
    offerPopup(out, "pop_add_ball", ink::orange, "OUT OF BALLS", "Get more balls to keep playing!");
    offerPopup(out, "pop_add_ball_normal", ink::blue, "MORE BALLS", "Collect free balls for new stages!");
    confirmation(out);
    mission(out);
    dailyGift(out);
}

}  // namespace assetgen
