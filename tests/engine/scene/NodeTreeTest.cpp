/*
 * Exercises the node tree: the order in which children are kept and drawn, opacity passed down,
 * lookup, lifetime, entering and leaving a scene, and cleanup. Helper nodes record what the tree
 * does to them, one by adding its name to a shared list when drawn, another by counting its
 * enters, exits and deaths. Autoreleased objects live at least until the release pool drains, so
 * the lifetime test drains it at chosen points. The Director is a singleton and is reset before
 * and after each test, so that no running scene carries over.
 */
#include "engine/actions/IntervalActions.h"
#include "engine/director/Director.h"
#include "engine/input/EventListener.h"
#include "engine/platform/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

class TreeTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director::getInstance().reset();
        // The view is set after the reset, so that the reset cannot discard it.
        Director::getInstance().setView(View::create("test", Size(288, 512)));
    }
    void TearDown() override { Director::getInstance().reset(); }
};

// Records its name when drawn, so tests can read the draw order.
class Marker : public Node {
public:
    using Node::init;
    // Receives the arguments given to makeAutoreleased. The list is not owned and must outlive the
    // last draw. This overload would hide the base class's init, hence the using declaration.
    bool init(std::string name, std::vector<std::string>* drawn) {
        setName(std::move(name));
        drawn_ = drawn;
        return true;
    }
    // Paints nothing. It keeps the opacity that visit passed down, a fraction from 0 to 1 rather
    // than a byte.
    void draw(Renderer&, const AffineTransform&, float opacity) override {
        drawn_->push_back(getName());
        lastOpacity = opacity;
    }
    // Lies outside 0 to 1, so a node that was never drawn cannot pass for one drawn fully
    // transparent.
    float lastOpacity = -1;

private:
    std::vector<std::string>* drawn_ = nullptr;
};

// visit needs some renderer to hand on; the markers ignore it, so this one can do nothing.
class NullRenderer : public Renderer {
public:
    void beginFrame() override {}
    void drawPicture(const std::string&, const Rect&, const AffineTransform&, Color3B, float) override {}
    void fillRect(const Rect&, const AffineTransform&, Color4B, float) override {}
    void endFrame() override {}
};

// Does no sorting of its own, so the result is the order that the parent itself keeps.
std::vector<std::string> namesOf(const Node* parent) {
    std::vector<std::string> names;
    for (const Node* child : parent->getChildren()) names.push_back(child->getName());
    return names;
}

struct ZCase {
    const char* label;
    std::vector<std::pair<std::string, int>> added;  // in the order of adding
    std::vector<std::string> expected;                // children order
};

TEST_F(TreeTest, ChildrenSortByZAndKeepAddingOrderOnTies) {
    // In "ties among others" e comes first with -1, then b and d with 0 and a and c with 1, each
    // pair in the order of adding.
    const ZCase cases[] = {
        {"all equal", {{"a", 0}, {"b", 0}, {"c", 0}}, {"a", "b", "c"}},
        {"descending", {{"a", 3}, {"b", 2}, {"c", 1}}, {"c", "b", "a"}},
        {"ties among others", {{"a", 1}, {"b", 0}, {"c", 1}, {"d", 0}, {"e", -1}}, {"e", "b", "d", "a", "c"}},
        {"popup slot", {{"bg", 0}, {"popup", 288}, {"bar", 10}, {"ball", 10}}, {"bg", "bar", "ball", "popup"}},
    };
    for (const ZCase& c : cases) {
        SCOPED_TRACE(c.label);
        Node* parent = Node::create();
        for (const auto& [name, z] : c.added) parent->addChild(Node::create(), z, name);
        EXPECT_EQ(namesOf(parent), c.expected);
    }
}

TEST_F(TreeTest, ChangingZReordersAndKeepsArrivalOrderOnTies) {
    Node* parent = Node::create();
    parent->addChild(Node::create(), 0, "a");
    parent->addChild(Node::create(), 0, "b");
    parent->addChild(Node::create(), 1, "c");
    // c now ties with a and b at 0 and stays behind them because it was added last.
    parent->getChildByName("c")->setLocalZOrder(0);
    EXPECT_EQ(namesOf(parent), (std::vector<std::string>{"a", "b", "c"}));
    parent->getChildByName("a")->setLocalZOrder(2);
    EXPECT_EQ(namesOf(parent), (std::vector<std::string>{"b", "c", "a"}));
}

