/*
 * Writes layout files into temporary assets, loads them through LayoutFile and watches the
 * resulting nodes in a running scene. A path gives two separate things, a node tree from
 * createNode and a Timeline from createTimeline, which meet when the timeline is run as an action
 * on the tree's root or on an ancestor and finds its nodes by name. Playing starts with
 * gotoFrameAndPlay, and frames(count, seconds) then moves time on, so a timeline advances by
 * seconds times its fps on each step. The layout and font caches are shared by the whole process,
 * so the fixture clears them around each test.
 */
#include "engine/layout/LayoutFile.h"

#include <gtest/gtest.h>

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/resources/BitmapFont.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "tests/engine/resources/ContentFixtures.h"
#include "tests/support/RunningSceneTest.h"

namespace {

using namespace engine;
using nlohmann::json;
using testing_assets::LogCapture;
using testing_assets::TempAssets;

// Supplies a picture of 60 x 30 and a font with two glyphs, enough for each sprite and label the
// layouts here name.
class LayoutFileTest : public testsupport::RunningSceneTest {
protected:
    void SetUp() override {
        // Cleared before as well as after, so a file cached under the same path by an earlier test
        // cannot stand in for the one written here.
        LayoutFile::clearCache();
        BitmapFont::clearCache();
        assets.writePng("game/body.png", 60, 30);
        assets.writePng("fonts/f_0.png", 16, 16);
        // The characters are G (71) and O (79), with advances of 8 and 7; the label test relies on
        // these widths.
        assets.write("fonts/f.fnt",
                     "common lineHeight=10 scaleW=16 scaleH=16 pages=1\npage id=0 file=\"f_0.png\"\n"
                     "char id=71 x=0 y=0 width=8 height=8 xoffset=0 yoffset=0 xadvance=8\n"
                     "char id=79 x=8 y=0 width=8 height=8 xoffset=0 yoffset=0 xadvance=7\n");
        RunningSceneTest::SetUp();
    }
    // The scene is torn down first and the caches after it, the reverse of the set-up.
    void TearDown() override {
        RunningSceneTest::TearDown();
        LayoutFile::clearCache();
        BitmapFont::clearCache();
    }

    // A member, so the files stay on disk through TearDown and go when the fixture is destroyed.
    TempAssets assets;
};

// The children come out in file order, and the casts prove that each kind became its own class.
// The body gives no size in the file, so its 60 x 30 is the picture's.
TEST_F(LayoutFileTest, BuildsTheNodeTreeWithEveryProperty) {
    assets.write("game/goal.csb", R"({
      "layout": 1,
      "root": { "name": "goal", "kind": "node", "size": [10, 20], "position": [5, 6],
        "children": [
          { "name": "body", "kind": "sprite", "picture": "game/body.png", "position": [1, 2], "anchor": [0, 1],
            "scale": [2, 3], "rotation": 45, "opacity": 100, "visible": false, "tint": [1, 2, 3],
            "children": [ { "name": "deep", "kind": "node" } ] },
          { "name": "word", "kind": "label", "font": "fonts/f.fnt", "text": "GO" }
        ] }
    })");
    Node* root = LayoutFile::createNode("game/goal.csb");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getName(), "goal");
    EXPECT_EQ(root->getContentSize(), Size(10, 20));
    EXPECT_EQ(root->getPosition(), Vec2(5, 6));
    EXPECT_EQ(root->getAnchorPoint(), Vec2(0, 0));
    ASSERT_EQ(root->getChildrenCount(), 2u);

    auto* body = dynamic_cast<Sprite*>(root->getChildren()[0]);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->getName(), "body");
    EXPECT_EQ(body->getPicturePath(), "game/body.png");
    EXPECT_EQ(body->getContentSize(), Size(60, 30));
    EXPECT_EQ(body->getPosition(), Vec2(1, 2));
    EXPECT_EQ(body->getAnchorPoint(), Vec2(0, 1));
    EXPECT_EQ(body->getScaleX(), 2);
    EXPECT_EQ(body->getScaleY(), 3);
    EXPECT_EQ(body->getRotation(), 45);
    EXPECT_EQ(body->getOpacity(), 100);
    EXPECT_FALSE(body->isVisible());
    EXPECT_EQ(body->getColor(), (Color3B{1, 2, 3}));
    // The sprite's own child must be built too: children are read below any node, not just below
    // the root.
    EXPECT_NE(body->getChildByName("deep"), nullptr);

    auto* word = dynamic_cast<Label*>(root->getChildren()[1]);
    ASSERT_NE(word, nullptr);
    EXPECT_EQ(word->getString(), "GO");
    // The advances of G and O add up to 8 + 7 = 15, and the height is the font's line height of
    // 10.
    EXPECT_EQ(word->getContentSize(), Size(15, 10));
    EXPECT_EQ(word->getAnchorPoint(), Vec2(0.5f, 0.5f));
}

