/*
 * Feeds JSON text to parseLayoutDocument and checks what comes out: a filled tree and timeline for
 * a good file, or no document and one logged line for a bad one. Most bad inputs are kGoal with
 * one value replaced or erased by goalWith and goalWithout, so the damage under test is the one
 * thing wrong with the file. The size limits get generated files from chain, wideTree and
 * timelineWith, tried one past the limit for rejection and exactly at it for acceptance.
 * LogCapture gathers the log lines, and each test that counts them makes a new one just before the
 * parse.
 */
#include "engine/layout/LayoutDocument.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/engine/resources/ContentFixtures.h"

namespace {

using engine::parseLayoutDocument;
using nlohmann::json;
using testing_assets::LogCapture;

// The base file that the JSON pointers in the tests point into, so its shape and order matter:
// children/0 is the sprite, children/1 the label, tracks/0 moves the sprite and tracks/1 switches
// the label's visibility. Reordering either array makes the pointers damage a different entry. The
// sprite sets nearly every property while the label leaves most out, which lets one parse show
// both read values and defaults.
const char* kGoal = R"({
  "layout": 1,
  "root": {
    "name": "goal", "kind": "node", "size": [100, 50],
    "children": [
      { "name": "body", "kind": "sprite", "picture": "game/goal_body.png", "position": [3, 4],
        "scale": [2, 0.5], "rotation": 30, "opacity": 128, "visible": false, "tint": [255, 0, 10] },
      { "name": "word", "kind": "label", "font": "fonts/color.fnt", "text": "GO", "anchor": [0, 1] }
    ]
  },
  "timeline": {
    "fps": 30, "length": 60,
    "tracks": [
      { "node": "body", "property": "position",
        "keys": [ { "frame": 0, "value": [0, 0], "ease": "ease_in_out" }, { "frame": 60, "value": [0, 40] } ] },
      { "node": "word", "property": "visible", "keys": [ { "frame": 0, "value": true, "ease": "linear" } ] }
    ]
  }
})";

// Values left out of the file take defaults that depend on the kind: the root node gives no anchor
// and gets (0, 0), while the sprite gives none and gets (0.5, 0.5). The ASSERT checks on the sizes
// stop the test before an index could run past a short array.
TEST(LayoutDocument, ReadsTheTreeWithDefaultsAndTheTimeline) {
    auto document = parseLayoutDocument(kGoal, "game/goal.csb");
    ASSERT_TRUE(document);
    const engine::LayoutNode& root = document->root;
    EXPECT_EQ(root.name, "goal");
    EXPECT_EQ(root.kind, engine::LayoutKind::Node);
    EXPECT_EQ(root.anchor, engine::Vec2(0, 0));
    EXPECT_EQ(root.size, engine::Size(100, 50));
    ASSERT_EQ(root.children.size(), 2u);

    const engine::LayoutNode& body = root.children[0];
    EXPECT_EQ(body.kind, engine::LayoutKind::Sprite);
    EXPECT_EQ(body.picture, "game/goal_body.png");
    EXPECT_EQ(body.position, engine::Vec2(3, 4));
    EXPECT_EQ(body.anchor, engine::Vec2(0.5f, 0.5f));
    EXPECT_EQ(body.scale, engine::Vec2(2, 0.5f));
    EXPECT_EQ(body.rotation, 30);
    EXPECT_EQ(body.opacity, 128);
    EXPECT_FALSE(body.visible);
    EXPECT_EQ(body.tint, (engine::Color3B{255, 0, 10}));

    // The label names no scale, opacity or visibility, so these three checks cover the defaults:
    // scale 1, opacity 255, visible.
    const engine::LayoutNode& word = root.children[1];
    EXPECT_EQ(word.kind, engine::LayoutKind::Label);
    EXPECT_EQ(word.font, "fonts/color.fnt");
    EXPECT_EQ(word.text, "GO");
    EXPECT_EQ(word.anchor, engine::Vec2(0, 1));
    EXPECT_EQ(word.scale, engine::Vec2(1, 1));
    EXPECT_EQ(word.opacity, 255);
    EXPECT_TRUE(word.visible);

    ASSERT_TRUE(document->timeline);
    EXPECT_EQ(document->timeline->fps, 30);
    EXPECT_EQ(document->timeline->length, 60);
    ASSERT_EQ(document->timeline->tracks.size(), 2u);
    const auto& track = document->timeline->tracks[0];
    EXPECT_EQ(track.node, "body");
    // An ease belongs to the key it is written on; the second key of this track gives none and is
    // still accepted.
    EXPECT_EQ(track.keys[0].ease, engine::Ease::EaseInOut);
    EXPECT_EQ(track.keys[1].value, engine::Vec2(0, 40));
    // Visible always steps, whatever the file says.
    EXPECT_EQ(document->timeline->tracks[1].keys[0].ease, engine::Ease::Step);
}