TEST_F(TreeTest, VisitDrawsNegativeZBelowTheParentAndTheRestAbove) {
    std::vector<std::string> drawn;
    auto* root = makeAutoreleased<Marker>("root", &drawn);
    root->addChild(makeAutoreleased<Marker>("over2", &drawn), 2);
    root->addChild(makeAutoreleased<Marker>("under", &drawn), -1);
    root->addChild(makeAutoreleased<Marker>("over0", &drawn), 0);
    auto* hidden = makeAutoreleased<Marker>("hidden", &drawn);
    hidden->addChild(makeAutoreleased<Marker>("hiddenChild", &drawn));
    // The child of the hidden node is visible itself; it must still stay out of the list, because
    // an invisible node ends the visit for its whole subtree.
    hidden->setVisible(false);
    root->addChild(hidden, 1);
    NullRenderer renderer;
    root->visit(renderer, AffineTransform::identity(), 1.0f);
    EXPECT_EQ(drawn, (std::vector<std::string>{"under", "root", "over0", "over2"}));
}

TEST_F(TreeTest, OpacityCascadesThroughParents) {
    std::vector<std::string> drawn;
    Node* parent = Node::create();
    auto* child = makeAutoreleased<Marker>("child", &drawn);
    parent->addChild(child);
    parent->setOpacity(128);
    child->setOpacity(128);
    EXPECT_EQ(child->getOpacity(), 128);
    EXPECT_EQ(child->getDisplayedOpacity(), 64);  // 128 * 128 / 255
    NullRenderer renderer;
    parent->visit(renderer, AffineTransform::identity(), 1.0f);
    // Drawing multiplies the fractions without rounding to a byte between: about 0.25197, while
    // the displayed 64 / 255 is about 0.25098 and would miss this tolerance.
    EXPECT_NEAR(child->lastOpacity, (128.0f / 255) * (128.0f / 255), 1e-6);
}

TEST_F(TreeTest, LookupByTagNameAndDepthFirstDescendant) {
    Node* root = Node::create();
    root->setName("root");
    Node* a = Node::create();
    Node* deep = Node::create();
    Node* b = Node::create();
    // The third argument is a tag when it is a number and a name when it is a string.
    root->addChild(a, 0, 7);
    a->addChild(deep, 0, "target");
    root->addChild(b, 1, "target");
    EXPECT_EQ(root->getChildByTag(7), a);
    EXPECT_EQ(root->getChildByTag(8), nullptr);
    EXPECT_EQ(root->getChildByName("target"), b);        // direct children only
    EXPECT_EQ(root->findDescendantByName("target"), deep);  // depth first finds a's child first
    // The search includes the node it starts from.
    EXPECT_EQ(root->findDescendantByName("root"), root);
    EXPECT_EQ(root->findDescendantByName("nobody"), nullptr);
    root->removeChildByTag(7);
    EXPECT_EQ(root->getChildByTag(7), nullptr);
    // Removing a took deep out of this tree as well, so only b is left.
    EXPECT_EQ(root->getChildrenCount(), 1u);
}

// Counts enters and exits in itself, but deaths in an int of the test, since that count has to be
// read when the node is gone.
class Probe : public Node {
public:
    using Node::init;
    bool init(int* deaths) {
        deaths_ = deaths;
        return true;
    }
    // Writes through the pointer without a check: a Probe must be made with a counter, and the
    // counter must outlive it.
    ~Probe() override { ++*deaths_; }
    void onEnter() override {
        Node::onEnter();
        ++enters;
    }
    void onExit() override {
        Node::onExit();
        ++exits;
    }
    int enters = 0;
    int exits = 0;

private:
    int* deaths_ = nullptr;
};