// A layout whose timeline moves `mover` along x from 0 to 100 over frames 0..10 with `ease`, then
// along y to 100 by frame 20 (the end), at 10 frames per second.
std::string moverLayout(const std::string& ease) {
    json file = json::parse(R"({
      "layout": 1,
      "root": { "name": "root", "kind": "node", "children": [ { "name": "mover", "kind": "node" } ] },
      "timeline": { "fps": 10, "length": 20, "tracks": [
        { "node": "mover", "property": "position",
          "keys": [ { "frame": 0, "value": [0, 0] }, { "frame": 10, "value": [100, 0] },
                    { "frame": 20, "value": [100, 100] } ] } ] }
    })");
    // The ease is set on the first key, and it shapes the stretch from that key to the next. The
    // second key has none, so the move along y is linear.
    file["timeline"]["tracks"][0]["keys"][0]["ease"] = ease;
    return file.dump();
}

// The numbers come from t = frame / 10 at 0.25, 0.5, 0.75 and 1. Ease in is t * t, so 0.25 gives
// 6.25; ease out is 1 - (1 - t) * (1 - t), giving 43.75; the combined ease follows 2 * t * t for
// the first half, giving 12.5, and mirrors it afterwards. Step holds the first value until the
// next key is reached.
TEST_F(LayoutFileTest, TimelineFollowsEachEaseAtChosenFrames) {
    struct Case {
        const char* ease;
        float x[4];  // at frames 2.5, 5, 7.5, 10
    } cases[] = {
        {"linear", {25, 50, 75, 100}},
        {"ease_in", {6.25f, 25, 56.25f, 100}},
        {"ease_out", {43.75f, 75, 93.75f, 100}},
        {"ease_in_out", {12.5f, 50, 87.5f, 100}},
        {"step", {0, 0, 0, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ease);
        // A separate path for each ease, so a cached file from the previous round is not used
        // again.
        std::string path = std::string("game/") + c.ease + ".csb";
        assets.write(path, moverLayout(c.ease));
        Node* root = LayoutFile::createNode(path);
        scene->addChild(root);
        Node* mover = root->getChildByName("mover");
        // A place no key uses, so the check on frame 0 proves that gotoFrameAndPlay itself moved
        // the node, before any time has passed.
        mover->setPosition(-5, -5);
        Timeline* timeline = LayoutFile::createTimeline(path);
        root->runAction(timeline);
        timeline->gotoFrameAndPlay(0, false);
        EXPECT_EQ(mover->getPosition(), Vec2(0, 0));  // frame 0 shows at once
        for (float x : c.x) {
            frames(1, 0.25f);  // 2.5 frames
            EXPECT_NEAR(mover->getPositionX(), x, 1e-3);
            // At frame 10 the second stretch is only starting, so y is still 0 in each of the four
            // steps.
            EXPECT_EQ(mover->getPositionY(), 0);
        }
        scene->removeChild(root);
    }
}

// When play reaches the length, the action ends and leaves its target, while the node keeps the
// last values. The further steps show that nothing moves it afterwards.
TEST_F(LayoutFileTest, TimelinePlayedOnceStopsAtItsLastFrame) {
    assets.write("game/once.csb", moverLayout("linear"));
    Node* root = LayoutFile::createNode("game/once.csb");
    scene->addChild(root);
    Timeline* timeline = LayoutFile::createTimeline("game/once.csb");
    // Here the timeline is started before it has a target; other tests run the action first. Both
    // orders have to work.
    timeline->gotoFrameAndPlay(0, false);
    root->runAction(timeline);
    Node* mover = root->getChildByName("mover");
    // Six steps of 0.25 s at 10 fps make 15 frames, halfway from the key at 10 to the one at 20,
    // so y is 50.
    frames(6, 0.25f);  // frame 15
    EXPECT_NEAR(mover->getPositionY(), 50, 1e-3);
    EXPECT_EQ(root->getNumberOfRunningActions(), 1u);
    frames(2, 0.25f);  // frame 20: the end
    EXPECT_EQ(mover->getPosition(), Vec2(100, 100));
    EXPECT_EQ(root->getNumberOfRunningActions(), 0u);
    frames(4, 0.25f);
    EXPECT_EQ(mover->getPosition(), Vec2(100, 100));
}

// In a loop the length is not a frame of its own: reaching 20 shows frame 0, so the last key's
// (100, 100) gives way to (0, 0). A timeline played once stops on that same key instead.
TEST_F(LayoutFileTest, LoopingTimelineWrapsFromItsLengthToFrameZero) {
    assets.write("game/loop.csb", moverLayout("linear"));
    Node* root = LayoutFile::createNode("game/loop.csb");
    scene->addChild(root);
    Timeline* timeline = LayoutFile::createTimeline("game/loop.csb");
    root->runAction(timeline);
    timeline->gotoFrameAndPlay(0, true);
    Node* mover = root->getChildByName("mover");
    frames(7, 0.25f);  // frame 17.5
    EXPECT_NEAR(mover->getPositionY(), 75, 1e-3);
    frames(1, 0.25f);  // frame 20 is frame 0 again
    EXPECT_EQ(mover->getPosition(), Vec2(0, 0));
    frames(1, 0.25f);  // frame 2.5 of the second round
    EXPECT_NEAR(mover->getPositionX(), 25, 1e-3);
    // A round of 20 frames takes 8 steps, so 160 steps are 20 whole rounds and the other 2 add 5
    // frames: 2.5 + 5 = 7.5. Error gathered at each wrap would show up here.
    frames(40 * 4 + 2, 0.25f);  // many rounds later: frame 7.5, no drift
    EXPECT_NEAR(mover->getPositionX(), 75, 1e-3);
    EXPECT_EQ(root->getNumberOfRunningActions(), 1u);
    EXPECT_TRUE(timeline->isLooping());
}

// The comparison is exact, not near, so the frame has to be worked out from the total play time.
// Subtracting the length at each wrap could round differently and fail somewhere in the roughly
// 1000 rounds played.
TEST_F(LayoutFileTest, LoopingTimelineFrameIsTheExactRemainderOfItsPlayTime) {
    // 60 fps over 20 frames at 1/60 s steps: the play time lands on and beside whole rounds.
    json file = json::parse(moverLayout("linear"));
    file["timeline"]["fps"] = 60;
    assets.write("game/round.csb", file.dump());
    Node* root = LayoutFile::createNode("game/round.csb");
    scene->addChild(root);
    Timeline* timeline = LayoutFile::createTimeline("game/round.csb");
    root->runAction(timeline);
    timeline->gotoFrameAndPlay(3, true);
    const float dt = 1.0f / 60.0f;
    // The sum is kept in double although dt is a float. Summing in float would round at each step
    // and drift away from the timeline.
    double elapsed = 0;
    for (int i = 0; i < 20000; ++i) {
        frames(1, dt);
        elapsed += dt;
        // The start frame 3 goes in before the remainder is taken, and the narrowing to float
        // comes last; another order could change the last bit.
        const float expected = static_cast<float>(std::fmod(3 + elapsed * 60, 20.0));
        // ASSERT stops at the first wrong frame, which the message names, where EXPECT could
        // repeat the failure thousands of times.
        ASSERT_EQ(timeline->getCurrentFrame(), expected) << "frame " << i;
    }
}

// The keys cover frames 10 to 20 of a timeline 30 long, so both ends have frames without keys.
// Frame 25 is still before the end, so the held value there comes from the track and not from play
// having stopped.
TEST_F(LayoutFileTest, EveryPropertyHoldsBeforeItsFirstAndAfterItsLastKey) {
    assets.write("game/props.csb", R"({
      "layout": 1,
      "root": { "name": "root", "kind": "node", "children": [ { "name": "n", "kind": "node" } ] },
      "timeline": { "fps": 10, "length": 30, "tracks": [
        { "node": "n", "property": "scale", "keys": [ { "frame": 10, "value": [1, 2] }, { "frame": 20, "value": [3, 4] } ] },
        { "node": "n", "property": "rotation", "keys": [ { "frame": 10, "value": 0 }, { "frame": 20, "value": -90 } ] },
        { "node": "n", "property": "opacity", "keys": [ { "frame": 10, "value": 255 }, { "frame": 20, "value": 0 } ] },
        { "node": "n", "property": "visible", "keys": [ { "frame": 10, "value": false, "ease": "linear" },
                                                         { "frame": 20, "value": true } ] }
      ] }
    })");
    struct Case {
        float frame;
        Vec2 scale;
        float rotation;
        int opacity;
        bool visible;
    } cases[] = {
        {5, {1, 2}, 0, 255, false},          // before the first key: the first value
        {15, {2, 3}, -45, 128, false},       // halfway; visible steps whatever the ease
        {19, {2.8f, 3.8f}, -81, 26, false},  // 255 * 0.1 = 25.5 rounds up
        {25, {3, 4}, -90, 0, true},          // after the last key: the last value
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        Node* root = LayoutFile::createNode("game/props.csb");
        scene->addChild(root);
        Timeline* timeline = LayoutFile::createTimeline("game/props.csb");
        root->runAction(timeline);
        timeline->gotoFrameAndPlay(0, false);
        // At 10 fps a step of 0.1 s is one frame, so the frame number doubles as the step count.
        // At frame 19 the value is nine tenths of the way: scale 1 + 2 * 0.9 = 2.8, rotation -81.
        frames(static_cast<int>(c.frame), 0.1f);
        Node* n = root->getChildByName("n");
        EXPECT_NEAR(n->getScaleX(), c.scale.x, 1e-3);
        EXPECT_NEAR(n->getScaleY(), c.scale.y, 1e-3);
        EXPECT_NEAR(n->getRotation(), c.rotation, 1e-3);
        EXPECT_EQ(n->getOpacity(), c.opacity);
        EXPECT_EQ(n->isVisible(), c.visible);
        scene->removeChild(root);
    }
}

