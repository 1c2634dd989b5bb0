/*
 * Tests a notification center that calls handlers registered by target and channel name, and the
 * string payload passed along with a post. Posting is synchronous and follows the order of
 * registration, so handlers append to a local list and the test compares it right after the call.
 * Most of the later tests change the center from inside a handler. They fix the rule that a post
 * works on the observers present when it began, skips those removed since, and leaves new ones to
 * the next post.
 */
#include "engine/services/NotificationCenter.h"
#include "engine/scene/Node.h"
#include "engine/services/RefString.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

using engine::NotificationCenter;
using engine::Ref;
using engine::RefString;

// A counted object without behaviour of its own. The center uses its address to tell one observer
// from another.
class Target : public Ref {};

// Targets that live for one test; the center does not retain them.
struct Targets {
    // new gives an object with one reference, owned by this struct and released in its destructor.
    Target* a = new Target;
    Target* b = new Target;
    Target* c = new Target;
    ~Targets() {
        a->release();
        b->release();
        c->release();
    }
};

TEST(RefString, IntValueReadsTheLeadingDecimalInteger) {
    struct Case {
        const char* text;
        int value;
    };
    // Parsing skips leading blanks, takes one optional sign and stops at the first character that
    // is not a digit, so "12abc" gives 12. Without digits the result is 0, and values beyond the
    // int range are clamped to its ends.
    const Case cases[] = {{"0", 0},   {"6", 6},     {"12abc", 12}, {" -3", -3},          {"+7", 7},
                          {"abc", 0}, {"", 0},      {"-", 0},      {"99999999999", INT_MAX},
                          {"-99999999999", INT_MIN}};
    for (const Case& c : cases) {
        RefString* s = RefString::create(c.text);
        EXPECT_EQ(s->intValue(), c.value) << '"' << c.text << '"';
        EXPECT_EQ(s->getString(), c.text);
    }
    // create() leaves the strings to the pool, and without a fixture the test has to drain it
    // itself.
    engine::ReleasePool::current().drain();
}

TEST(RefString, IntValueOfReadsAStringPayloadAndGivesZeroForAnythingElse) {
    // A handler may be handed no payload at all, or some other object: it must not crash on it.
    EXPECT_EQ(RefString::intValueOf(RefString::create("3")), 3);
    EXPECT_EQ(RefString::intValueOf(nullptr), 0);
    // A Node is a Ref too, so the type has to be checked at run time: an unchecked cast would read
    // a node's memory as a string.
    EXPECT_EQ(RefString::intValueOf(engine::Node::create()), 0);
    engine::ReleasePool::current().drain();
}

TEST(NotificationCenter, DeliversSynchronouslyInRegistrationOrderToTheNamedChannelOnly) {
    NotificationCenter center;
    Targets t;
    std::vector<std::string> calls;
    // The direct cast is valid because the posts on this channel pass a RefString.
    center.addObserver(t.a, [&](Ref* p) { calls.push_back("a" + static_cast<RefString*>(p)->getString()); }, "fail");
    center.addObserver(t.b, [&](Ref* p) { calls.push_back("b" + static_cast<RefString*>(p)->getString()); }, "fail");
    center.addObserver(t.c, [&](Ref*) { calls.push_back("c"); }, "success");
    // Registering the same target and channel again keeps one observer.
    center.addObserver(t.a, [&](Ref*) { calls.push_back("a-again"); }, "fail");

    RefString* payload = RefString::create("4");
    // a and b get the payload in the order they registered. "a-again" is missing because the first
    // registration was kept, and c listens on another channel.
    center.postNotification("fail", payload);
    EXPECT_EQ(calls, (std::vector<std::string>{"a4", "b4"}));

    calls.clear();
    center.postNotification("nobody-listens", payload);
    // No payload is given, which is fine for c because its handler ignores the argument.
    center.postNotification("success");
    EXPECT_EQ(calls, std::vector<std::string>{"c"});
    engine::ReleasePool::current().drain();
}

