/*
 * Sends touches through the director to menus in a running scene and checks which callbacks run,
 * which pictures show and which touches pass through. A touch is queued and then one frame is run,
 * so a press takes at least two calls of touch, one to begin and one to end. The item under the
 * beginning of a press owns it, and its callback runs if the press also ends there. The listener
 * below the menus counts the presses that no menu claimed, so a test can tell an ignored touch
 * from a swallowed one. Further tests cover hit boxes, margins for small items, toggles, drawing
 * and alignment.
 */
#include "engine/menu/Menu.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "tests/engine/resources/ContentFixtures.h"
#include "tests/support/RunningSceneTest.h"

namespace {

using namespace engine;
using testing_assets::RecordingRenderer;
using testing_assets::TempAssets;

// A scene running in the director, with a swallowing catch-all listener below everything, so a
// test can see whether a touch was left to the listeners below the menu.
class MenuTest : public testsupport::RunningSceneTest {
protected:
    // The button pictures are all 40 x 20, so an item covers 20 units to either side of its centre
    // and 10 above and below. The two odd sizes serve the alignment and drawing tests.
    void SetUp() override {
        for (const char* picture : {"b_0.png", "b_1.png", "b_2.png", "on_0.png", "on_1.png", "off_0.png", "off_1.png"}) {
            assets.writePng(picture, 40, 20);
        }
        assets.writePng("tall.png", 30, 40);
        assets.writePng("big_1.png", 44, 24);
        RunningSceneTest::SetUp();
        // Added before any test adds a menu, so with equal z order it lies under them and its
        // listener is asked last.
        Node* background = Node::create();
        scene->addChild(background);
        auto* below = EventListenerTouchOneByOne::create();
        below->setSwallowTouches(true);
        // Counts beginnings alone: a press that reaches it adds one, however many moves follow and
        // wherever it ends. Returning true claims the touch.
        below->onTouchBegan = [this](Touch*, Event*) {
            ++reachedBelow;
            return true;
        };
        Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(below, background);
    }

    // The queued touch is handed out during the frame, so the effect can be checked as soon as
    // this returns. Several touches queued without a frame between them could not be checked step
    // by step.
    void touch(TouchPhase phase, Vec2 at) {
        Director::getInstance().queueTouch(phase, at);
        frames(1);
    }