// This is about the smallest accepted file: a version and a root with a kind. The root has no name
// and the timeline is absent, and neither counts as damage.
TEST(LayoutDocument, FileWithoutTimelineHasNone) {
    auto document = parseLayoutDocument(R"({"layout": 1, "root": {"kind": "node"}})", "a.csb");
    ASSERT_TRUE(document);
    EXPECT_FALSE(document->timeline);
}

// The goal file with one value replaced (a JSON pointer into it).
std::string goalWith(const std::string& pointer, const json& value) {
    // Each call parses a new copy, so one case's change cannot leak into the next. A braced value
    // such as {1, 2} arrives as a JSON array, because its first element is not a string and it
    // cannot be read as a key and value pair.
    json document = json::parse(kGoal);
    document[json::json_pointer(pointer)] = value;
    return document.dump();
}

// An empty parent pointer means the whole document, which is how the top-level keys layout and
// root are erased.
std::string goalWithout(const std::string& parent, const std::string& key) {
    json document = json::parse(kGoal);
    document[json::json_pointer(parent)].erase(key);
    return document.dump();
}

// A chain of plain nodes `depth` levels deep, the root being level 1.
std::string chain(int depth) {
    // Built from the innermost node outwards: each pass wraps the current node in a new parent, so
    // the loop runs depth - 1 times. chain(33) wraps 32 times, one level more than the parser
    // takes.
    json node = {{"kind", "node"}};
    // json::array makes it certain that the single child stays a one-element array; a bare brace
    // list around one json value may be taken for the value itself.
    for (int i = 1; i < depth; ++i) node = {{"kind", "node"}, {"children", json::array({node})}};
    return json{{"layout", 1}, {"root", node}}.dump();
}

// The root counts towards the total, so the loop starts at 1 and wideTree(1025) has 1024 children.
std::string wideTree(int nodes) {
    json children = json::array();
    for (int i = 1; i < nodes; ++i) children.push_back({{"kind", "node"}});
    return json{{"layout", 1}, {"root", {{"kind", "node"}, {"children", children}}}}.dump();
}

// Everything but the two counts stays valid: frames rise from 0 by one, and even 4097 keys end at
// frame 4096, well inside the length of 36000. The tracks name a node "n" that the tree does not
// have, and the accepted cases show that the parser does not look for it.
std::string timelineWith(int tracks, int keysPerTrack) {
    json keys = json::array();
    for (int k = 0; k < keysPerTrack; ++k) keys.push_back({{"frame", k}, {"value", 1}});
    json track = {{"node", "n"}, {"property", "rotation"}, {"keys", keys}};
    json timeline = {{"fps", 60}, {"length", 36000}, {"tracks", json::array()}};
    for (int t = 0; t < tracks; ++t) timeline["tracks"].push_back(track);
    return json{{"layout", 1}, {"root", {{"kind", "node"}}}, {"timeline", timeline}}.dump();
}