TEST_F(TreeTest, ParentKeepsChildrenAndARemovedChildLivesUntilTheFrameEnds) {
    int deaths = 0;
    Node* parent = Node::create();
    // Without this reference the first drain would free the parent, and the child with it. The
    // release at the end of the test balances it.
    parent->retain();
    auto* child = makeAutoreleased<Probe>(&deaths);
    parent->addChild(child);
    ReleasePool::current().drain();
    EXPECT_EQ(deaths, 0) << "the parent must retain its child";

    // The drain took the pool's reference, so the parent's was the only one left. Removal must
    // hand the child back to the pool instead of freeing it at once, or the pointer used below
    // would dangle.
    parent->removeChild(child);
    EXPECT_EQ(deaths, 0) << "a removed child lives until the pool drains";
    EXPECT_EQ(child->getParent(), nullptr);
    ReleasePool::current().drain();
    EXPECT_EQ(deaths, 1);

    auto* second = makeAutoreleased<Probe>(&deaths);
    parent->addChild(second);
    ReleasePool::current().drain();
    // The drain left the parent with the only reference to the second child. Freeing the parent
    // must free that child at once, with no further drain; the first probe makes the count 2.
    parent->release();  // freeing the parent frees its children
    EXPECT_EQ(deaths, 2);
}

TEST_F(TreeTest, EnterAndExitFollowTheRunningScene) {
    int deaths = 0;
    Scene* scene = Scene::create();
    Director::getInstance().runWithScene(scene);
    Node* holder = Node::create();
    auto* inner = makeAutoreleased<Probe>(&deaths);
    holder->addChild(inner);
    // A parent outside the running scene does not make its children enter.
    EXPECT_FALSE(inner->isRunning());

    scene->addChild(holder);
    EXPECT_TRUE(holder->isRunning());
    EXPECT_TRUE(inner->isRunning());
    EXPECT_EQ(inner->enters, 1);

    auto* late = makeAutoreleased<Probe>(&deaths);
    // The holder is already running, so a child added to it enters at once, without waiting for a
    // frame.
    holder->addChild(late);
    EXPECT_EQ(late->enters, 1);

    // Removing without cleanup still makes the subtree exit. The pool keeps the removed nodes
    // alive, so their counters can be read below.
    scene->removeChild(holder, false);
    EXPECT_FALSE(inner->isRunning());
    EXPECT_EQ(inner->exits, 1);
    EXPECT_EQ(late->exits, 1);
    // The probes count their deaths here: they must go before `deaths` does.
    engine::ReleasePool::current().drain();
    EXPECT_EQ(deaths, 2);
}

TEST_F(TreeTest, AddingANullChildOrAChildWithAParentIsIgnored) {
    Node* a = Node::create();
    Node* b = Node::create();
    Node* child = Node::create();
    a->addChild(nullptr);
    a->addChild(child);
    b->addChild(child);
    EXPECT_EQ(a->getChildrenCount(), 1u);
    EXPECT_EQ(b->getChildrenCount(), 0u);
    EXPECT_EQ(child->getParent(), a);
}

TEST_F(TreeTest, CleanupTakesEveryTimerActionAndListenerOfItsSubtreeAndNoOneElses) {
    // Enough nodes that the scheduler's, the actions' and the listeners' quick "has this node
    // any?" answers meet nodes that share their mark with others.
    Director& director = Director::getInstance();
    RefPtr<Scene> scene = Scene::create();
    director.runWithScene(scene.get());
    Node* leaving = Node::create();
    Node* staying = Node::create();
    scene->addChild(leaving);
    scene->addChild(staying);
    std::vector<Node*> nodes;
    // Even numbers go under leaving and odd ones under staying, 150 each. No frame runs here, so
    // the 10 second timers and actions are still pending when the subtree is removed.
    for (int i = 0; i < 300; ++i) {
        Node* node = Node::create();
        (i % 2 ? staying : leaving)->addChild(node);
        node->scheduleOnce([](float) {}, 10.0f, "later");
        node->runAction(DelayTime::create(10.0f));
        auto* listener = EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [](Touch*, Event*) { return false; };
        director.getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, node);
        nodes.push_back(node);
    }
    // Only the difference is checked below, 150 fewer, so listeners that were there before do not
    // disturb the test.
    const std::size_t listenersBefore = director.getEventDispatcher().listenerCount();
    // The pool is not drained after this, which keeps the removed nodes valid for the questions in
    // the loop.
    scene->removeChild(leaving, true);
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        SCOPED_TRACE(i);
        const bool stays = i % 2 == 1;
        EXPECT_EQ(nodes[i]->isScheduled("later"), stays);
        EXPECT_EQ(nodes[i]->getNumberOfRunningActions(), stays ? 1u : 0u);
    }
    EXPECT_EQ(director.getEventDispatcher().listenerCount(), listenersBefore - nodes.size() / 2);
}

}  // namespace