// The popup holds a container, which holds star_root, which holds star, so the search has to go
// deeper than direct children. Two tracks name the missing node "gone", yet one line is expected:
// a missing name is reported once per timeline, and the tracks that do find their nodes still
// play.
TEST_F(LayoutFileTest, TimelineRunOnAnAncestorFindsItsNodesByNameBelowIt) {
    // The fail popup's way: the star node is deep inside the popup, the timeline runs on the popup.
    assets.write("pop/star.csb", R"({
      "layout": 1,
      "root": { "name": "star_root", "kind": "node", "children": [ { "name": "star", "kind": "node" } ] },
      "timeline": { "fps": 10, "length": 10, "tracks": [
        { "node": "star", "property": "position", "keys": [ { "frame": 0, "value": [0, 0] }, { "frame": 10, "value": [0, 50] } ] },
        { "node": "star_root", "property": "rotation", "keys": [ { "frame": 0, "value": 0 }, { "frame": 10, "value": 10 } ] },
        { "node": "gone", "property": "opacity", "keys": [ { "frame": 0, "value": 0 } ] },
        { "node": "gone", "property": "scale", "keys": [ { "frame": 0, "value": [0, 0] } ] }
      ] }
    })");
    Node* popup = Node::create();
    popup->setName("popup");
    Node* container = Node::create();
    popup->addChild(container);
    container->addChild(LayoutFile::createNode("pop/star.csb"));
    scene->addChild(popup);

    LogCapture log;
    Timeline* timeline = LayoutFile::createTimeline("pop/star.csb");
    timeline->gotoFrameAndPlay(0, false);
    popup->runAction(timeline);
    // Checked before any frame has run, so the names are looked up by the time runAction returns.
    EXPECT_EQ(log.lines, (std::vector<std::string>{
                             "LAYOUT: 'pop/star.csb' timeline: no node named 'gone' below 'popup', its track is skipped"}));
    frames(5, 0.1f);
    Node* star = popup->findDescendantByName("star");
    EXPECT_NEAR(star->getPositionY(), 25, 1e-3);
    EXPECT_NEAR(popup->findDescendantByName("star_root")->getRotation(), 5, 1e-3);
    // The rotation track belongs to star_root. The popup that merely runs the timeline must not be
    // turned with it.
    EXPECT_EQ(popup->getRotation(), 0);

    // Run on the layout's own root, the root's own name counts too.
    Node* root = popup->findDescendantByName("star_root");
    Timeline* own = LayoutFile::createTimeline("pop/star.csb");
    root->runAction(own);
    own->gotoFrameAndPlay(0, false);
    frames(10, 0.1f);
    EXPECT_NEAR(root->getRotation(), 10, 1e-3);
}

