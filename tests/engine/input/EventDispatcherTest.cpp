/*
 * Checks which listeners hear a touch or key, and in what order. Listeners are tied to nodes: a
 * press is offered from the topmost node down, those that claim it hear its later phases, and a
 * claim that swallows hides it from everything below. A listener is silent while its node is not
 * running and goes away when the node is cleaned up or freed. Most tests call the dispatcher
 * directly and compare a log of names and phases; the popup test goes through the director's queue
 * and main loop, because it depends on when the frame's pool drains. The running scene comes from
 * the base fixture.
 */
#include "engine/director/Director.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "tests/support/RunningSceneTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

class InputTest : public testsupport::RunningSceneTest {
protected:
    EventDispatcher& dispatcher() { return Director::getInstance().getEventDispatcher(); }

    // A touch listener on `node` that logs "<name>:<phase>" and claims when `claims`.
    EventListenerTouchOneByOne* listen(Node* node, const std::string& name, bool claims, bool swallows) {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallows);
        listener->onTouchBegan = [=, this](Touch*, Event* event) {
            // The event must name the node this listener was tied to, even when many listeners are
            // asked about the same touch.
            EXPECT_EQ(event->getCurrentTarget(), node);
            log_.push_back(name + ":began");
            // The answer decides the rest: after false the listener hears no move, end or cancel
            // of this touch, and its swallow setting has no effect.
            return claims;
        };
        listener->onTouchMoved = [=, this](Touch*, Event*) { log_.push_back(name + ":moved"); };
        listener->onTouchEnded = [=, this](Touch*, Event*) { log_.push_back(name + ":ended"); };
        listener->onTouchCancelled = [=, this](Touch*, Event*) { log_.push_back(name + ":cancelled"); };
        dispatcher().addEventListenerWithSceneGraphPriority(listener, node);
        return listener;
    }
    // Plays one complete touch, so nothing is left in progress for the next call. The move and the
    // end fall one unit away from the press.
    void tap(Vec2 at = {10, 10}) {
        dispatcher().dispatchTouch(TouchPhase::Began, at);
        dispatcher().dispatchTouch(TouchPhase::Moved, at + Vec2(1, 1));
        dispatcher().dispatchTouch(TouchPhase::Ended, at + Vec2(1, 1));
    }
    // The parent holds the only lasting reference, so the returned pointer is good for as long as
    // the node stays attached or the pool has not drained.
    Node* child(Node* parent, int z) {
        Node* node = Node::create();
        parent->addChild(node, z);
        return node;
    }

    std::vector<std::string> log_;
};

TEST_F(InputTest, TopMostInDrawOrderIsAskedFirst) {
    Node* back = child(scene, -1);   // drawn before the scene itself
    Node* front = child(scene, 5);
    Node* middle = child(scene, 0);
    Node* frontChild = child(front, -3);  // above middle: its parent is
    Node* tieFirst = child(scene, 2);
    Node* tieSecond = child(scene, 2);
    Node* raised = child(scene, -2);  // moved above everything after it was added
    // Changes the order after the nodes were added, so the dispatcher has to go by the current z
    // and not by the one given to addChild.
    raised->setLocalZOrder(9);
    // Listeners added in an order unrelated to the drawing.
    for (auto [node, name] : std::vector<std::pair<Node*, std::string>>{
             {middle, "middle"}, {scene, "scene"}, {tieFirst, "tie1"}, {back, "back"}, {front, "front"},
             {tieSecond, "tie2"}, {raised, "raised"}, {frontChild, "frontChild"}}) {
        // Nobody claims, so the press travels through the entire list and the log shows the full
        // order.
        listen(node, name, false, false);
    }
    dispatcher().dispatchTouch(TouchPhase::Began, {10, 10});
    // This is the drawing order reversed. Z decides first: 9, 5, 2, 0. Among equals the one added
    // later is on top, so tie2 comes before tie1. Children with negative z are drawn before their
    // parent, which puts frontChild after front and back after scene, while frontChild still
    // precedes middle because its parent does.
    EXPECT_EQ(log_, (std::vector<std::string>{"raised:began", "front:began", "frontChild:began", "tie2:began",
                                              "tie1:began", "middle:began", "scene:began", "back:began"}));
}

