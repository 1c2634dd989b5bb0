// The game puts pictures at fixed design points, some of them worked out from other pictures'
// sizes (popup buttons at 720 -+ W / 4, a close button at the card's corner, rows of buttons with
// fixed padding). These tests place the pictures as the game does and check that buttons do not
// cover each other and stay where a finger can reach them.
#include "tests/assets/AssetTestSupport.h"

#include "engine/resources/PictureInfo.h"

#include <vector>

namespace assettest {
namespace {

// Positions are centres, as in the place calls below, and the edges are worked out from them, so
// moving cx or cy moves all edges at once. Since y grows upward, top() is the larger value.
struct Box {
    std::string what;
    double cx, cy, w, h;  // design units, y up
    double left() const { return cx - w / 2; }
    double right() const { return cx + w / 2; }
    double bottom() const { return cy - h / 2; }
    double top() const { return cy + h / 2; }
};

// When the size can't be read, the check fails here and the box becomes 0 by 0, so the rest of the
// test still runs and reports its other failures.
Box place(const std::string& path, double cx, double cy) {
    auto size = engine::pictureSize(path);
    EXPECT_TRUE(size.has_value()) << path;
    return {path, cx, cy, size ? size->width : 0.0, size ? size->height : 0.0};
}

// Two boxes overlap only if their ranges cross on both axes. The comparisons are strict: boxes 100
// wide centred at x 100 and 200 share the edge 150, and 150 < 150 is false, so they count as
// apart.
bool overlap(const Box& a, const Box& b) {
    // Touching edges are fine.
    return a.left() < b.right() && b.left() < a.right() && a.bottom() < b.top() && b.bottom() < a.top();
}

// Edges may coincide here, so a box counts as inside itself.
bool inside(const Box& inner, const Box& outer) {
    return inner.left() >= outer.left() && inner.right() <= outer.right() && inner.bottom() >= outer.bottom() &&
           inner.top() <= outer.top();
}

// Given by its centre like every Box, it spans x 0 to 1440 and y 0 to 2560.
const Box kCanvas{"canvas", 720, 1280, 1440, 2560};

// Since overlap is symmetric, j starts at i + 1 and each pair is tested once. A picture that is
// meant to lie on another, such as a button on its card, must not be passed together with it.
void expectApart(const std::vector<Box>& boxes) {
    for (size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_TRUE(inside(boxes[i], kCanvas)) << boxes[i].what << " leaves the screen";
        for (size_t j = i + 1; j < boxes.size(); ++j) {
            EXPECT_FALSE(overlap(boxes[i], boxes[j])) << boxes[i].what << " covers " << boxes[j].what;
        }
    }
}

// Only the fit within outer is tested. Whether the boxes cover each other needs a separate
// expectApart call.
void expectInside(const std::vector<Box>& boxes, const Box& outer) {
    for (const Box& b : boxes) {
        EXPECT_TRUE(inside(b, outer)) << b.what << " sticks out of " << outer.what;
    }
}

// Items of a menu stacked top to bottom with `gap` between them, centred on (cx, cy).
std::vector<Box> column(const std::vector<std::string>& paths, double cx, double cy, double gap) {
    std::vector<Box> boxes;
    // There is one gap fewer than there are items, so two items with a gap of 25 start the total
    // at 25.
    double total = gap * static_cast<double>(paths.size() - 1);
    // The first pass only measures. The total height must be known before the first item can be
    // placed, because cy is the middle of the whole stack.
    for (const std::string& p : paths) total += place(p, 0, 0).h;
    double top = cy + total / 2;
    for (const std::string& p : paths) {
        Box b = place(p, cx, 0);
        // top is the upper edge of the next item. With heights 100 and 200, gap 25 and cy 1000,
        // the total is 325 and top starts at 1162.5: the first centre is 1112.5, top drops to
        // 1037.5 and the second centre is 937.5.
        b.cy = top - b.h / 2;
        top -= b.h + gap;
        boxes.push_back(b);
    }
    return boxes;
}

// Items side by side, left to right.
std::vector<Box> row(const std::vector<std::string>& paths, double cx, double cy, double gap) {
    std::vector<Box> boxes;
    double total = gap * static_cast<double>(paths.size() - 1);
    for (const std::string& p : paths) total += place(p, 0, 0).w;
    // Same method as column, along x: two items 100 wide with gap 50 around 720 total 250, so left
    // starts at 595 and the centres are 645 and 795.
    double left = cx - total / 2;
    for (const std::string& p : paths) {
        Box b = place(p, 0, cy);
        b.cx = left + b.w / 2;
        left += b.w + gap;
        boxes.push_back(b);
    }
    return boxes;
}

using PlacementTest = AssetTest;

TEST_F(PlacementTest, StageTopBarElementsSitOnTheBarApart) {
    for (int group = 1; group <= 6; ++group) {
        const std::string bar = "game/menubar_" + std::to_string(group * 10) + ".png";
        Box b = place(bar, 720, 0);
        // The bar's height is known only once it has been placed, so it is put at y 0 first and
        // then moved until its top edge meets the canvas top.
        b.cy = 2560 - b.h / 2;
        // Group 1 has its ball counter at about 1216.2, the other groups at about 1206.0, some 10
        // units further left.
        const double ballX = group == 1 ? 1440 / 1.184 : 1440 / 1.194;
        std::vector<Box> items = {place("game/star_menu.png", 630, 2440), place("game/star_menu.png", 725, 2440),
                                  place("game/star_menu.png", 820, 2440), place("game/ball_amount_0.png", ballX, 2456.8),
                                  place("game/option_0.png", 1354.7, 2456.8)};
        // The bar stays out of this list, since everything in it lies on the bar and would be
        // reported as covering it.
        expectApart(items);
        expectInside(items, b);
    }
}

TEST_F(PlacementTest, ResultPopupButtonsFollowTheCardSize) {
    struct Case {
        std::string folder, background, middle;
    } cases[] = {{"pop_game_success", "background.png", "next_0.png"},
                 {"pop_game_fail", "con_background.png", "continue_0.png"},
                 {"pop_game_fail", "background.png", "retry_0.png"}};
    for (const Case& c : cases) {
        Box card = place(c.folder + "/" + c.background, 720, 1280);
        Box middle = place(c.folder + "/" + c.middle, 720, 1098.71);
        // A card 1200 by 900 puts these two at x 420 and 1020 and y 680, while its bottom edge is
        // at 830. Their centres thus lie below the card, which is why only the middle button is
        // tested against it.
        Box main = place(c.folder + "/main_0.png", 720 - card.w / 4, 1280 - card.h / 1.5);
        Box stage = place(c.folder + "/stage_0.png", 720 + card.w / 4, 1280 - card.h / 1.5);
        expectApart({middle, main, stage});
        EXPECT_TRUE(inside(middle, card)) << c.middle;
    }
    Box failed = place("pop_game_fail/fail.png", 720, 1347.37);
    expectApart({failed, place("pop_game_fail/retry_0.png", 720, 1098.71)});
    // The star centres are 235 and 231 apart, so the star picture may be at most 231 wide before
    // two of them overlap.
    std::vector<Box> stars = {place("pop_game_fail/star.png", 491, 1350), place("pop_game_fail/star.png", 726, 1350),
                              place("pop_game_fail/star.png", 957, 1350),
                              place("pop_game_fail/continue_0.png", 720, 1098.71)};
    expectApart(stars);
}

TEST_F(PlacementTest, OfferPopupsKeepCloseAndOffersApartOnTheCard) {
    for (const std::string folder : {"pop_add_ball", "pop_add_ball_normal"}) {
        Box card = place(folder + "/background.png", 720, 1280);
        // Dividing by 2.3 puts the centre about 43% of the card's size away from its middle, a
        // little short of the corner at 50%.
        Box close = place(folder + "/close_0.png", 720 + card.w / 2.3, 1280 + card.h / 2.3);
        // The engine's vertical menu gap is 5 window units, 25 on the design canvas.
        std::vector<Box> boxes = column({folder + "/adview_0.png", folder + "/appinstall_0.png"}, 720, 1098.71, 25);
        expectInside(boxes, card);
        // The close button joins after the card check, because near the corner it may reach past
        // the card's edge. It must still clear the offers and stay on the canvas.
        boxes.push_back(close);
        expectApart(boxes);
    }
    for (const auto& [background, ok, y] : {std::tuple{"pop_add_ball_check/background.png", "pop_add_ball_check/ok_0.png", 1098.71},
                                             std::tuple{"pop_mission/background.png", "pop_mission/ok_0.png", 1098.71},
                                             std::tuple{"pop_todayball/background.png", "pop_todayball/ok_0.png", 1053.50}}) {
        // Each tuple carries its own y, since the third popup has its button lower than the other
        // two.
        EXPECT_TRUE(inside(place(ok, 720, y), place(background, 720, 1280))) << ok;
    }
    Box badge = place("pop_mission/star_30.png", 1043.48, 1523.81);
    EXPECT_TRUE(inside(badge, place("pop_mission/background.png", 720, 1280)));
    expectApart({badge, place("pop_mission/ok_0.png", 720, 1098.71)});
}

TEST_F(PlacementTest, PauseMenuFitsItsPanel) {
    const std::string f = "pop_game_option/";
    std::vector<Box> items = column({f + "continue_0.png", f + "main_0.png", f + "stage_0.png", f + "sound_on_0.png",
                                     f + "exit_0.png"},
                                    720, 1163.64, 25);
    expectApart(items);
    expectInside(items, place(f + "option_menu.png", 720, 1280));
    // The column above holds only the "on" picture. Equal widths make the left and right edges
    // tested there hold for the "off" picture too.
    EXPECT_EQ(place(f + "sound_on_0.png", 0, 0).w, place(f + "sound_off_0.png", 0, 0).w) << "the toggle's two items";
}

TEST_F(PlacementTest, LeaderboardAndIntroButtonsStandApart) {
    Box card = place("pop_board/background.png", 720, 1280);
    // Side by side with 20 window units, 100 on the design canvas.
    std::vector<Box> boards = row({"pop_board/star_0.png", "pop_board/stage_0.png"}, 720, 1219.05, 100);
    expectInside(boards, card);
    Box close = place("pop_board/close_0.png", 1200, 1462.86);
    EXPECT_TRUE(inside(close, card));
    // The button is added after the row has been checked against the card, so that one expectApart
    // call compares it with both board buttons.
    boards.push_back(close);
    expectApart(boards);

    expectApart({place("pop_intro/skip_0.png", 1140, 2110), place("pop_intro/review_0.png", 380, 2110),
                 place("pop_intro/top_name.png", 720, 2310), place("pop_intro/outline.png", 720, 1280)});
}

TEST_F(PlacementTest, MainMenuAndComingSoon) {
    std::vector<Box> menu = column({"menu/play_0.png", "menu/option_0.png", "menu/about_0.png", "menu/exit_0.png"},
                                   480, 691.9, 25);
    menu.push_back(place("menu/soundon.png", 1309.1, 2438.1));
    menu.push_back(place("menu/name.png", 720, 2188.0));
    expectApart(menu);
    expectApart({place("game/soon.png", 720, 1280), place("game/soon_stage_0.png", 720, 680)});
}

TEST_F(PlacementTest, StageSelectTopBarAndPage) {
    Box ballPanel = place("stage/ball_amount_background.png", 1100, 2430);
    Box ballButton = place("stage/ball_amount_0.png", 1220, 2430);
    expectApart({place("stage/back_0.png", 240, 2410), place("stage/star.png", 700, 2430), ballPanel,
                 place("stage/soundon.png", 1350, 2430)});
    // The ball button is kept out of the list above and tested only against the canvas and the
    // sound picture, so it is free to lie on the ball panel.
    EXPECT_TRUE(inside(ballButton, kCanvas));
    EXPECT_FALSE(overlap(ballButton, place("stage/soundon.png", 1350, 2430)));
    expectApart({place("stage/btn_left_0.png", 178.2, 1969.2), place("stage/stage.png", 631.6, 1939.4),
                 place("stage/btn_right_0.png", 1263.2, 1969.2)});

    // Two rows of five with 10 window units (50 design) between buttons; stars below each button.
    Box panel = place("stage/background_menu.png", 720, 1179.7);
    std::vector<std::string> five(5, "stage/10.png");
    std::vector<Box> top = row(five, 720, 1406.6, 50), bottom = row(five, 720, 977.1, 50);
    expectApart(top);
    expectApart(bottom);
    // expectApart covered each row by itself, so pairs made of one button from each row are
    // compared here.
    for (const Box& a : top) {
        for (const Box& b : bottom) {
            EXPECT_FALSE(overlap(a, b)) << "the two rows meet";
        }
    }
    for (int n = 0; n < 5; ++n) {
        // Star centres have their own step and don't follow the button widths: they start at about
        // 197.3 and go right by about 261.8, reaching about 1244.5 at n = 4. The lower stars are
        // about 430.3 below the upper ones, while the button rows are 429.5 apart.
        Box starsTop = place("stage/star_3.png", 1440 / 7.3 + n * 1440 / 5.5, 1280);
        Box starsBottom = place("stage/star_3.png", 1440 / 7.3 + n * 1440 / 5.5, 1280 - 2560 / 5.95);
        // The upper stars hang between the rows, so each one is tried against all five lower
        // buttons and not just the one in its own column.
        for (const Box& b : bottom) {
            EXPECT_FALSE(overlap(starsTop, b)) << "row 0 stars reach row 1";
        }
        expectInside({starsTop, starsBottom, top[static_cast<size_t>(n)], bottom[static_cast<size_t>(n)]}, panel);
    }
}

}  // namespace
}  // namespace assettest