TEST_F(LayoutFileTest, PopupWithARunningTimelineIsFreedSafely) {
    // The start scene's way: a popup is built, its timeline holds nodes deep inside it, and the
    // popup is dropped unseen. Freeing it lets the timeline go, which frees the nodes it held,
    // whose own clean-up comes back to the action manager mid-release (run under ASan).
    assets.write("pop/burst.csb", R"({
      "layout": 1,
      "root": { "name": "burst", "kind": "node", "children": [ { "name": "spark", "kind": "sprite", "picture": "game/body.png" } ] },
      "timeline": { "fps": 10, "length": 10, "tracks": [
        { "node": "spark", "property": "opacity", "keys": [ { "frame": 0, "value": 0 }, { "frame": 10, "value": 255 } ] } ] }
    })");
    Node* popup = Node::create();
    // A created node is otherwise kept by the pool just until the frame ends, and this popup is
    // not in the scene. The extra reference makes the release below the moment it is freed.
    popup->retain();  // held by something that outlives the frame its timeline was made in
    popup->addChild(LayoutFile::createNode("pop/burst.csb"));
    Node* spark = popup->findDescendantByName("spark");
    // Five seconds is far longer than the single 0.1 s step, so this action is still registered
    // when the node goes and has to be removed along with it.
    spark->runAction(FadeIn::create(5.0f));  // the held node has an action of its own
    Timeline* timeline = LayoutFile::createTimeline("pop/burst.csb");
    timeline->gotoFrameAndPlay(0, true);
    popup->runAction(timeline);
    frames(1, 0.1f);  // the pool lets go of the timeline: the action manager holds it alone
    // Drops the last reference, so the whole chain of clean-up runs inside this call.
    popup->release();
    ActionManager& actions = Director::getInstance().getActionManager();
    // Both nodes are gone by now, so the manager must have no entry left under either address.
    EXPECT_EQ(actions.getNumberOfRunningActionsInTarget(popup), 0u);
    EXPECT_EQ(actions.getNumberOfRunningActionsInTarget(spark), 0u);
}

