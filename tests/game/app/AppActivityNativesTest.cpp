// The activity's entry points: the reward and the "addballcheck" code each one delivers, and
// when it delivers them (at once on the engine's thread, with the next frame from any other).
#include "game/app/AppActivityNatives.h"

#include "engine/director/Director.h"
#include "engine/resources/AssetFiles.h"
#include "engine/platform/Platform.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/NotificationCenter.h"
#include "engine/services/RefString.h"
#include "game/app/GameApp.h"
#include "game/popups/Pop_add_ball_check.h"
#include "game/progress/Channels.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <initializer_list>
#include <string>
#include <thread>
#include <vector>

namespace {

// The null arguments stand in for the JNI environment and class, so the tests need no Java VM. An
// entry point that began to use either would fail here.
void callFunction() { Java_com_tq4_zenlark_AppActivity_CallFunction(nullptr, nullptr); }
void callApp(int amount) { Java_com_tq4_zenlark_AppActivity_CallApp(nullptr, nullptr, amount); }
void callEmpty() { Java_com_tq4_zenlark_AppActivity_CallEmpty(nullptr, nullptr); }

// Differs from every amount the tests pass or expect to be set, so a reward that was left alone
// can be told from one that was written.
constexpr int kEarlierReward = 9;

struct Observer : engine::Ref {};

// The reward, the notification center and the director outlive a test, so SetUp gives the reward a
// known value and TearDown undoes the rest. Each post is recorded as one string, for example "2
// reward 3" for callApp(3).
class EntryPointsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Pop_add_ball_check::reward = kEarlierReward;
        // What the scene's handler sees: the code, and the reward as it is during the post.
        engine::NotificationCenter::getInstance().addObserver(
            &observer,
            [this](engine::Ref* payload) {
                // The reward is read inside the post, so an entry point that posted first and set
                // the reward afterwards would record the old value. The cast is unchecked: a
                // payload on this channel has to be a RefString.
                posts.push_back(static_cast<engine::RefString*>(payload)->getString() + " reward " +
                                std::to_string(Pop_add_ball_check::reward));
            },
            Channel::addballcheck);
    }
    void TearDown() override {
        // The registered lambda captures this fixture, so it must be gone before the fixture is
        // destroyed.
        engine::NotificationCenter::getInstance().removeAllObservers(&observer);
        engine::Director::getInstance().reset();
    }

    Observer observer;
    std::vector<std::string> posts;
};

TEST_F(EntryPointsTest, EachEntryPointSetsTheRewardThenPostsItsCode) {
    struct Case {
        const char* name;
        std::function<void()> call;
        std::string post;
    };
    const std::vector<Case> cases = {
        {"CallFunction", callFunction, "1 reward 5"},
        {"CallApp(3)", [] { callApp(3); }, "2 reward 3"},
        {"CallApp(0)", [] { callApp(0); }, "2 reward 0"},
        // The amount is passed on as given; crediting it safely is the scenes' part.
        {"CallApp(-4)", [] { callApp(-4); }, "2 reward -4"},
        {"CallApp(INT_MAX)", [] { callApp(INT_MAX); }, "2 reward " + std::to_string(INT_MAX)},
        {"CallEmpty", callEmpty, "3 reward " + std::to_string(kEarlierReward)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, the CallEmpty row would see INT_MAX left by the row before it instead of
        // 9.
        Pop_add_ball_check::reward = kEarlierReward;
        posts.clear();
        c.call();
        // Comparing the whole list also catches a missing or a second post.
        EXPECT_EQ(posts, std::vector<std::string>{c.post});
    }
}

TEST_F(EntryPointsTest, WithNoObserverOnlyTheRewardChanges) {
    engine::NotificationCenter::getInstance().removeAllObservers(&observer);
    // Listens on the other channels, so a post sent to a wrong one is counted.
    Observer other;
    int otherPosts = 0;
    for (const char* channel : std::initializer_list<const char*>{Channel::addball, Channel::addball_normal, Channel::success,
                                                                  Channel::fail, Channel::notification, Channel::send_ball}) {
        engine::NotificationCenter::getInstance().addObserver(&other, [&](engine::Ref*) { ++otherPosts; }, channel);
    }
    engine::KeyValueStore& store = engine::KeyValueStore::getInstance();
    const engine::StoreEntries before = store.entries();

    callFunction();
    EXPECT_EQ(Pop_add_ball_check::reward, 5);
    callApp(2);
    EXPECT_EQ(Pop_add_ball_check::reward, 2);
    // CallEmpty sets no reward, so the 2 from the call before stays.
    callEmpty();
    EXPECT_EQ(Pop_add_ball_check::reward, 2);

    EXPECT_EQ(otherPosts, 0);
    EXPECT_EQ(store.entries(), before);
    EXPECT_TRUE(posts.empty());
    // The lambda refers to locals of this test, so it has to be removed before they go out of
    // scope.
    engine::NotificationCenter::getInstance().removeAllObservers(&other);
}

TEST_F(EntryPointsTest, ACallFromAnotherThreadWaitsForTheNextFrame) {
    engine::Director& director = engine::Director::getInstance();
    director.mainLoop(1.0f / 60.0f);  // this thread runs the frames
    std::thread activityThread([] {
        callApp(7);
        callEmpty();
    });
    // After the join both calls have returned, so an empty list means they are waiting, not late,
    // and reading the reward here cannot race with the thread.
    activityThread.join();
    EXPECT_TRUE(posts.empty());
    EXPECT_EQ(Pop_add_ball_check::reward, kEarlierReward);

    director.mainLoop(1.0f / 60.0f);
    // One frame delivers both calls in the order they were made. The reward changes on delivery
    // too: 7 is set by the first and still there for the second.
    EXPECT_EQ(posts, (std::vector<std::string>{"2 reward 7", "3 reward 7"}));

    posts.clear();
    director.mainLoop(1.0f / 60.0f);
    EXPECT_TRUE(posts.empty()) << "delivered once only";
}

TEST_F(EntryPointsTest, ACallOnTheEngineThreadPostsAtOnce) {
    engine::Director::getInstance().mainLoop(1.0f / 60.0f);
    callFunction();
    EXPECT_EQ(posts, std::vector<std::string>{"1 reward 5"});
}

TEST_F(EntryPointsTest, TheLaunchedGameRegistersTheActivitysEntryPoints) {
    engine::setAssetRoot(PV_ASSETS_DIR);
    GameApp app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    struct Case {
        const char* name;
        std::vector<std::int32_t> arguments;
        std::string post;
    };
    // The order of the rows matters, as the reward is not reset between them: CallEmpty expects
    // the 4 that CallApp left.
    for (const Case& c : {Case{"CallFunction", {}, "1 reward 5"}, Case{"CallApp", {4}, "2 reward 4"},
                          Case{"CallEmpty", {}, "3 reward 4"}}) {
        SCOPED_TRACE(c.name);
        const engine::Platform::HostEntryPoint* entryPoint = engine::Platform::hostEntryPoint(c.name);
        ASSERT_NE(entryPoint, nullptr);
        // The registered count must match what the row passes: 0, 1 and 0.
        EXPECT_EQ(entryPoint->argumentCount, static_cast<int>(c.arguments.size()));
        posts.clear();
        entryPoint->call(c.arguments);
        EXPECT_EQ(posts, std::vector<std::string>{c.post});
    }
}

}  // namespace