TEST_F(InputTest, ASwallowingClaimKeepsTheTouchFromEveryoneBelow) {
    Node* below = child(scene, 0);
    Node* popup = child(scene, 288);
    // Would claim the touch if it were asked, so its absence from the log means that it was not
    // even offered the press.
    listen(below, "below", true, false);
    listen(popup, "popup", true, true);
    tap();
    EXPECT_EQ(log_, (std::vector<std::string>{"popup:began", "popup:moved", "popup:ended"}));
}

TEST_F(InputTest, ClaimsDecideWhoHearsTheRestOfTheTouch) {
    struct Case {
        const char* label;
        bool topClaims, topSwallows;
        std::vector<std::string> expected;
    };
    // The first case shows that swallowing counts only together with a claim. In the second both
    // nodes hold the touch, and each phase goes to the top one first.
    const Case cases[] = {
        {"top declines", false, true, {"top:began", "low:began", "low:moved", "low:ended"}},
        {"top claims without swallowing", true, false,
         {"top:began", "low:began", "top:moved", "low:moved", "top:ended", "low:ended"}},
        {"top claims and swallows", true, true, {"top:began", "top:moved", "top:ended"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        log_.clear();
        Node* low = child(scene, 0);
        Node* top = child(scene, 1);
        listen(low, "low", true, false);
        listen(top, "top", c.topClaims, c.topSwallows);
        tap();
        EXPECT_EQ(log_, c.expected);
        // Takes this case's nodes off the scene, so their listeners cannot add entries to the next
        // case.
        scene->removeAllChildren();
    }
}

TEST_F(InputTest, CancellingEndsTheTouchInProgressForItsClaimersOnly) {
    Node* low = child(scene, 0);
    Node* top = child(scene, 1);
    EventListenerTouchOneByOne* claimer = listen(low, "low", true, false);
    // Is asked first and declines, so it must not hear the cancel either.
    listen(top, "top", false, false);
    Vec2 cancelledAt;
    // Replaces the handler set by listen, to note the position along with the log entry.
    claimer->onTouchCancelled = [&](Touch* touch, Event*) {
        log_.push_back("low:cancelled");
        cancelledAt = touch->getLocation();
    };
    dispatcher().cancelTouches();  // no touch yet: nothing to end
    EXPECT_TRUE(log_.empty());

    dispatcher().dispatchTouch(TouchPhase::Began, {10, 10});
    dispatcher().dispatchTouch(TouchPhase::Moved, {40, 60});
    log_.clear();
    dispatcher().cancelTouches();
    dispatcher().cancelTouches();  // once only
    // The rest of that finger reaches nobody.
    dispatcher().dispatchTouch(TouchPhase::Moved, {50, 70});
    dispatcher().dispatchTouch(TouchPhase::Ended, {50, 70});
    EXPECT_EQ(log_, (std::vector<std::string>{"low:cancelled"}));
    // The cancel has no position of its own and reports the last known one, here that of the move
    // to (40, 60).
    EXPECT_EQ(cancelledAt, Vec2(40, 60));

    // The next press starts over as usual.
    log_.clear();
    tap();
    EXPECT_EQ(log_, (std::vector<std::string>{"top:began", "low:began", "low:moved", "low:ended"}));
}

TEST_F(InputTest, NodesThatAreNotRunningHearNothing) {
    Node* loose = Node::create();
    // The test's own reference keeps the node alive while it has no parent.
    loose->retain();
    listen(loose, "loose", true, true);
    Node* kept = child(scene, 0);
    listen(kept, "kept", true, true);
    scene->removeChild(kept, false);  // off the scene but not cleaned up: listener stays, silent
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [&](KeyCode, Event*) { log_.push_back("key"); };
    dispatcher().addEventListenerWithSceneGraphPriority(keys, loose);
    // Both nodes would claim and swallow, but one was never on the scene and the other has left
    // it, so neither is offered anything.
    tap();
    dispatcher().dispatchKeyReleased(KeyCode::Back);
    EXPECT_TRUE(log_.empty());

    scene->addChild(loose);
    tap();
    dispatcher().dispatchKeyReleased(KeyCode::Back);
    EXPECT_EQ(log_, (std::vector<std::string>{"loose:began", "loose:moved", "loose:ended", "key"}));
    // The scene holds the node by now, so the extra reference taken above can go.
    loose->release();

    scene->removeChild(loose);  // clean-up removes its listeners
    // Three listeners were registered. Cleaning up the loose node removes its touch and key
    // listeners, which leaves the one on the node removed without clean-up.
    EXPECT_EQ(dispatcher().listenerCount(), 1u);  // kept's, until kept is freed
    // The pool holds the last reference to the kept node, so draining it frees the node, and its
    // listener goes with it.
    ReleasePool::current().drain();
    EXPECT_EQ(dispatcher().listenerCount(), 0u) << "a freed node leaves no listener behind";
}

// The upper node is asked first and changes the list while the dispatcher is still walking it. The
// listener it removes must not be called, and the one it adds must not join the touch in progress.
TEST_F(InputTest, ListenersAddedOrRemovedDuringDeliveryAreSafe) {
    Node* a = child(scene, 2);
    Node* b = child(scene, 1);
    EventListenerTouchOneByOne* lower = listen(b, "b", true, false);
    auto* upper = EventListenerTouchOneByOne::create();
    upper->onTouchBegan = [&](Touch*, Event*) {
        log_.push_back("a:began");
        dispatcher().removeEventListener(lower);  // not called afterwards
        listen(a, "late", true, false);            // hears from the next touch on
        return true;
    };
    upper->onTouchEnded = [&](Touch*, Event*) {
        log_.push_back("a:ended");
        // Removes the very listener whose function is running, so that listener has to stay alive
        // until the call returns. The second tap then finds no listeners at all.
        dispatcher().removeAllEventListeners();  // including itself, mid-call
    };
    dispatcher().addEventListenerWithSceneGraphPriority(upper, a);
    tap();
    EXPECT_EQ(log_, (std::vector<std::string>{"a:began", "a:ended"}));
    log_.clear();
    tap();
    EXPECT_TRUE(log_.empty());
}

// A popup: a layer inside a holder node, with a swallowing button listener whose handler removes
// the holder (and with it the popup) from the scene, then keeps using the popup's own members.
class Popup : public Layer {
public:
    using Layer::init;
    bool init(int* deaths, std::vector<std::string>* log) {
        if (!Layer::init()) return false;
        deaths_ = deaths;
        log_ = log;
        auto* button = EventListenerTouchOneByOne::create();
        button->setSwallowTouches(true);
        button->onTouchBegan = [](Touch*, Event*) { return true; };
        // Captures a bare pointer, which holds because the listener is tied to this node and is
        // removed in its clean-up.
        button->onTouchEnded = [this](Touch*, Event*) { press(); };
        Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(button, this);
        // Due in the first frame that reaches the timers. Input comes earlier in the frame, so a
        // press that removes the popup must cancel this before it can run.
        scheduleOnce([this](float) { log_->push_back("popup timer"); }, 0.0f, "later");
        return true;
    }
    ~Popup() override { ++*deaths_; }
    void press() {
        Node* holder = getParent();
        // Detaches the holder with the popup still inside it, so the popup needs the second
        // removal below before its own parent is null.
        holder->removeFromParentAndCleanup(true);
        removeFromParentAndCleanup(true);
        // Still alive until the frame ends: these touch freed memory otherwise (ASan).
        pressedAfterRemoval_ = getParent() == nullptr && !isRunning();
        // Reads members after both removals, which works only while the frame's pool still holds a
        // reference to the popup.
        log_->push_back(pressedAfterRemoval_ ? "pressed, removed, still here" : "pressed");
    }

private:
    int* deaths_ = nullptr;
    std::vector<std::string>* log_ = nullptr;
    bool pressedAfterRemoval_ = false;
};

TEST_F(InputTest, APopupThatRemovesItselfInItsHandlerFinishesSafely) {
    int deaths = 0;
    Node* underneath = child(scene, 0);
    listen(underneath, "scene below", true, false);
    Node* holder = Node::create();
    // The reference in the pool is the one that carries the popup through its own removal; it is
    // dropped at the end of the frame below.
    auto* popup = makeAutoreleased<Popup>(&deaths, &log_);
    holder->addChild(popup);
    scene->addChild(holder, 288);

    Director& director = Director::getInstance();
    // Press and release are queued together, so the claim, the handler and the removal all happen
    // in a single frame.
    director.queueTouch(TouchPhase::Began, {100, 100});
    director.queueTouch(TouchPhase::Ended, {100, 100});
    director.mainLoop(1.0f / 60);
    EXPECT_EQ(log_, (std::vector<std::string>{"pressed, removed, still here"}))
        << "no touch below the popup, and the popup's timer went with its clean-up";
    EXPECT_EQ(deaths, 1) << "freed when the frame's pool drained";
    // Only the node underneath remains, with its listener; holder, popup and button are gone.
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_EQ(dispatcher().listenerCount(), 1u);
}

class BackKeyLayer : public Layer {
public:
    // Keeps each code received, so the tests can tell a key heard twice from one heard once.
    void onKeyReleased(KeyCode code, Event*) override { keys.push_back(code); }
    std::vector<KeyCode> keys;
};

TEST_F(InputTest, KeypadEnabledLayerHearsKeyReleases) {
    auto* layer = makeAutoreleased<BackKeyLayer>();
    scene->addChild(layer);
    layer->setKeypadEnabled(true);
    // A second registration would show as two entries for the single key sent next.
    layer->setKeypadEnabled(true);  // once is enough
    dispatcher().dispatchKeyReleased(KeyCode::Back);
    EXPECT_EQ(layer->keys, (std::vector<KeyCode>{KeyCode::Back}));
    layer->setKeypadEnabled(false);
    dispatcher().dispatchKeyReleased(KeyCode::Back);
    EXPECT_EQ(layer->keys.size(), 1u);

    layer->setKeypadEnabled(true);
    dispatcher().removeAllEventListeners();
    // The flag has to drop together with the listener. If it stayed true, the next enable would
    // look like a repeat and register nothing.
    EXPECT_FALSE(layer->isKeypadEnabled());
    layer->setKeypadEnabled(true);  // registers again after everything was removed
    dispatcher().dispatchKeyReleased(KeyCode::Back);
    // One key from the first enable and one from the last; the key sent while disabled was not
    // recorded.
    EXPECT_EQ(layer->keys.size(), 2u);
}

TEST_F(InputTest, TouchCarriesItsStartPreviousAndCurrentPoints) {
    Node* node = child(scene, 0);
    std::vector<Vec2> seen;
    auto* listener = EventListenerTouchOneByOne::create();
    // Claiming the press is what lets the move handler below be called.
    listener->onTouchBegan = [](Touch*, Event*) { return true; };
    listener->onTouchMoved = [&](Touch* touch, Event*) {
        // Overwritten on each move, so the check sees the last one: it started at (1, 2), was at
        // (3, 4) before and is now at (5, 6). The start point stays fixed while the previous point
        // follows along.
        seen = {touch->getStartLocation(), touch->getPreviousLocation(), touch->getLocation()};
    };
    dispatcher().addEventListenerWithSceneGraphPriority(listener, node);
    dispatcher().dispatchTouch(TouchPhase::Began, {1, 2});
    dispatcher().dispatchTouch(TouchPhase::Moved, {3, 4});
    dispatcher().dispatchTouch(TouchPhase::Moved, {5, 6});
    EXPECT_EQ(seen, (std::vector<Vec2>{{1, 2}, {3, 4}, {5, 6}}));
}

}  // namespace
