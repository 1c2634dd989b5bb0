// The layout files parse with the engine's own loader, use only pictures and fonts we ship (and
// characters those fonts have), animate nodes they contain (never the root, which the game
// places), and the looping ones come back to where they started.
#include "tests/assets/AssetTestSupport.h"

#include "engine/director/Director.h"
#include "engine/director/View.h"
#include "engine/layout/LayoutDocument.h"
#include "engine/layout/LayoutFile.h"
#include "engine/resources/BitmapFont.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/support/LogCapture.h"

#include <cmath>
#include <functional>
#include <set>

namespace assettest {
namespace {

using engine::LayoutNode;

// The files the game plays in a loop (the others play once).
const std::set<std::string> kLooping = {"game/start_position.csb", "game/go.csb",         "game/ball_woman_action.csb",
                                        "game/success_action.csb", "menu/ball_woman.csb", "menu/ball_man.csb",
                                        "stage/bottom_name.csb"};

class LayoutsTest : public AssetTest {
protected:
    // The asset root is set first, since everything loaded afterwards is looked up under it. The
    // scene is run by the director so that nodes added to it are ticked by mainLoop.
    void SetUp() override {
        AssetTest::SetUp();
        // Cached layouts are dropped before and after each test, so no test passes on a file that
        // an earlier one loaded.
        engine::LayoutFile::clearCache();
        engine::Director& director = engine::Director::getInstance();
        director.reset();
        director.setView(engine::View::create("test", engine::Size(288, 512)));
        scene = engine::Scene::create();
        director.runWithScene(scene);
    }
    void TearDown() override {
        engine::Director::getInstance().reset();
        engine::LayoutFile::clearCache();
    }
    // Reads and parses the file directly instead of going through LayoutFile. A failure is
    // recorded but does not stop the caller, which gets an empty document back; callers that need
    // the timeline assert on it themselves.
    engine::LayoutDocument document(const std::string& path) {
        // Holds the parser's messages so that the first one can be quoted in the failure text.
        testsupport::LogCapture log;
        auto text = engine::readAssetFile(path, engine::layout_limits::kMaxFileBytes);
        EXPECT_TRUE(text.has_value()) << path;
        auto doc = engine::parseLayoutDocument(text.value_or(""), path);
        EXPECT_TRUE(doc.has_value()) << path << ": " << (log.lines.empty() ? "" : log.lines.front());
        return doc.value_or(engine::LayoutDocument{});
    }
    // Ticks the director in fixed steps of 1/60 second, so 12 frames are 0.2 seconds whatever the
    // speed of the machine.
    void frames(int count) {
        for (int i = 0; i < count; ++i) engine::Director::getInstance().mainLoop(1.0f / 60.0f);
    }
    engine::Scene* scene = nullptr;
};

// Visits a node before its children, depth first, and includes the root itself.
void walk(const LayoutNode& n, const std::function<void(const LayoutNode&)>& visit) {
    visit(n);
    for (const LayoutNode& c : n.children) walk(c, visit);
}

TEST_F(LayoutsTest, EveryFileParsesAndUsesOnlyWhatWeShip) {
    std::set<std::string> pictures;
    for (const AssetEntry& e : entriesOf(AssetKind::Picture)) pictures.insert(e.path);
    std::set<std::string> fonts;
    for (const AssetEntry& e : entriesOf(AssetKind::Font)) fonts.insert(e.path);
    for (const AssetEntry& e : entriesOf(AssetKind::Layout)) {
        engine::LayoutDocument doc = document(e.path);
        ASSERT_NE(doc.timeline, nullptr) << e.path << " has no timeline";
        EXPECT_FALSE(doc.root.children.empty()) << e.path;
        std::set<std::string> names;
        // An ASSERT in this lambda returns from the lambda alone: the rest of that node is
        // skipped, and the walk goes on with the next one.
        walk(doc.root, [&](const LayoutNode& n) {
            // Tracks refer to nodes by name, so a name used twice would make the target ambiguous.
            // Nodes without a name are allowed, as no track needs them.
            if (!n.name.empty()) {
                EXPECT_TRUE(names.insert(n.name).second) << e.path << ": two nodes named " << n.name;
            }
            if (n.kind == engine::LayoutKind::Sprite) {
                EXPECT_TRUE(pictures.count(n.picture)) << e.path << ": " << n.picture;
            }
            if (n.kind == engine::LayoutKind::Label) {
                ASSERT_TRUE(fonts.count(n.font)) << e.path << ": " << n.font;
                auto font = engine::BitmapFont::load(n.font);
                ASSERT_NE(font, nullptr);
                // Characters are looked up one byte at a time, which fits label text in plain
                // ASCII.
                for (char c : n.text) {
                    EXPECT_NE(font->glyph(static_cast<char32_t>(c)), nullptr) << e.path << " '" << c << "'";
                }
            }
        });
        EXPECT_FALSE(doc.timeline->tracks.empty()) << e.path;
        for (const engine::TimelineTrack& t : doc.timeline->tracks) {
            EXPECT_TRUE(names.count(t.node)) << e.path << " animates " << t.node << ", which it does not contain";
            // The root's name is in the set as well, because the walk visits it, so the check
            // above would let a track on the root through.
            EXPECT_NE(t.node, doc.root.name) << e.path << " animates its root, which the game places itself";
        }
    }
}

// The node's opacity (or visibility) at a frame: from its track if it has one, else its own.
bool invisibleAt(const engine::LayoutDocument& doc, const std::string& name, float frame) {
    // The name has to belong to a node of this document, as the pointer is used without a check.
    // Callers pass track targets, which the parsing test requires to exist.
    const LayoutNode* node = nullptr;
    walk(doc.root, [&](const LayoutNode& n) {
        if (n.name == name) node = &n;
    });
    bool visible = node->visible;
    float opacity = node->opacity;
    for (const engine::TimelineTrack& t : doc.timeline->tracks) {
        if (t.node != name) continue;
        // Single-valued properties are carried in x. A track's value replaces the node's own, and
        // visibility counts as on above 0.5.
        if (t.property == engine::TrackProperty::Opacity) opacity = engine::sampleTrack(t, frame).x;
        if (t.property == engine::TrackProperty::Visible) visible = engine::sampleTrack(t, frame).x > 0.5f;
    }
    return !visible || opacity < 1;
}

TEST_F(LayoutsTest, LoopingFilesEndWhereTheyStartOrOutOfSight) {
    for (const std::string& path : kLooping) {
        engine::LayoutDocument doc = document(path);
        ASSERT_NE(doc.timeline, nullptr);
        const float end = static_cast<float>(doc.timeline->length);
        for (const engine::TimelineTrack& t : doc.timeline->tracks) {
            engine::Vec2 first = engine::sampleTrack(t, 0), last = engine::sampleTrack(t, end);
            // Both components must agree within 0.001, which leaves room for rounding in the
            // sampling but not for a visible jump.
            bool seamless = std::fabs(first.x - last.x) < 1e-3f && std::fabs(first.y - last.y) < 1e-3f;
            // The node must be out of sight at both ends. If it were hidden only at the last
            // frame, it would pop into view when the loop returns to frame 0.
            bool hidden = invisibleAt(doc, t.node, 0) && invisibleAt(doc, t.node, end);
            EXPECT_TRUE(seamless || hidden) << path << ": " << t.node << " jumps when the loop wraps";
        }
    }
}

TEST_F(LayoutsTest, EachFileBuildsAndPlaysThroughTheEngineWithoutComplaint) {
    for (const AssetEntry& e : entriesOf(AssetKind::Layout)) {
        // A fresh capture for each file keeps one file's messages from being blamed on the next.
        testsupport::LogCapture log;
        engine::Node* node = engine::LayoutFile::createNode(e.path);
        ASSERT_NE(node, nullptr);
        EXPECT_GT(node->getChildrenCount(), 0u) << e.path;
        scene->addChild(node);
        engine::Timeline* timeline = engine::LayoutFile::createTimeline(e.path);
        // The second argument is the loop flag, so each file plays here in the way the list above
        // says the game plays it.
        timeline->gotoFrameAndPlay(0, kLooping.count(e.path) != 0);
        node->runAction(timeline);
        // Two ticks more than the timeline's length in frames, so that the run does not stop short
        // of the end, where a loop wraps or a single play finishes.
        frames(timeline->getLength() + 2);
        EXPECT_TRUE(log.lines.empty()) << e.path << ": " << (log.lines.empty() ? "" : log.lines.front());
        // Takes this file's nodes out of the scene so they are not ticked along with the next
        // file's.
        node->removeFromParent();
    }
}

TEST_F(LayoutsTest, LostStarAnimationDrivesItsNodesWhenRunOnTheWholePopup) {
    // The fail popup adds the layout's node among its own pictures and runs the timeline on itself.
    engine::Node* popup = engine::Node::create();
    // These sprites are siblings of the layout's node. They make the popup a mixed tree, in which
    // the timeline has to find its own targets by name.
    popup->addChild(engine::Sprite::create("pop_game_fail/con_background.png"));
    popup->addChild(engine::Sprite::create("pop_game_fail/star.png"));
    engine::Node* lost = engine::LayoutFile::createNode("pop_game_fail/star_minus1.csb");
    popup->addChild(lost);
    scene->addChild(popup);
    engine::LayoutDocument doc = document("pop_game_fail/star_minus1.csb");

    testsupport::LogCapture log;
    engine::Timeline* timeline = engine::LayoutFile::createTimeline("pop_game_fail/star_minus1.csb");
    timeline->gotoFrameAndPlay(0, false);
    popup->runAction(timeline);
    frames(12);
    EXPECT_TRUE(log.lines.empty()) << (log.lines.empty() ? "" : log.lines.front());
    int moved = 0;
    for (const engine::TimelineTrack& t : doc.timeline->tracks) {
        engine::Node* n = popup->findDescendantByName(t.node);
        ASSERT_NE(n, nullptr) << t.node;
        // If a track drove the layout's root, the animation and the popup would both write the
        // same node's opacity.
        EXPECT_NE(n, lost) << "the popup sets the root's opacity itself";
        if (t.property == engine::TrackProperty::Scale) {
            // Samples at the frame the timeline reports, so the expected scale does not rest on
            // how many frames twelve ticks advance.
            engine::Vec2 expected = engine::sampleTrack(t, timeline->getCurrentFrame());
            EXPECT_NEAR(n->getScaleX(), expected.x, 1e-3) << t.node;
            // Counts scale tracks that have moved more than 0.05 from their first value. Without
            // this, a timeline standing still at its start would pass the comparison above.
            moved += std::fabs(expected.x - engine::sampleTrack(t, 0).x) > 0.05f;
        }
    }
    EXPECT_GT(moved, 0) << "nothing changes size during the loss";
}

}  // namespace
}  // namespace assettest