// Each row gives a broken text and a fragment its log line must contain, often the path to the bad
// value, such as root.children[1].kind. Near misses sit side by side: 1e999 is too big for a
// double and fails in the JSON parser, while 1e300 parses but does not fit a float, so the
// position check refuses it. Two keys on the same frame count as out of order.
TEST(LayoutDocument, DamagedFilesAreRejectedWholeWithOneLine) {
    struct Case {
        const char* what;
        std::string text;
        const char* logged;
    } cases[] = {
        {"empty", "", "not valid JSON"},
        {"cut short", std::string(kGoal).substr(0, 120), "not valid JSON"},
        {"not an object", "[1, 2]", "the file must be an object"},
        {"no version", goalWithout("", "layout"), "layout must be 1"},
        {"other version", goalWith("/layout", 2), "layout must be 1"},
        {"no root", goalWithout("", "root"), "root is missing"},
        {"unknown kind", goalWith("/root/kind", "button"), "root.kind must be"},
        {"kind missing", goalWithout("/root/children/1", "kind"), "root.children[1].kind must be"},
        {"sprite without picture", goalWithout("/root/children/0", "picture"), "root.children[0].picture is missing"},
        {"label without font", goalWithout("/root/children/1", "font"), "root.children[1].font is missing"},
        {"name not text", goalWith("/root/name", 5), "root.name has the wrong type"},
        {"position of one number", goalWith("/root/children/0/position", {1}), "root.children[0].position has the wrong type"},
        {"position as text", goalWith("/root/children/0/position", "0,0"), "position has the wrong type"},
        {"scale with text", goalWith("/root/children/0/scale", {1, "x"}), "scale has the wrong type"},
        {"rotation as text", goalWith("/root/children/0/rotation", "30"), "rotation has the wrong type"},
        {"opacity above 255", goalWith("/root/children/0/opacity", 300), "opacity has the wrong type or value"},
        {"visible as number", goalWith("/root/children/0/visible", 1), "visible has the wrong type"},
        {"tint of two", goalWith("/root/children/0/tint", {1, 2}), "tint has the wrong type"},
        {"negative size", goalWith("/root/size", {-1, 2}), "root.size has the wrong type or value"},
        {"children not an array", goalWith("/root/children", json::object()), "root.children must be an array"},
        {"child not an object", goalWith("/root/children/1", 7), "root.children[1] must be an object"},
        {"number beyond double", R"({"layout":1,"root":{"kind":"node","position":[1e999,0]}})", "number overflow"},
        {"number beyond float", R"({"layout":1,"root":{"kind":"node","position":[1e300,0]}})", "position has the wrong type"},
        {"too deep", chain(33), "deeper than 32 levels"},
        {"too many nodes", wideTree(1025), "beyond the limit of 1024 nodes"},
        {"timeline not an object", goalWith("/timeline", 3), "timeline must be an object"},
        {"fps zero", goalWith("/timeline/fps", 0), "timeline.fps must be"},
        {"fps too high", goalWith("/timeline/fps", 241), "timeline.fps must be"},
        {"fps fractional", goalWith("/timeline/fps", 29.97), "timeline.fps must be"},
        {"length too long", goalWith("/timeline/length", 36001), "timeline.length must be"},
        {"no tracks", goalWithout("/timeline", "tracks"), "timeline.tracks must be an array"},
        {"too many tracks", timelineWith(257, 1), "more than 256 tracks"},
        {"too many keys", timelineWith(1, 4097), "more than 4096 keys"},
        {"track without node", goalWithout("/timeline/tracks/0", "node"), "timeline.tracks[0].node must name a node"},
        {"unknown property", goalWith("/timeline/tracks/0/property", "colour"), "timeline.tracks[0].property must be"},
        {"no keys", goalWith("/timeline/tracks/0/keys", json::array()), "keys must be a non-empty array"},
        {"keys out of order", goalWith("/timeline/tracks/0/keys/1/frame", 0), "keys[1].frame must come after"},
        {"negative frame", goalWith("/timeline/tracks/0/keys/0/frame", -1), "keys[0].frame must be"},
        {"value of the wrong shape", goalWith("/timeline/tracks/0/keys/1/value", 40), "keys[1].value has the wrong type"},
        {"visible value as number", goalWith("/timeline/tracks/1/keys/0/value", 1), "tracks[1].keys[0].value has the wrong type"},
        {"unknown ease", goalWith("/timeline/tracks/0/keys/0/ease", "bounce"), "keys[0].ease must be"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        EXPECT_FALSE(parseLayoutDocument(c.text, "game/bad.csb"));
        // Exactly one line, so a reader must stop at the first fault. ASSERT also guards the
        // lines[0] below when nothing was logged.
        ASSERT_EQ(log.lines.size(), 1u);
        // rfind with position 0 can match at the start alone, so this is a "starts with" test on
        // the file name and prefix.
        EXPECT_EQ(log.lines[0].rfind("LAYOUT: 'game/bad.csb' is rejected: ", 0), 0u) << log.lines[0];
        EXPECT_NE(log.lines[0].find(c.logged), std::string::npos) << log.lines[0];
    }
}

// The counterpart of the rejected sizes 33, 1025, 257 and 4097: each limit is inclusive. The 256
// tracks of 16 keys make 4096 keys in all, the same number the last case puts on one track.
TEST(LayoutDocument, LimitsThemselvesAreAccepted) {
    EXPECT_TRUE(parseLayoutDocument(chain(32), "deep.csb"));
    EXPECT_TRUE(parseLayoutDocument(wideTree(1024), "wide.csb"));
    EXPECT_TRUE(parseLayoutDocument(timelineWith(256, 16), "tracks.csb"));
    EXPECT_TRUE(parseLayoutDocument(timelineWith(1, 4096), "keys.csb"));
}

// The text is well-formed JSON, so the refusal has to come from the type check on root.name. To
// get there the parser must pass 200000 open brackets, where one stack frame for each would be far
// too many.
TEST(LayoutDocument, DeeplyNestedJsonIsRejectedWithoutExhaustingTheStack) {
    std::string nested = R"({"layout":1,"root":{"kind":"node","name":)";
    // As many closing brackets as opening ones, then two braces for the root and the file object.
    nested.append(200000, '[').append(200000, ']').append("}}");
    LogCapture log;
    EXPECT_FALSE(parseLayoutDocument(nested, "nested.csb"));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("root.name has the wrong type"), std::string::npos) << log.lines[0];
}

}  // namespace
