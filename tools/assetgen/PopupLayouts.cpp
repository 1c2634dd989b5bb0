// The popups' layout files. All play once; their last frame is what stays on screen.
#include "tools/assetgen/LayoutBuilder.h"

#include <cmath>
#include <string>

namespace assetgen {

namespace {

using namespace layout;

// Makes the two-number value that both position and scale keys take; opacity and rotation keys
// take a single number.
Json xy(double x, double y) { return Json::array({x, y}); }

// The word pops in first, overshooting to 1.25 at frame 14 and settling at 22, while the shine
// fades up behind that beat and goes on turning until frame 120. Both sparkles are back at opacity
// 0 by frame 70, so the last frame holds only the word at full size and the shine at opacity 150.
void successTitle(AssetSet& out) {
    // Each node starts in the state of its first key. The shine's scale track begins only at frame
    // 16, so its 0.6 is set here too and nothing jumps when the track starts.
    Json root = node("success", {withOpacity(withScale(sprite("success_shine", "pop_game_success/shine.png"), 0.6), 0),
                                 withScale(sprite("success_word", "pop_game_success/clear.png"), 0),
                                 withOpacity(sprite("success_spark_l", "pop_game_success/sparkle.png", -300, 60), 0),
                                 withOpacity(sprite("success_spark_r", "pop_game_success/sparkle.png", 300, -40), 0)});
    // Tracks find their nodes by name, so a renamed sprite needs the same change here. Each
    // sparkle starts to spin on the frame where its opacity peaks, 18 and 26.
    std::vector<Json> tracks = {
        track("success_word", "scale", {{0, xy(0, 0), "ease_out"}, {14, xy(1.25, 1.25), "ease_in_out"}, {22, xy(1, 1)}}),
        track("success_shine", "opacity", {{0, 0}, {16, 0}, {30, 150}}),
        track("success_shine", "scale", {{16, xy(0.6, 0.6), "ease_out"}, {40, xy(1, 1)}}),
        track("success_shine", "rotation", {{16, 0}, {120, 40}}),
        track("success_spark_l", "opacity", {{0, 0}, {18, 255}, {60, 0}}),
        track("success_spark_r", "opacity", {{0, 0}, {26, 255}, {70, 0}}),
        track("success_spark_l", "rotation", {{18, 0}, {60, 180}}),
        track("success_spark_r", "rotation", {{26, 0}, {70, -180}}),
    };
    addLayout(out, "pop_game_success/success.csb", root, timeline(120, tracks));
}

// Three sockets; `won` gold stars pop into them one after another, the middle one higher.
void starsWon(AssetSet& out, int won) {
    // `won` must not be above 3, because it indexes the three positions below.
    std::vector<Json> children, tracks;
    const double xs[] = {-230, 0, 230}, ys[] = {0, 34, 0};
    // The three sockets are there whatever `won` is, so the stars that were missed show as empty
    // places.
    for (int i = 0; i < 3; ++i) {
        children.push_back(sprite("slot_" + std::to_string(i), "pop_game_success/star_off.png", xs[i], ys[i]));
    }
    for (int i = 0; i < won; ++i) {
        const std::string star = "star_" + std::to_string(i), spark = "star_spark_" + std::to_string(i);
        // Stars start at frames 4, 20 and 36. One star needs 14 frames to settle, so it is at rest
        // two frames before the next one starts.
        const int t = 4 + i * 16;
        children.push_back(withScale(sprite(star, "pop_game_success/star_on.png", xs[i], ys[i]), 0));
        children.push_back(withOpacity(sprite(spark, "pop_game_success/sparkle.png", xs[i] + 70, ys[i] + 70), 0));
        tracks.push_back(track(star, "scale", {{t, xy(0, 0), "ease_out"}, {t + 8, xy(1.4, 1.4), "ease_in_out"}, {t + 14, xy(1, 1)}}));
        tracks.push_back(track(star, "rotation", {{t, -90, "ease_out"}, {t + 10, 0}}));
        // The sparkle waits until t + 6, just before the star reaches its largest size at t + 8,
        // and is gone by t + 30.
        tracks.push_back(track(spark, "opacity", {{t + 6, 0}, {t + 10, 255}, {t + 30, 0}}));
        tracks.push_back(track(spark, "scale", {{t + 6, xy(0.4, 0.4)}, {t + 30, xy(1.5, 1.5)}}));
    }
    const std::string path = "pop_game_success/star" + std::to_string(won) + ".csb";
    // The length grows with the count: for three stars it is 4 + 48 + 30 = 82 frames, while the
    // last sparkle ends at 36 + 30 = 66. Longer keys per star must still fit inside this.
    addLayout(out, path, node("stars", children), timeline(4 + won * 16 + 30, tracks));
}

// A ghost of the star swells and fades while a burst, five pieces and a "-1" fly out of the same
// spot. The last of them, the text, is gone at frame 58 of 60, so the final frame leaves nothing
// on screen.
void lostStar(AssetSet& out) {
    // Run on the whole fail popup, so every animated node has a name no other node of the popup
    // uses, and the root (whose opacity the popup drives) carries no track.
    std::vector<Json> children = {
        withOpacity(withScale(sprite("star_minus_burst", "pop_game_fail/burst.png"), 0.3), 0),
        sprite("star_minus_ghost", "pop_game_fail/star.png"),
    };
    // The burst, like the pieces below, is at opacity 0 in the node tree but at 255 in its first
    // key, so it shows only once the timeline drives it.
    std::vector<Json> tracks = {
        track("star_minus_burst", "scale", {{0, xy(0.3, 0.3), "ease_out"}, {24, xy(1.6, 1.6)}}),
        track("star_minus_burst", "opacity", {{0, 255}, {24, 0}}),
        track("star_minus_ghost", "scale", {{0, xy(1, 1), "ease_out"}, {18, xy(1.5, 1.5)}}),
        track("star_minus_ghost", "opacity", {{0, 255}, {18, 0}}),
    };
    for (int i = 0; i < 5; ++i) {
        const std::string name = "star_minus_piece_" + std::to_string(i);
        // Five directions, 72 degrees apart. Layout y grows upward, so the sine is negated below:
        // piece 0 has a = -90 degrees and ends at (0, 190), straight up, and piece 1 ends at (181,
        // 59). Rounding keeps the tiny remainder of the cosine out of the file.
        double a = -M_PI / 2 + i * 2 * M_PI / 5;
        children.push_back(withOpacity(sprite(name, "pop_game_fail/star_piece.png"), 0));
        tracks.push_back(track(name, "position",
                               {{0, xy(0, 0), "ease_out"}, {40, xy(std::round(190 * std::cos(a)), std::round(-190 * std::sin(a)))}}));
        // Neighbouring pieces spin in opposite directions.
        tracks.push_back(track(name, "rotation", {{0, 0}, {40, i % 2 ? 240 : -240}}));
        tracks.push_back(track(name, "opacity", {{0, 255}, {30, 255}, {40, 0}}));
    }
    children.push_back(withOpacity(withTint(withScale(label("star_minus_text", "fonts/basic.fnt", "-1", 0, 30), 1.6), 255, 90, 90), 0));
    tracks.push_back(track("star_minus_text", "position", {{0, xy(0, 30), "ease_out"}, {36, xy(0, 130)}}));
    tracks.push_back(track("star_minus_text", "opacity", {{0, 0}, {6, 255}, {44, 255}, {58, 0}}));
    addLayout(out, "pop_game_fail/star_minus1.csb", node("star_minus", children), timeline(60, tracks));
}

// The gift pops in until frame 20, shakes until 44, and from then on lets out four balls, 6 frames
// apart. The last ball starts at 62 and lands at 82, inside the 90 frames. No ball has a closing
// fade, so the gift and the four balls stay on the last frame.
void missionGift(AssetSet& out) {
    std::vector<Json> children = {withScale(sprite("mission_gift", "pop_mission/gift.png"), 0)};
    std::vector<Json> tracks = {
        track("mission_gift", "scale", {{0, xy(0, 0), "ease_out"}, {12, xy(1.2, 1.2), "ease_in_out"}, {20, xy(1, 1)}}),
        track("mission_gift", "rotation", {{20, 0}, {26, -8}, {32, 8}, {38, -5}, {44, 0}}),
    };
    // Where the balls come to rest, as a fan above the gift; the loop below needs one entry for
    // each ball.
    const double ends[][2] = {{-120, 190}, {-40, 240}, {50, 230}, {130, 180}};
    for (int i = 0; i < 4; ++i) {
        const std::string name = "mission_ball_" + std::to_string(i);
        const int t = 44 + i * 6;
        children.push_back(withOpacity(withScale(sprite(name, "pop_mission/ball.png", 0, 30), 0.4), 0));
        tracks.push_back(track(name, "position", {{t, xy(0, 30), "ease_out"}, {t + 20, xy(ends[i][0], ends[i][1])}}));
        tracks.push_back(track(name, "scale", {{t, xy(0.4, 0.4)}, {t + 20, xy(1.1, 1.1)}}));
        // The second zero key holds the ball hidden until its own start. Without it the opacity
        // would climb slowly from frame 0 and the ball would show on the gift too early.
        tracks.push_back(track(name, "opacity", {{0, 0}, {t, 0}, {t + 4, 255}}));
    }
    addLayout(out, "pop_mission/mission.csb", node("mission", children), timeline(90, tracks));
}

// Four steps inside the intro frame (1240 x 1500, centred): slide the ball, drag to aim, let go,
// and the ball bounces off a block into the goal.
void intro(AssetSet& out) {
    // The ball, the hand and the arrow take their places from these values, but the end of the
    // aiming drag, the arrow's angle and the flight are literal numbers in the tracks, so moving
    // the launch point means working those out again.
    const double groundY = -640, ballY = -540;
    const double launchX = -120;
    // The arrow is anchored at the middle of its bottom edge, so it turns and stretches from the
    // ball and not around its own centre. The block's -72 degrees belongs to the bounce worked out
    // in the tracks.
    std::vector<Json> children = {
        sprite("intro_ground", "pop_intro/ground.png", 0, groundY),
        withRotation(sprite("intro_block", "pop_intro/block.png", -476, 70), -72),
        sprite("intro_goal", "pop_intro/goal.png", 260, 420),
        withVisible(withAnchor(sprite("intro_arrow", "pop_intro/arrow.png", launchX, ballY), 0.5, 0), false),
        sprite("intro_ball", "pop_intro/ball.png", -300, ballY),
        withOpacity(sprite("intro_hand", "pop_intro/hand.png", -280, ballY - 75), 0),
    };
    // The aim, the shot and the bounce are one geometry. From (-120, -540) the finger pulls to
    // (-215, -330) and the ball flies to (-380, 40), both about 24 degrees left of straight up,
    // which is the arrow's -24. The way on to (260, 420) mirrors that line in a face tilted 72
    // degrees, the block's angle. Change one of these and the rest must follow. The equal ball
    // keys at 125 and 300 hold it still while the hand aims.
    std::vector<Json> tracks = {
        // 1. Slide: the hand drags the ball right, then back a little.
        track("intro_ball", "position",
              {{30, xy(-300, ballY), "ease_in_out"}, {80, xy(20, ballY), "ease_in_out"}, {125, xy(launchX, ballY)},
               {300, xy(launchX, ballY)}, {335, xy(-380, 40)}, {380, xy(260, 420)}}),
        track("intro_hand", "position",
              {{30, xy(-280, ballY - 75), "ease_in_out"}, {80, xy(40, ballY - 75), "ease_in_out"},
               {125, xy(launchX + 20, ballY - 75)}, {160, xy(launchX + 20, ballY - 75), "ease_in_out"},
               {250, xy(-215, -330)}}),
        track("intro_hand", "opacity", {{0, 0}, {12, 255}, {130, 255}, {145, 120}, {160, 255}, {295, 255}, {305, 0}}),
        // 2. Aim: the arrow grows from the ball towards the finger.
        track("intro_arrow", "visible", {{0, false}, {160, true}, {300, false}}),
        track("intro_arrow", "rotation", {{0, -24}}),
        track("intro_arrow", "scale", {{160, xy(1, 0.4), "ease_in_out"}, {250, xy(1, 1.15)}}),
        // 3. Shoot: off the block into the goal; the block flashes at the hit.
        track("intro_block", "scale", {{335, xy(1, 1), "ease_out"}, {339, xy(1.12, 1.12), "ease_in"}, {346, xy(1, 1)}}),
        // 4. Goal: the character jumps, the ball is caught and three stars pop.
        track("intro_goal", "scale", {{380, xy(1, 1), "ease_out"}, {388, xy(1.3, 1.3), "ease_in_out"}, {400, xy(1, 1)}}),
        track("intro_ball", "opacity", {{0, 255}, {380, 255}, {392, 0}}),
    };
    const double starX[] = {140, 260, 380}, starY[] = {560, 600, 560};
    for (int i = 0; i < 3; ++i) {
        const std::string name = "intro_star_" + std::to_string(i);
        // The stars start at 395, 409 and 423, after the ball has faded out in the goal at 392.
        const int t = 395 + i * 14;
        children.push_back(withScale(sprite(name, "pop_intro/star.png", starX[i], starY[i]), 0));
        tracks.push_back(track(name, "scale", {{0, xy(0, 0)}, {t, xy(0, 0), "ease_out"}, {t + 8, xy(1.4, 1.4), "ease_in_out"},
                                               {t + 14, xy(1, 1)}}));
    }
    // Five bounds for four captions: caption i shows from starts[i] to starts[i + 1]. The 300 and
    // 380 are the frames of the shot and the goal in the tracks above, so they have to move
    // together.
    const int starts[] = {0, 150, 300, 380, 600};
    for (int i = 0; i < 4; ++i) {
        const std::string name = "intro_step_" + std::to_string(i + 1);
        children.push_back(withVisible(sprite(name, "pop_intro/step_" + std::to_string(i + 1) + ".png", 0, 640), i == 0));
        // Caption 1 gets {0, true}, {150, false}; caption 2 gets {0, false}, {150, true}, {300,
        // false}. The test on i avoids two keys on frame 0. The last bound equals the timeline's
        // length, so caption 4 gets no hiding key and stays on the final frame.
        std::vector<Key> keys = {{0, i == 0}};
        if (i > 0) keys.push_back({starts[i], true});
        if (starts[i + 1] < 600) keys.push_back({starts[i + 1], false});
        tracks.push_back(track(name, "visible", keys));
        tracks.push_back(track(name, "scale", {{starts[i], xy(0.85, 0.85), "ease_out"}, {starts[i] + 10, xy(1, 1)}}));
    }
    addLayout(out, "pop_intro/intro_1.csb", node("intro", children), timeline(600, tracks));
}

}  // namespace

// There is no layout for zero stars: the success files are star1.csb to star3.csb. The pictures
// these layouts name are drawn by makePopupArt under the same paths, so a renamed picture must
// change in both places.
void makePopupLayouts(AssetSet& out) {
    successTitle(out);
    for (int won = 1; won <= 3; ++won) starsWon(out, won);
    lostStar(out);
    missionGift(out);
    intro(out);
}

}  // namespace assetgen
