// The layout files of the stage, the main menu and the stage select. Timelines run at 60 fps;
// looping ones end where they start (or with the moving piece invisible), so the loop never jumps.
#include "tools/assetgen/LayoutBuilder.h"

#include <cmath>
#include <string>

namespace assetgen {

namespace {

using namespace layout;

// Key value for the two-component properties, position and scale; opacity and rotation keys hold a
// plain number.
Json xy(double x, double y) { return Json::array({x, y}); }

// The static scale and opacity repeat the ribbon's frame 0 keys, so the pose is already right
// before the timeline runs. Children are painted in list order, which puts the sparkles over the
// ribbon.
void stageLabel(AssetSet& out) {
    // Played once at the screen's centre; the stage number drops in just below the ribbon.
    Json root = node("stagelabel", {withOpacity(withScale(sprite("stagelabel_ribbon", "game/stagelabel.png"), 0.2), 0),
                                    withOpacity(sprite("stagelabel_spark_l", "game/sparkle.png", -330, 70), 0),
                                    withOpacity(sprite("stagelabel_spark_r", "game/sparkle.png", 330, -50), 0)});
    // The ribbon overshoots to 1.15 at frame 12 and settles at 1 by frame 20. It has no later
    // keys, as it is meant to stay up.
    std::vector<Json> tracks = {
        track("stagelabel_ribbon", "scale",
              {{0, xy(0.2, 0.2), "ease_out"}, {12, xy(1.15, 1.15), "ease_in_out"}, {20, xy(1, 1)}}),
        track("stagelabel_ribbon", "opacity", {{0, 0}, {8, 255}}),
    };
    // These names must match the sprites above, since a track reaches its node by name alone. The
    // opacity stays at zero until frame 14, which hides the sparkles until their scale and
    // rotation keys begin.
    for (const char* spark : {"stagelabel_spark_l", "stagelabel_spark_r"}) {
        tracks.push_back(track(spark, "opacity", {{0, 0}, {14, 0}, {20, 255}, {50, 0}}));
        tracks.push_back(track(spark, "scale", {{14, xy(0.3, 0.3)}, {24, xy(1.3, 1.3)}, {50, xy(0.6, 0.6)}}));
        tracks.push_back(track(spark, "rotation", {{14, 0}, {50, 120}}));
    }
    addLayout(out, "game/stagelabel.csb", root, timeline(60, tracks));
}

void startMarker(AssetSet& out) {
    // Over the ball's row: arrows pulse outwards and a hand slides to say "move me sideways". The
    // marker stands at design y 512; the word sits just above the waiting ball (whose top is at
    // 176), in the band between it and the lowest block of any stage (240), even at its pulse.
    Json root = node("start_position",
                     {withRotation(sprite("start_arrow_left", "game/slide_arrow.png", -200, 0), 180),
                      sprite("start_arrow_right", "game/slide_arrow.png", 200, 0),
                      withScale(sprite("start_hand", "game/hand.png", 0, -70), 0.9),
                      withScale(label("start_text", "fonts/basic.fnt", "SLIDE", 0, -304), 0.7)});
    std::vector<Json> tracks = {
        track("start_arrow_left", "position",
              {{0, xy(-200, 0), "ease_in_out"}, {30, xy(-250, 0), "ease_in_out"}, {60, xy(-200, 0), "ease_in_out"},
               {90, xy(-250, 0), "ease_in_out"}, {120, xy(-200, 0)}}),
        track("start_arrow_right", "position",
              {{0, xy(200, 0), "ease_in_out"}, {30, xy(250, 0), "ease_in_out"}, {60, xy(200, 0), "ease_in_out"},
               {90, xy(250, 0), "ease_in_out"}, {120, xy(200, 0)}}),
        track("start_hand", "position",
              {{0, xy(0, -70), "ease_in_out"}, {30, xy(-110, -70), "ease_in_out"}, {90, xy(110, -70), "ease_in_out"},
               {120, xy(0, -70)}}),
        track("start_text", "scale",
              {{0, xy(0.7, 0.7), "ease_in_out"}, {60, xy(0.8, 0.8), "ease_in_out"}, {120, xy(0.7, 0.7)}}),
    };
    addLayout(out, "game/start_position.csb", root, timeline(120, tracks));
}

// The lines come before the word in the list, so "GO!" is painted over them. Both lines start at
// opacity zero, and the word starts at the 0.3 its first scale key holds.
void go(AssetSet& out) {
    // Shown for one second after the launch: "GO!" pops, speed lines fly out, all fade at the end.
    Json root = node("go", {withOpacity(sprite("go_line_l", "game/speed_line.png", -180, 20), 0),
                            withOpacity(sprite("go_line_r", "game/speed_line.png", 180, -20), 0),
                            withScale(sprite("go_word", "game/go.png"), 0.3)});
    // The word holds its size from frame 18 to 50, then shrinks and fades together over the last
    // ten frames. The lines travel 240 units outwards and are gone by frame 40, before the word
    // starts to leave.
    std::vector<Json> tracks = {
        track("go_word", "scale",
              {{0, xy(0.3, 0.3), "ease_out"}, {10, xy(1.2, 1.2), "ease_in_out"}, {18, xy(1, 1)}, {50, xy(1, 1)},
               {60, xy(0.3, 0.3)}}),
        track("go_word", "opacity", {{0, 0}, {6, 255}, {50, 255}, {60, 0}}),
        track("go_line_l", "position", {{0, xy(-180, 20), "ease_out"}, {40, xy(-420, 20)}}),
        track("go_line_r", "position", {{0, xy(180, -20), "ease_out"}, {40, xy(420, -20)}}),
        track("go_line_l", "opacity", {{0, 0}, {8, 255}, {40, 0}}),
        track("go_line_r", "opacity", {{0, 0}, {8, 255}, {40, 0}}),
    };
    addLayout(out, "game/go.csb", root, timeline(60, tracks));
}

// Listed from back to front: glow, body, heart. The glow's static scale and opacity equal its
// first keys.
void goal(AssetSet& out) {
    // The goal character bobs on a soft glowing ring and sends up a heart now and then.
    Json root = node("goal", {withOpacity(withScale(sprite("goal_glow", "game/ring.png"), 0.7), 160),
                              sprite("goal_body", "game/ball_woman.png"),
                              withOpacity(sprite("goal_heart", "game/heart.png", 44, 60), 0)});
    // The squash of 1.06 x 0.94 sits at frames 0 and 60, when the body is at its lowest, and the
    // shape is neutral between 8 and 52. The heart's path does not return to its start; its
    // opacity is zero from frame 48 and at frame 0, so the jump back is not seen.
    std::vector<Json> tracks = {
        track("goal_body", "position", {{0, xy(0, 0), "ease_in_out"}, {30, xy(0, 16), "ease_in_out"}, {60, xy(0, 0)}}),
        track("goal_body", "scale",
              {{0, xy(1.06, 0.94), "ease_out"}, {8, xy(1, 1)}, {52, xy(1, 1), "ease_in"}, {60, xy(1.06, 0.94)}}),
        track("goal_glow", "scale", {{0, xy(0.7, 0.7), "ease_in_out"}, {30, xy(0.82, 0.82), "ease_in_out"}, {60, xy(0.7, 0.7)}}),
        track("goal_glow", "opacity", {{0, 160, "ease_in_out"}, {30, 90, "ease_in_out"}, {60, 160}}),
        track("goal_heart", "position", {{0, xy(44, 60)}, {60, xy(62, 140)}}),
        track("goal_heart", "opacity", {{0, 0}, {12, 255}, {48, 0}, {60, 0}}),
    };
    addLayout(out, "game/ball_woman_action.csb", root, timeline(60, tracks));
}

void clearEffect(AssetSet& out) {
    // At the ball's place when it reaches the goal: a ring and eight sparkles burst out, again and
    // again until the success popup covers them.
    std::vector<Json> children = {withOpacity(withScale(sprite("clear_ring", "game/ring.png"), 0.3), 0)};
    // The keys stop at frame 36 while the timeline runs to 40, which leaves a short gap with
    // nothing visible between two bursts.
    std::vector<Json> tracks = {
        track("clear_ring", "scale", {{0, xy(0.3, 0.3), "ease_out"}, {36, xy(1.4, 1.4)}}),
        track("clear_ring", "opacity", {{0, 0}, {4, 255}, {36, 0}}),
    };
    for (int i = 0; i < 8; ++i) {
        const std::string name = "clear_sparkle_" + std::to_string(i);
        // Steps of 45 degrees, with the long radius on the axes and the short one on the
        // diagonals: sparkle 0 flies to (170, 0), sparkle 1 to (85, 85) and sparkle 2 to (0, 170).
        // Rounding also drops the tiny remainder the cosine of a right angle leaves.
        double a = i * M_PI / 4;
        double r = (i % 2 == 0) ? 170 : 120;
        // Each pass adds the sprite and its tracks under the same name, so the two lists must grow
        // together.
        children.push_back(withOpacity(sprite(name, "game/sparkle.png"), 0));
        tracks.push_back(track(name, "position",
                               {{0, xy(0, 0), "ease_out"}, {36, xy(std::round(r * std::cos(a)), std::round(r * std::sin(a)))}}));
        tracks.push_back(track(name, "opacity", {{0, 0}, {4, 255}, {36, 0}}));
        tracks.push_back(track(name, "rotation", {{0, 0}, {36, 90}}));
    }
    addLayout(out, "game/success_action.csb", node("success_action", children), timeline(40, tracks));
}

// A shadow, a character and two things that float up and fade; each loop ends where it began.
void menuCharacter(AssetSet& out, const std::string& path, const std::string& prefix, const std::string& picture,
                   const std::string& floater, bool bounces) {
    // The prefix keeps the node names of the two characters apart, as in "menu_woman_body" and
    // "menu_man_body". The shadow is listed first so that the body covers it.
    const std::string body = prefix + "_body", shadow = prefix + "_shadow";
    std::vector<Json> children = {sprite(shadow, "menu/shadow.png", 0, -165), sprite(body, picture)};
    std::vector<Json> tracks;
    if (bounces) {
        // A hop with a squash on landing.
        tracks.push_back(track(body, "position", {{0, xy(0, 0), "ease_out"}, {30, xy(0, 110), "ease_in"}, {60, xy(0, 0)}}));
        tracks.push_back(track(body, "scale",
                               {{0, xy(1.1, 0.9), "ease_out"}, {8, xy(1, 1)}, {54, xy(1, 1), "ease_in"}, {60, xy(1.1, 0.9)}}));
        // The shadow is smallest and faintest at frame 30, just when the body is at the top of its
        // hop. Its key times copy those of the body, so change them together.
        tracks.push_back(track(shadow, "scale", {{0, xy(1, 1), "ease_out"}, {30, xy(0.65, 0.65), "ease_in"}, {60, xy(1, 1)}}));
        tracks.push_back(track(shadow, "opacity", {{0, 255, "ease_out"}, {30, 120, "ease_in"}, {60, 255}}));
    } else {
        // A gentle sway.
        tracks.push_back(track(body, "rotation", {{0, -5, "ease_in_out"}, {30, 5, "ease_in_out"}, {60, -5}}));
        // Two bobs go with one sway: the body is highest at frames 15 and 45, halfway between the
        // extremes of the tilt, and lowest when it leans furthest.
        tracks.push_back(track(body, "position", {{0, xy(0, 0), "ease_in_out"}, {15, xy(0, 18), "ease_in_out"},
                                                  {30, xy(0, 0), "ease_in_out"}, {45, xy(0, 18), "ease_in_out"},
                                                  {60, xy(0, 0)}}));
    }
    for (int i = 0; i < 2; ++i) {
        const std::string name = prefix + "_float_" + std::to_string(i);
        double x = i == 0 ? 120 : -130;
        // The second floater starts half a loop after the first, so one is rising at nearly any
        // moment: the first from 0 to 30, the second from 30 to 60.
        int start = i * 30;
        children.push_back(withOpacity(sprite(name, floater, x, 120), 0));
        // Each rises 140 units and drifts 30 away from the body, the right one from x 120 to 150
        // and the left from -130 to -160.
        tracks.push_back(track(name, "position", {{start, xy(x, 120)}, {start + 30, xy(x + (i == 0 ? 30 : -30), 260)}}));
        std::vector<Key> fade = {{start, 0}, {start + 6, 255}, {start + 30, 0}};
        // The late floater needs a key at frame 0 to be hidden from the start; its keys become
        // 0:0, 30:0, 36:255, 60:0. The first floater already has a key there, and a second one
        // would duplicate the frame.
        if (start > 0) fade.insert(fade.begin(), Key{0, 0});
        tracks.push_back(track(name, "opacity", fade));
    }
    addLayout(out, path, node(prefix, children), timeline(60, tracks));
}

// An anchor of (0.5, 0) puts the pivot at the middle of the bottom edge, so y -130 is where each
// piece stands and it sways from its foot.
void stageBanner(AssetSet& out) {
    Json root = node("bottom_name", {withAnchor(sprite("banner_sign", "stage/sign.png", 0, -130), 0.5, 0),
                                     withAnchor(sprite("banner_flower_l", "stage/flower.png", -300, -130), 0.5, 0),
                                     withAnchor(sprite("banner_flower_r", "stage/flower.png", 300, -130), 0.5, 0)});
    // The left flower swings back in 120 frames and then rests at 8 degrees, while the right one
    // takes the full 180, so the two don't move as a mirrored pair.
    std::vector<Json> tracks = {
        track("banner_sign", "rotation", {{0, -2, "ease_in_out"}, {90, 2, "ease_in_out"}, {180, -2}}),
        track("banner_flower_l", "rotation", {{0, 8, "ease_in_out"}, {60, -8, "ease_in_out"}, {120, 8, "ease_in_out"},
                                              {180, 8}}),
        track("banner_flower_r", "rotation", {{0, -8, "ease_in_out"}, {90, 8, "ease_in_out"}, {180, -8}}),
    };
    addLayout(out, "stage/bottom_name.csb", root, timeline(180, tracks));
}

}  // namespace

void makeLayouts(AssetSet& out) {
    stageLabel(out);
    startMarker(out);
    go(out);
    goal(out);
    clearEffect(out);
    // The last argument picks the motion: false sways, true hops. Pictures are named by path
    // alone, so these must match the paths the menu pictures are stored under; the preview draws
    // nothing for a path it can't find.
    menuCharacter(out, "menu/ball_woman.csb", "menu_woman", "menu/woman.png", "menu/heart.png", false);
    menuCharacter(out, "menu/ball_man.csb", "menu_man", "menu/man.png", "menu/note.png", true);
    stageBanner(out);
    makePopupLayouts(out);
}

}  // namespace assetgen