    TempAssets assets;
    int reachedBelow = 0;
};

constexpr Vec2 kOnA{100, 100};   // item A: 40 x 20 centred on the menu at (100, 100)
constexpr Vec2 kOnB{100, 150};   // item B: 50 above A
constexpr Vec2 kOnOff{100, 50};  // a disabled three-image item, 50 below A
constexpr Vec2 kAway{250, 400};

// Each case plays its steps on a new menu of three items and checks item A's picture after each
// one, since the pressed look has to follow the finger: on at the item, off when it leaves, on
// again when it returns. A press that begins outside the items is left to the listener below and
// does not press A when it moves over it. A second beginning replaces a press that never ended, so
// ending on A afterwards counts for neither item.
TEST_F(MenuTest, PressRunsTheCallbackOnlyWhenItEndsOnTheItemItBeganOn) {
    struct Step {
        TouchPhase phase;
        Vec2 at;
        const char* pictureOfA;  // after the step
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        int callsOfA;
        int reachesBelow;
    } cases[] = {
        {"began on the item shows it pressed", {{TouchPhase::Began, kOnA, "b_1.png"}}, 0, 0},
        {"moving off releases the look",
         {{TouchPhase::Began, kOnA, "b_1.png"}, {TouchPhase::Moved, kAway, "b_0.png"}}, 0, 0},
        {"ended off calls nothing",
         {{TouchPhase::Began, kOnA, "b_1.png"}, {TouchPhase::Moved, kAway, "b_0.png"}, {TouchPhase::Ended, kAway, "b_0.png"}},
         0, 0},
        {"ended on calls back", {{TouchPhase::Began, kOnA, "b_1.png"}, {TouchPhase::Ended, kOnA, "b_0.png"}}, 1, 0},
        {"moving within the item keeps it pressed",
         {{TouchPhase::Began, kOnA, "b_1.png"}, {TouchPhase::Moved, kOnA + Vec2(15, 8), "b_1.png"},
          {TouchPhase::Ended, kOnA + Vec2(15, 8), "b_0.png"}},
         1, 0},
        {"coming back presses again and counts",
         {{TouchPhase::Began, kOnA, "b_1.png"}, {TouchPhase::Moved, kAway, "b_0.png"},
          {TouchPhase::Moved, kOnA, "b_1.png"}, {TouchPhase::Ended, kOnA, "b_0.png"}},
         1, 0},
        {"ended on another item calls neither",
         {{TouchPhase::Began, kOnA, "b_1.png"}, {TouchPhase::Moved, kOnB, "b_0.png"}, {TouchPhase::Ended, kOnB, "b_0.png"}},
         0, 0},
        {"cancelled calls nothing", {{TouchPhase::Began, kOnA, "b_1.png"}, {TouchPhase::Cancelled, kOnA, "b_0.png"}}, 0, 0},
        {"a new press drops one whose end was lost",
         {{TouchPhase::Began, kOnA, "b_1.png"}, {TouchPhase::Began, kOnB, "b_0.png"}, {TouchPhase::Ended, kOnA, "b_0.png"}},
         0, 0},
        {"disabled item is not claimed", {{TouchPhase::Began, kOnOff, "b_0.png"}, {TouchPhase::Ended, kOnOff, "b_0.png"}}, 0, 1},
        {"outside every item is not claimed",
         {{TouchPhase::Began, kAway, "b_0.png"}, {TouchPhase::Moved, kOnA, "b_0.png"}, {TouchPhase::Ended, kOnA, "b_0.png"}},
         0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fixture member, so the previous case's count has to be cleared here.
        reachedBelow = 0;
        int callsOfA = 0, callsOfB = 0;
        Ref* sender = nullptr;
        MenuItemImage* a = MenuItemImage::create("b_0.png", "b_1.png", [&](Ref* from) {
            ++callsOfA;
            sender = from;
        });
        MenuItemImage* b = MenuItemImage::create("b_0.png", "b_1.png", [&](Ref*) { ++callsOfB; });
        // Item positions count from the menu's own, so 50 up puts B at (100, 150), matching kOnB.
        b->setPosition(0, 50);
        // Gets a disabled picture and a callback that fails the test, so any press reaching the
        // disabled item is noticed.
        MenuItemImage* off = MenuItemImage::create("b_0.png", "b_1.png", "b_2.png", [&](Ref*) { ADD_FAILURE(); });
        off->setPosition(0, -50);
        off->setEnabled(false);
        Menu* menu = Menu::create({a, b, off});
        menu->setPosition(100, 100);
        scene->addChild(menu);
        for (const Step& step : c.steps) {
            touch(step.phase, step.at);
            EXPECT_EQ(a->getCurrentPicture(), step.pictureOfA);
        }
        EXPECT_EQ(callsOfA, c.callsOfA);
        EXPECT_EQ(callsOfB, 0);
        EXPECT_EQ(reachedBelow, c.reachesBelow);
        // Without a call there is no sender, so it is checked just where one is due: the callback
        // receives the item itself, not the menu.
        if (c.callsOfA > 0) {
            EXPECT_EQ(sender, a);
        }
        // Takes the menu's listener away as well; left in place, it would compete with the next
        // case's menu for the same touches.
        scene->removeChild(menu);
    }
}

// The visibility is switched off on the parent, not on the menu, so the menu has to look up
// through its ancestors and not just at itself. In both rounds the press must reach the listener
// below exactly once.
TEST_F(MenuTest, DisabledOrHiddenMenuClaimsNothing) {
    for (int hidden = 0; hidden < 2; ++hidden) {
        SCOPED_TRACE(hidden ? "hidden parent" : "disabled menu");
        reachedBelow = 0;
        int calls = 0;
        Node* holder = Node::create();
        scene->addChild(holder);
        Menu* menu = Menu::create({MenuItemImage::create("b_0.png", "b_1.png", [&](Ref*) { ++calls; })});
        menu->setPosition(kOnA);
        holder->addChild(menu);
        if (hidden) {
            holder->setVisible(false);
        } else {
            menu->setEnabled(false);
        }
        touch(TouchPhase::Began, kOnA);
        touch(TouchPhase::Ended, kOnA);
        EXPECT_EQ(calls, 0);
        EXPECT_EQ(reachedBelow, 1);
        scene->removeChild(holder);
    }
}

// The menu lands at 50 + 0.5 * 100 = 100. The item's scale of 2 and the popup's 0.5 cancel out,
// and the quarter turn swaps the sides, so the box is 90..110 by 80..120. The touches lie one unit
// inside or outside its edges, where a forgotten scale or turn would show.
TEST_F(MenuTest, HitAreaIsTheItemsBoxInWindowSpace) {
    // A popup scaled by 0.5 at (50, 50): its menu at (100, 100) puts the 40 x 20 item, scaled by 2
    // and turned a quarter, at (100, 100) covering 20 x 40 window units.
    Node* popup = Node::create();
    popup->setPosition(50, 50);
    popup->setScale(0.5f);
    scene->addChild(popup);
    int calls = 0;
    MenuItemImage* item = MenuItemImage::create("b_0.png", "b_1.png", [&](Ref*) { ++calls; });
    item->setScale(2);
    item->setRotation(90);
    Menu* menu = Menu::create({item});
    menu->setPosition(100, 100);
    popup->addChild(menu);
    struct Case {
        Vec2 at;
        bool hits;
    } cases[] = {{{100, 100}, true}, {{109, 119}, true}, {{111, 100}, false}, {{100, 121}, false}, {{91, 81}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << ", " << c.at.y);
        calls = 0;
        touch(TouchPhase::Began, c.at);
        touch(TouchPhase::Ended, c.at);
        EXPECT_EQ(calls, c.hits ? 1 : 0);
    }
}

// Tries all 25 pairs of two nested holders, so each kind of placement is met both directly above
// the menu and one level higher.
TEST_F(MenuTest, HitBoxIsTheNodeToWorldBoxWhateverHoldsTheMenu) {
    // The hit box passes over ancestors that hold their children as they are; each of these holds
    // them otherwise in one way only, and must count. Equal to the last bit: a touch on an edge
    // must hit as it did.
    struct Case {
        const char* what;
        std::function<void(Node&)> place;
    };
    const Case cases[] = {
        {"as is", [](Node&) {}},
        {"moved", [](Node& n) { n.setPosition(0.3f, -7.0f); }},
        {"scaled", [](Node& n) { n.setScale(1.7f, 0.9f); }},
        {"turned", [](Node& n) { n.setRotation(33.0f); }},
        {"anchored", [](Node& n) {
             n.setContentSize({30, 50});
             n.setAnchorPoint({0.5f, 0.25f});
         }},
    };
    for (const Case& outer : cases) {
        for (const Case& inner : cases) {
            SCOPED_TRACE(testing::Message() << outer.what << " in " << inner.what);
            Node* holder = Node::create();
            outer.place(*holder);
            Node* layer = Node::create();
            inner.place(*layer);
            holder->addChild(layer);
            MenuItemImage* item = MenuItemImage::create("b_0.png", "b_1.png", [](Ref*) {});
            // Numbers such as 0.2 and 0.3 have no exact float form, so multiplying the transforms
            // in another order can already change the last bits that are compared below.
            item->setScale(0.2f, 0.3f);
            Menu* menu = Menu::create({item});
            menu->setPosition(101.5f, 47.25f);
            layer->addChild(menu);
            scene->addChild(holder);
            const Size size = item->getContentSize();
            // The reference result: the item's content box taken through its complete transform to
            // the world. getHitBox may take a shorter way there but has to give the same numbers.
            const Rect expected = item->getNodeToWorldTransform().applyToRect(Rect(0, 0, size.width, size.height));
            const Rect box = item->getHitBox();
            EXPECT_EQ(box.minX(), expected.minX());
            EXPECT_EQ(box.minY(), expected.minY());
            EXPECT_EQ(box.size.width, expected.size.width);
            EXPECT_EQ(box.size.height, expected.size.height);
            scene->removeChild(holder);
        }
    }
}

// The caption has the size and place of the item, so a menu that took whichever child lay on top
// for a button would lose the press to it. The press must reach the item and must not fall through
// to the listener below.
TEST_F(MenuTest, PlainChildOfAMenuIsNoButton) {
    // A caption laid over the item, added after it so it is met first: the touch goes through it.
    int calls = 0;
    Menu* menu = Menu::create({MenuItemImage::create("b_0.png", "b_1.png", [&](Ref*) { ++calls; })});
    menu->setPosition(kOnA);
    Node* caption = Node::create();
    caption->setContentSize({40, 20});
    caption->setAnchorPoint({0.5f, 0.5f});
    menu->addChild(caption);
    scene->addChild(menu);
    touch(TouchPhase::Began, kOnA);
    touch(TouchPhase::Ended, kOnA);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(reachedBelow, 0);
}

// The bands follow from (36 - 20) / 2 = 8: the lower item reaches from 82 to 118 and the upper one
// from 116 to 152, so they share 116..118. At 116.5 the lower picture is 6.5 away and the upper
// 7.5, so the lower item wins; at 117.5 it is the other way round.
TEST_F(MenuTest, SmallItemsTakeTouchesInAMarginOutToTheMinimumSideNearestFirst) {
    // Two 40 x 20 items, one 14 units above the other, and a minimum side of 36: each takes
    // touches out to 36 high (8 above and below; none beside, being 40 wide), and where the two
    // margins overlap the nearer item takes the touch.
    Menu::setMinimumHitSide(36);
    int lower = 0, upper = 0;
    MenuItemImage* a = MenuItemImage::create("b_0.png", "b_1.png", [&](Ref*) { ++lower; });
    MenuItemImage* b = MenuItemImage::create("b_0.png", "b_1.png", [&](Ref*) { ++upper; });
    b->setPosition(0, 34);
    Menu* menu = Menu::create({a, b});
    menu->setPosition(kOnA);  // a covers 80..120 x 90..110, b 80..120 x 124..144
    scene->addChild(menu);
    struct Case {
        Vec2 at;
        int lower, upper, below;
    } cases[] = {
        {{100, 82.5f}, 1, 0, 0},  // 7.5 below a's picture
        {{100, 81}, 0, 0, 1},     // beyond the margin
        {{70, 100}, 0, 0, 1},     // beside a: no margin there
        {{100, 116.5f}, 1, 0, 0}, // in both margins, nearer a
        {{119, 117.5f}, 0, 1, 0}, // nearer b
        {{100, 150}, 0, 1, 0},    // above b
        {{100, 134}, 0, 1, 0},    // on b's picture
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << ", " << c.at.y);
        // All three counts restart, as one menu serves every touch of the table.
        lower = upper = reachedBelow = 0;
        touch(TouchPhase::Began, c.at);
        touch(TouchPhase::Ended, c.at);
        EXPECT_EQ(lower, c.lower);
        EXPECT_EQ(upper, c.upper);
        EXPECT_EQ(reachedBelow, c.below);
    }
    scene->removeChild(menu);

    // A picture beats a margin even when the margin's item is on top, and a press begun in a
    // margin completes there.
    int small = 0;
    MenuItemImage* tiny = MenuItemImage::create("b_0.png", "b_1.png", [&](Ref*) { ++small; });
    tiny->setScale(0.25f);  // 10 x 5 centred at (100, 114), on top of a
    // The picture covers 95..105 by 111.5..116.5. Being under 36 both ways, it gets margins on all
    // sides: 82..118 by 96..132. The minimum is thus measured in window units, after the item's
    // scale.
    tiny->setPosition(0, 14);
    lower = 0;
    // The small item comes later in the list and so lies on top, the order that would favour it if
    // margins and pictures counted the same.
    Menu* overlapping = Menu::create({MenuItemImage::create("b_0.png", "b_1.png", [&](Ref*) { ++lower; }), tiny});
    overlapping->setPosition(kOnA);
    scene->addChild(overlapping);
    touch(TouchPhase::Began, {100, 108});  // on a's picture, in the small item's margin
    touch(TouchPhase::Ended, {100, 108});
    EXPECT_EQ(lower, 1);
    EXPECT_EQ(small, 0);
    // The lower item's margin stops at 118, so 128 belongs to the small item alone. The move to
    // (92, 130) leaves its picture well to the side but stays in the margin, so the press holds.
    touch(TouchPhase::Began, {100, 128});  // the small item's margin only
    EXPECT_EQ(tiny->getCurrentPicture(), "b_1.png");
    touch(TouchPhase::Moved, {92, 130});
    touch(TouchPhase::Ended, {92, 130});
    EXPECT_EQ(small, 1);
    // The setting is shared by all menus, so it is put back to no minimum; otherwise the items of
    // later tests would take touches outside their pictures.
    Menu::setMinimumHitSide(0);
}

// The callback runs while the menu is still handling the end of the press, and it removes the
// popup that holds the menu, the item and the callback itself. The menu therefore must not depend
// on still being in the scene once the callback returns.
TEST_F(MenuTest, CallbackMayRemoveItsOwnPopup) {
    Node* popup = Node::create();
    scene->addChild(popup);
    int calls = 0;
    Menu* menu = Menu::create({MenuItemImage::create("b_0.png", "b_1.png", [&](Ref*) {
        ++calls;
        popup->removeFromParentAndCleanup(true);
    })});
    menu->setPosition(kOnA);
    popup->addChild(menu);
    touch(TouchPhase::Began, kOnA);
    touch(TouchPhase::Ended, kOnA);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(scene->getChildrenCount(), 1u);  // only the background is left
    // The menu is gone with its listener: the next press reaches the listener below.
    touch(TouchPhase::Began, kOnA);
    // One in total, so the first press, which the menu claimed, did not get through either.
    EXPECT_EQ(reachedBelow, 1);
}

// The menu with the higher z order is added first, so the result shows that z order decides and
// not the order of adding.
TEST_F(MenuTest, TopMostMenuTakesTheTouch) {
    int lower = 0, upper = 0;
    Menu* first = Menu::create({MenuItemImage::create("b_0.png", "b_1.png", [&](Ref*) { ++lower; })});
    Menu* second = Menu::create({MenuItemImage::create("b_0.png", "b_1.png", [&](Ref*) { ++upper; })});
    first->setPosition(kOnA);
    second->setPosition(kOnA);
    scene->addChild(second, 2);
    scene->addChild(first, 1);
    touch(TouchPhase::Began, kOnA);
    touch(TouchPhase::Ended, kOnA);
    EXPECT_EQ(upper, 1);
    EXPECT_EQ(lower, 0);
}

// The picture follows the state at once, without waiting for a frame: setEnabled changes it
// between two checks with no touch in between. A press on the disabled item changes neither the
// picture nor the count.
TEST_F(MenuTest, ThreeImageButtonShowsItsDisabledPictureUntilEnabled) {
    int calls = 0;
    MenuItemImage* item = MenuItemImage::create("b_0.png", "b_1.png", "b_2.png", [&](Ref*) { ++calls; });
    item->setEnabled(false);
    Menu* menu = Menu::create({item});
    menu->setPosition(kOnA);
    scene->addChild(menu);
    EXPECT_EQ(item->getCurrentPicture(), "b_2.png");
    touch(TouchPhase::Began, kOnA);
    EXPECT_EQ(item->getCurrentPicture(), "b_2.png");
    touch(TouchPhase::Ended, kOnA);
    EXPECT_EQ(calls, 0);

    item->setEnabled(true);
    EXPECT_EQ(item->getCurrentPicture(), "b_0.png");
    touch(TouchPhase::Began, kOnA);
    EXPECT_EQ(item->getCurrentPicture(), "b_1.png");
    // Disabled in the middle of a press: the press is lost, the disabled picture shows.
    item->setEnabled(false);
    EXPECT_EQ(item->getCurrentPicture(), "b_2.png");
    // The finger lifts on the very item it began on, which would normally count. Disabling it in
    // between has to cancel the press for good.
    touch(TouchPhase::Ended, kOnA);
    EXPECT_EQ(calls, 0);
    // A two-image button has no disabled picture and keeps its normal one.
    MenuItemImage* plain = MenuItemImage::create("b_0.png", "b_1.png");
    plain->setEnabled(false);
    EXPECT_EQ(plain->getCurrentPicture(), "b_0.png");
}

// A picture larger than the normal one grows around the item's centre: 44 x 24 around (100, 100)
// starts at (78, 88), two units further out on each side than the 40 x 20 ones at (80, 90).
// Pressing a button must not shift it.
TEST_F(MenuTest, ButtonDrawsThePictureItShowsCentredOnItself) {
    MenuItemImage* item = MenuItemImage::create("b_0.png", "big_1.png", "b_2.png", {});
    Menu* menu = Menu::create({item});
    menu->setPosition(kOnA);
    scene->addChild(menu);
    struct Case {
        bool pressed, enabled;
        const char* path;
        Rect source;
        Vec2 origin;
    } cases[] = {
        {false, true, "b_0.png", {0, 0, 40, 20}, {80, 90}},
        {true, true, "big_1.png", {0, 0, 44, 24}, {78, 88}},
        {false, false, "b_2.png", {0, 0, 40, 20}, {80, 90}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        item->setEnabled(c.enabled);
        // The press is left open while the scene is drawn, as ending it would bring the normal
        // picture back.
        if (c.pressed) touch(TouchPhase::Began, kOnA);
        RecordingRenderer renderer;
        scene->visit(renderer, AffineTransform::identity(), 1.0f);
        // One drawing in all: the background and the menu draw nothing, and the button draws just
        // the picture for its state.
        ASSERT_EQ(renderer.drawn.size(), 1u);
        EXPECT_EQ(renderer.drawn[0].path, c.path);
        EXPECT_EQ(renderer.drawn[0].source, c.source);
        EXPECT_EQ(renderer.drawn[0].origin, c.origin);
        // Cancelled and not ended, so the next case starts unpressed and the item's empty callback
        // is not reached.
        if (c.pressed) touch(TouchPhase::Cancelled, kOnA);
    }
}

// The items in the toggle have callbacks that fail the test: a press counts for the toggle, whose
// own callback is the one to run. It sees the new index, so the two presses record 1 and then 0.
TEST_F(MenuTest, ToggleShowsItsFirstItemAndMovesOnBeforeTheCallback) {
    MenuItemImage* on = MenuItemImage::create("on_0.png", "on_1.png", [](Ref*) { ADD_FAILURE(); });
    MenuItemImage* off = MenuItemImage::create("off_0.png", "off_1.png", [](Ref*) { ADD_FAILURE(); });
    std::vector<std::size_t> indexSeenByCallback;
    Ref* sender = nullptr;
    // Declared ahead of the creation so the callback can capture it by reference. The callback
    // reads it on a press, when it has long been set.
    MenuItemToggle* toggle = nullptr;
    toggle = MenuItemToggle::createWithCallback(
        [&](Ref* from) {
            sender = from;
            indexSeenByCallback.push_back(toggle->getSelectedIndex());
        },
        {on, off});
    Menu* menu = Menu::create({toggle});
    menu->setPosition(kOnA);
    scene->addChild(menu);
    EXPECT_EQ(toggle->getSelectedIndex(), 0u);
    EXPECT_EQ(toggle->getSelectedItem(), on);
    // The toggle takes the size of the item it shows, which gives it an area to be pressed on.
    EXPECT_EQ(toggle->getContentSize(), Size(40, 20));

    touch(TouchPhase::Began, kOnA);
    EXPECT_EQ(on->getCurrentPicture(), "on_1.png");  // the shown item looks pressed
    touch(TouchPhase::Ended, kOnA);
    EXPECT_EQ(toggle->getSelectedItem(), off);
    EXPECT_EQ(on->getCurrentPicture(), "on_0.png");
    // Just the shown item is a child of the toggle. The other has no parent meanwhile, yet it
    // comes back when the selection wraps around.
    EXPECT_EQ(off->getParent(), toggle);
    EXPECT_EQ(on->getParent(), nullptr);

    touch(TouchPhase::Began, kOnA);
    touch(TouchPhase::Ended, kOnA);  // wraps around
    EXPECT_EQ(toggle->getSelectedItem(), on);
    EXPECT_EQ(indexSeenByCallback, (std::vector<std::size_t>{1, 0}));
    EXPECT_EQ(sender, toggle);

    // A press that ends off the toggle does not move it on.
    touch(TouchPhase::Began, kOnA);
    touch(TouchPhase::Ended, kAway);
    EXPECT_EQ(toggle->getSelectedIndex(), 0u);
}

// Items go from top to bottom or left to right in list order, each taking its scaled size, and the
// whole row is centred on the menu's origin. For 105 high the top is at 52.5: the first centre is
// 52.5 - 10 = 42.5, the second 52.5 - 20 - 5 - 40 = -12.5. Without an argument the padding is 5.
TEST_F(MenuTest, AlignmentStacksOrLinesUpItemsAroundTheMenu) {
    MenuItemImage* wide = MenuItemImage::create("b_0.png", "b_1.png");  // 40 x 20
    MenuItemImage* tall = MenuItemImage::create("tall.png", "tall.png");  // 30 x 40, shown at 60 x 80
    tall->setScale(2);
    Menu* menu = Menu::create({wide, tall});

    menu->alignItemsVertically();  // 20 + 5 + 80 = 105 high
    EXPECT_EQ(wide->getPosition(), Vec2(0, 42.5f));
    EXPECT_EQ(tall->getPosition(), Vec2(0, -12.5f));

    menu->alignItemsVerticallyWithPadding(15);  // 20 + 15 + 80 = 115
    EXPECT_EQ(wide->getPosition(), Vec2(0, 47.5f));
    EXPECT_EQ(tall->getPosition(), Vec2(0, -17.5f));

    // The row starts at -55, so the centres are -55 + 20 = -35 and -55 + 40 + 10 + 30 = 25. Both
    // heights return to 0, so nothing of the earlier vertical layout remains.
    menu->alignItemsHorizontallyWithPadding(10);  // 40 + 10 + 60 = 110 wide
    EXPECT_EQ(wide->getPosition(), Vec2(-35, 0));
    EXPECT_EQ(tall->getPosition(), Vec2(25, 0));
}

}  // namespace
