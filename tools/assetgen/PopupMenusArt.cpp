// pop_game_option/, pop_board/, pop_intro/: the pause menu, the leaderboards and the intro.
#include "tools/assetgen/Inventory.h"
#include "tools/assetgen/PopupArt.h"

#include <cmath>
#include <string>

namespace assetgen {

namespace {

// The card is 900 x 1320, so it covers 620..1940 in design units. Its 180 title band ends 194 rows
// down, at 1746, which leaves 157 free above the top item at 1589. Another item, or taller ones,
// needs this sum worked again.
void pause(AssetSet& out) {
    addBasePictures(out, "pop_game_option");
    // Five 150-high items, 25 apart, centred at 1163.6 (739..1589); the card reaches to 1940.
    out.addPicture("pop_game_option/option_menu.png", *drawCard(900, 1320, {ink::purple, "PAUSE", 180}));
    // One size for all the items keeps the 25 gap even. The two sound pictures must match in size
    // for one to stand in the other's place.
    const int w = 600, h = 150;
    addButton(out, "pop_game_option/continue", w, h, {ink::green, "CONTINUE", Icon::Play});
    addButton(out, "pop_game_option/main", w, h, {ink::blue, "MAIN MENU", Icon::Home});
    addButton(out, "pop_game_option/stage", w, h, {ink::orange, "STAGES", Icon::Grid});
    addButton(out, "pop_game_option/sound_on", w, h, {ink::teal, "SOUND ON", Icon::SpeakerOn});
    addButton(out, "pop_game_option/sound_off", w, h, {ink::grey, "SOUND OFF", Icon::SpeakerOff});
    addButton(out, "pop_game_option/exit", w, h, {ink::red, "EXIT", Icon::Exit});
}

// The close button is 110 wide around x 1200, so its left edge is 1145, or 425 right of the middle
// at 720. Taking 20 off and doubling gives a title width of 810, narrower than the 940 drawCard
// would allow by itself.
void board(AssetSet& out) {
    addBasePictures(out, "pop_board");
    // Card 1100 x 760 (900..1660); the close button at (1200, 1462.9) sits in its right end,
    // the two buttons side by side at 1219.
    const int h = 760;
    // Two leaderboards, as the desktop's card calls them; the title keeps clear of the close button.
    auto card = drawCard(kCardW, h, {ink::teal, "LEADERBOARDS", 170, 2 * (425 - 20)});
    // The height goes to cardY because this card is not the default 900: design y 1030 is row 630
    // here, but would come out as 700 with the default. The words lie below the two buttons, whose
    // lower edge is at 1129.
    TextStyle t = bodyText(44);
    t.fill = hex(0x51607a);
    drawText(card->cr(), "Share your stars and stages", kCardW / 2.0, cardY(1030, h), t, 900);
    out.addPicture("pop_board/background.png", *card);
    addButton(out, "pop_board/close", 110, 110, {ink::red, "", Icon::Close, true});
    addButton(out, "pop_board/star", 400, 180, {ink::orange, "STARS", Icon::Star});
    addButton(out, "pop_board/stage", 400, 180, {ink::blue, "STAGES", Icon::Flag});
}

void intro(AssetSet& out) {
    addBasePictures(out, "pop_intro");
    {
        // The intro plays inside this frame, centred on the canvas (530..2030 high).
        Picture pic(1240, 1500);
        cairo_t* cr = pic.cr();
        // The 12 inset leaves room for the outer half of the outline, 6 wide, inside the picture.
        roundedRect(cr, 12, 12, 1216, 1476, 70);
        outlineKeep(cr, 12);
        fillVertical(cr, 12, 1488, hex(0xa8dcff), hex(0xf2fbff));
        cairo_new_path(cr);
        // The white rim covers 30..38 from the edge, while the dark outline ends at 18, so a strip
        // of the panel shows between them.
        roundedRect(cr, 34, 34, 1172, 1432, 52);
        strokeKeep(cr, Rgb{1, 1, 1, 0.8}, 8);
        cairo_new_path(cr);
        out.addPicture("pop_intro/outline.png", pic);
    }
    {
        Picture pic(900, 180);
        cairo_t* cr = pic.cr();
        roundedRect(cr, 20, 20, 860, 140, 70);
        outlineKeep(cr, 10);
        fillVertical(cr, 20, 160, hex(0xffc35a), ink::orange);
        cairo_new_path(cr);
        drawText(cr, "HOW TO PLAY", 450, 90, titleText(90, hex(0x9a4a00)), 780);
        out.addPicture("pop_intro/top_name.png", pic);
    }
    addButton(out, "pop_intro/skip", 300, 130, {ink::red, "SKIP"});
    addButton(out, "pop_intro/review", 300, 130, {ink::blue, "REPLAY"});

    // The pieces the intro animates (drawn at the intro's own scale, not the stage's).
    {
        Picture pic(1160, 70);
        cairo_t* cr = pic.cr();
        roundedRect(cr, 4, 4, 1152, 62, 20);
        // Filled first and stroked last, so the whole 6 of the line shows; where the outline comes
        // first, the fill hides its inner half.
        fillVertical(cr, 4, 66, hex(0x8be06a), hex(0x9a6238));
        strokeKeep(cr, ink::outline, 6);
        cairo_new_path(cr);
        out.addPicture("pop_intro/ground.png", pic);
    }
    addCharacter(out, "pop_intro/ball.png", 130, 130, Character::Man, 65, 70, 56, Mood::Happy);
    addCharacter(out, "pop_intro/goal.png", 150, 160, Character::Woman, 72, 92, 60, Mood::Happy);
    {
        Picture pic(340, 90);
        cairo_t* cr = pic.cr();
        roundedRect(cr, 6, 6, 328, 78, 10);
        outlineKeep(cr, 8);
        fillVertical(cr, 6, 84, hex(0x7ab8ff), hex(0x2f6fd6));
        cairo_new_path(cr);
        roundedRect(cr, 24, 16, 180, 14, 7);
        setColor(cr, Rgb{1, 1, 1, 0.6});
        cairo_fill(cr);
        out.addPicture("pop_intro/block.png", pic);
    }
    {
        // drawPointingHand uses fixed coordinates. With its outline it spans 2..118 by 0..150, so
        // this picture cannot be made smaller without cutting the hand.
        Picture pic(120, 150);
        drawPointingHand(pic.cr());
        out.addPicture("pop_intro/hand.png", pic);
    }
    {
        // The arrow is also drawn at fixed coordinates, 1..99 by 3..297 with its outline.
        Picture pic(100, 300);
        drawAimArrow(pic.cr());
        out.addPicture("pop_intro/arrow.png", pic);
    }
    {
        Picture pic(90, 90);
        drawStar(pic.cr(), 45, 47, 40);
        out.addPicture("pop_intro/star.png", pic);
    }
    // The loop below counts to 4 by hand, so a new step needs both changed. File names and the
    // printed numbers start at 1.
    const char* steps[] = {"SLIDE TO PLACE THE BALL", "DRAG TO AIM", "LET GO TO SHOOT", "REACH THE GOAL!"};
    for (int i = 0; i < 4; ++i) {
        Picture pic(1100, 140);
        cairo_t* cr = pic.cr();
        roundedRect(cr, 10, 10, 1080, 120, 60);
        setColor(cr, ink::outline.withAlpha(0.8));
        cairo_fill(cr);
        circlePath(cr, 80, 70, 46);
        setColor(cr, ink::gold);
        cairo_fill(cr);
        drawText(cr, std::to_string(i + 1), 80, 70, titleText(64, ink::outline));
        // Centred at 590 with 900 of room, the words can reach from 140 to 1040 and stay clear of
        // the number disc, which ends at 126.
        drawText(cr, steps[i], 590, 70, titleText(62, ink::outline), 900);
        out.addPicture("pop_intro/step_" + std::to_string(i + 1) + ".png", pic);
    }
}

}  // namespace

void makeMenuPopups(AssetSet& out) {
    pause(out);
    board(out);
    intro(out);
}

}  // namespace assetgen
