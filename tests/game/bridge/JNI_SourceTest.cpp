// JNI_Source on the headless host: each call's guard, method, signature and argument.
#include "game/bridge/JNI_Source.h"

#include "backends/headless/RecordingHostMethods.h"
#include "engine/base/Log.h"
#include "engine/platform/Platform.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using engine::HostValue;

// One call as it should arrive at the host. Signatures are in JNI form: (I)V takes one int and
// returns nothing, ()Z takes nothing and returns a boolean.
struct Expected {
    std::string methodName;
    std::string signature;
    std::vector<HostValue> arguments;
};

// A wrapper paired with the call it should make. Several tests loop over the same table, so one
// new row covers a new wrapper in each of them.
struct SourceCase {
    const char* name;
    std::function<void()> call;
    bool guarded;  // asks isGPGSupported first and stops when it says no
    Expected method;
};

// The four leaderboard calls are guarded; Exit, ShowAd and ShowApp go straight to the activity.
// SubmitStar(42) should give a guard call, then submitStarToLeaderboard with the argument 42.
std::vector<SourceCase> sourceCases() {
    return {
        {"SubmitStar", [] { JNI_Source::SubmitStar(42); }, true, {"submitStarToLeaderboard", "(I)V", {42}}},
        {"SubmitStage", [] { JNI_Source::SubmitStage(37); }, true, {"submitStageToLeaderboard", "(I)V", {37}}},
        {"ShowStarLeaderboards", [] { JNI_Source::ShowStarLeaderboards(); }, true, {"openstarLeaderboardUI", "()V", {}}},
        {"ShowStageLeaderboards", [] { JNI_Source::ShowStageLeaderboards(); }, true, {"openstageLeaderboardUI", "()V", {}}},
        {"Exit", [] { JNI_Source::Exit(); }, false, {"Exit", "()V", {}}},
        {"ShowAd", [] { JNI_Source::ShowAd(); }, false, {"ShowAd", "()V", {}}},
        {"ShowApp", [] { JNI_Source::ShowApp(); }, false, {"ShowApp", "()V", {}}},
    };
}

class JNI_SourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Platform::installHostMethods(&host);
        engine::setLogSink([this](const std::string& line) { log.push_back(line); });
    }
    // The platform is given a pointer to host and the sink writes to log, both members of this
    // fixture, so they are detached before it is destroyed.
    void TearDown() override {
        engine::Platform::installHostMethods(nullptr);
        engine::setLogSink({});
    }

    void expectCall(const headless::HostCall& call, const Expected& expected) {
        EXPECT_EQ(call.className, "com/tq4/zenlark/AppActivity");
        EXPECT_EQ(call.methodName, expected.methodName);
        EXPECT_EQ(call.signature, expected.signature);
        EXPECT_EQ(call.arguments, expected.arguments);
    }

    headless::RecordingHostMethods host;
    std::vector<std::string> log;
};

TEST_F(JNI_SourceTest, ActivityClassNameIsTheSlashSpelling) {
    // JNI looks classes up with slashes, not dots. The text is compared, not the pointer.
    EXPECT_STREQ(AppActivityClassName, "com/tq4/zenlark/AppActivity");
}

TEST_F(JNI_SourceTest, IsGPGAvailableReturnsTheActivitysAnswer) {
    for (bool answer : {true, false}) {
        host.setAnswer("isGPGSupported", answer);
        EXPECT_EQ(JNI_Source::IsGPGAvailable(), answer);
        // takeCalls also empties the record, so the second pass counts one call and not two.
        std::vector<headless::HostCall> calls = host.takeCalls();
        ASSERT_EQ(calls.size(), 1u);
        expectCall(calls[0], {"isGPGSupported", "()Z", {}});
    }
}

TEST_F(JNI_SourceTest, EachCallReachesItsMethodWhenTheServiceIsAvailable) {
    host.setAnswer("isGPGSupported", true);
    for (const SourceCase& c : sourceCases()) {
        SCOPED_TRACE(c.name);
        c.call();
        std::vector<headless::HostCall> calls = host.takeCalls();
        ASSERT_EQ(calls.size(), c.guarded ? 2u : 1u);
        if (c.guarded) {
            expectCall(calls[0], {"isGPGSupported", "()Z", {}});
        }
        // The last call is the method in either case: the second of two when guarded, the sole one
        // when not.
        expectCall(calls.back(), c.method);
    }
}

TEST_F(JNI_SourceTest, GuardedCallsStopWhenTheServiceIsUnavailable) {
    host.setAnswer("isGPGSupported", false);
    for (const SourceCase& c : sourceCases()) {
        SCOPED_TRACE(c.name);
        c.call();
        std::vector<headless::HostCall> calls = host.takeCalls();
        // One call either way, for different reasons: a guarded wrapper stops after asking, an
        // unguarded one doesn't ask.
        ASSERT_EQ(calls.size(), 1u);
        expectCall(calls[0], c.guarded ? Expected{"isGPGSupported", "()Z", {}} : c.method);
    }
}

TEST_F(JNI_SourceTest, AMissingGuardCountsAsUnavailable) {
    host.setMissing("isGPGSupported");
    EXPECT_FALSE(JNI_Source::IsGPGAvailable());
    JNI_Source::SubmitStar(3);
    JNI_Source::ShowStageLeaderboards();
    // Calls to a missing method aren't recorded, so even the guard leaves no trace.
    EXPECT_TRUE(host.takeCalls().empty());
}

TEST_F(JNI_SourceTest, AMissingMethodIsSkippedWithALogLine) {
    host.setAnswer("isGPGSupported", true);
    for (const SourceCase& c : sourceCases()) {
        SCOPED_TRACE(c.name);
        // Missing methods add up over the loop, which does no harm as each row names its own
        // method and the guard stays present.
        host.setMissing(c.method.methodName);
        // Cleared so that the last line belongs to this case; it must name the method that was not
        // found.
        log.clear();
        c.call();
        std::vector<headless::HostCall> calls = host.takeCalls();
        EXPECT_EQ(calls.size(), c.guarded ? 1u : 0u);  // only the guard got through
        ASSERT_FALSE(log.empty());
        EXPECT_NE(log.back().find(c.method.methodName), std::string::npos) << log.back();
    }
}

TEST_F(JNI_SourceTest, NoHostInstalledCallsNothingAndSaysNo) {
    engine::Platform::installHostMethods(nullptr);
    EXPECT_FALSE(JNI_Source::IsGPGAvailable());
    for (const SourceCase& c : sourceCases()) {
        // The wrappers' results aren't checked here: each call has to come back without a host,
        // and the detached recorder must stay empty.
        c.call();
    }
    EXPECT_TRUE(host.calls().empty());
}

}  // namespace