// Frame 5 shows at once with x at 50, and 0.25 s then adds 2.5 frames to that start, which gives
// 75 at frame 7.5.
TEST_F(LayoutFileTest, StartFrameOffsetsThePlay) {
    assets.write("game/mover.csb", moverLayout("linear"));
    Node* root = LayoutFile::createNode("game/mover.csb");
    scene->addChild(root);
    Timeline* timeline = LayoutFile::createTimeline("game/mover.csb");
    root->runAction(timeline);
    timeline->gotoFrameAndPlay(5, false);
    EXPECT_NEAR(root->getChildByName("mover")->getPositionX(), 50, 1e-3);
    frames(1, 0.25f);
    EXPECT_NEAR(root->getChildByName("mover")->getPositionX(), 75, 1e-3);
}

// Callers get a usable node and timeline whatever happened to the file, so they need no null
// checks. The three paths are a missing file, a sprite without its picture and a file over the
// size limit.
TEST_F(LayoutFileTest, MissingOrRejectedFileGivesAnEmptyNodeAndAQuietTimelineWithOneLine) {
    assets.write("game/broken.csb", R"({"layout": 1, "root": {"kind": "sprite"}})");
    // One byte past the limit, the smallest file that is too large.
    assets.write("game/huge.csb", std::string(layout_limits::kMaxFileBytes + 1, ' '));
    for (const char* path : {"game/absent.csb", "game/broken.csb", "game/huge.csb"}) {
        SCOPED_TRACE(path);
        // Made anew for each path and before the first load, as the one line is logged by
        // whichever call meets the failure first.
        LogCapture log;
        Node* node = LayoutFile::createNode(path);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->getContentSize(), Size());
        EXPECT_EQ(node->getChildrenCount(), 0u);
        scene->addChild(node);
        Timeline* timeline = LayoutFile::createTimeline(path);
        ASSERT_NE(timeline, nullptr);
        node->runAction(timeline);
        // Looping a timeline that came from a failed load must neither end in an error nor log
        // anything as the frames pass.
        timeline->gotoFrameAndPlay(0, true);
        frames(3, 0.1f);
        // The third request for the same path. The count of one shows that a failed load is
        // remembered, and not tried and reported again.
        LayoutFile::createNode(path);
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0].rfind("LAYOUT: ", 0), 0u) << log.lines[0];
        EXPECT_NE(log.lines[0].find(path), std::string::npos) << log.lines[0];
    }
}

}  // namespace