TEST(NotificationCenter, RemovingObservers) {
    NotificationCenter center;
    Targets t;
    int calls = 0;
    center.addObserver(t.a, [&](Ref*) { ++calls; }, "fail");
    center.addObserver(t.a, [&](Ref*) { ++calls; }, "success");
    center.addObserver(t.b, [&](Ref*) { ++calls; }, "fail");

    center.removeObserver(t.b, "fail");
    // Removing twice is harmless, so callers need not keep track of whether an observer is still
    // there.
    center.removeObserver(t.b, "fail");  // already gone: nothing happens
    EXPECT_FALSE(center.hasObserver(t.b, "fail"));
    // The return value is the number removed: a was on two channels, and a second call finds none.
    EXPECT_EQ(center.removeAllObservers(t.a), 2);
    EXPECT_EQ(center.removeAllObservers(t.a), 0);
    center.postNotification("fail");
    center.postNotification("success");
    EXPECT_EQ(calls, 0);
}

TEST(NotificationCenter, ChangesDuringDeliveryAreSafe) {
    NotificationCenter center;
    Targets t;
    Target* late = new Target;
    std::vector<std::string> calls;
    // a removes itself and c; b adds a new observer on the same channel.
    center.addObserver(t.a, [&](Ref*) {
        calls.push_back("a");
        // The handler still needs its captures for the next line, so removing itself must not
        // destroy the closure that is running.
        center.removeObserver(t.a, "fail");
        center.removeObserver(t.c, "fail");
    }, "fail");
    center.addObserver(t.b, [&](Ref*) {
        calls.push_back("b");
        center.addObserver(late, [&](Ref*) { calls.push_back("late"); }, "fail");
    }, "fail");
    center.addObserver(t.c, [&](Ref*) { calls.push_back("c"); }, "fail");

    center.postNotification("fail");
    // The post began with a, b and c. c was removed before its turn, and late was not among them.
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));  // c removed, late added meanwhile

    calls.clear();
    center.postNotification("fail");
    // b tries to add late once more here, but the pair of target and channel exists, so late is
    // called once.
    EXPECT_EQ(calls, (std::vector<std::string>{"b", "late"}));
    // The center does not retain its targets, so the observer goes before the reference is
    // released.
    center.removeAllObservers(late);
    late->release();
}

TEST(NotificationCenter, RemovingEveryObserverDuringDeliveryStopsTheRest) {
    // A scene's handler that replaces the scene removes all observers of the other targets.
    NotificationCenter center;
    Targets t;
    std::vector<std::string> calls;
    center.addObserver(t.a, [&](Ref*) {
        calls.push_back("a");
        center.removeAllObservers(t.a);
        // b is removed while it is still waiting for its turn, so the center has to check that an
        // observer is still registered just before calling it.
        center.removeAllObservers(t.b);
    }, "success");
    center.addObserver(t.b, [&](Ref*) { calls.push_back("b"); }, "success");
    center.postNotification("success");
    EXPECT_EQ(calls, std::vector<std::string>{"a"});
}

TEST(NotificationCenter, PayloadStaysAliveWhileItIsDelivered) {
    // The poster's popup may hold the only reference to the payload and be removed by a handler.
    NotificationCenter center;
    Targets t;
    // Created with new, so the pool has no part in it and this is the only reference.
    RefString* payload = new RefString;
    payload->init("3");
    std::vector<int> seen;
    center.addObserver(t.a, [&](Ref* p) {
        seen.push_back(static_cast<RefString*>(p)->intValue());
        // The center needs a reference of its own for the length of the post, otherwise b would
        // read a freed object. Once the post returns, the payload must not be used.
        payload->release();  // drops the poster's only reference
    }, "addball");
    center.addObserver(t.b, [&](Ref* p) { seen.push_back(static_cast<RefString*>(p)->intValue()); }, "addball");
    center.postNotification("addball", payload);
    EXPECT_EQ(seen, (std::vector<int>{3, 3}));
}

TEST(NotificationCenter, NestedPostsDeliverToTheirOwnSnapshot) {
    NotificationCenter center;
    Targets t;
    std::vector<std::string> calls;
    center.addObserver(t.a, [&](Ref*) {
        calls.push_back("a:outer");
        // The inner post runs to its end before this handler returns, so b acts while the outer
        // post still has c to call.
        center.postNotification("inner");
    }, "outer");
    center.addObserver(t.b, [&](Ref*) {
        calls.push_back("b:inner");
        center.removeAllObservers(t.c);
    }, "inner");
    center.addObserver(t.c, [&](Ref*) { calls.push_back("c:outer"); }, "outer");
    center.postNotification("outer");
    // The outer post started with a and c. b removed c during the inner post, so when the outer
    // one goes on, c is skipped.
    EXPECT_EQ(calls, (std::vector<std::string>{"a:outer", "b:inner"}));
}

}  // namespace
