// Host-method lookups and calls, through the engine's validation to the headless host table.
#include "engine/platform/HostMethods.h"

#include "backends/headless/RecordingHostMethods.h"
#include "engine/platform/Platform.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

using engine::callHostMethod;
using engine::findStaticHostMethod;

// gtest builds a new fixture for each test, so recorded calls and log lines don't carry over. The
// engine is given a pointer to the host member, so TearDown must take it out before the fixture is
// destroyed.
class HostMethodsTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Platform::installHostMethods(&host); }
    void TearDown() override { engine::Platform::installHostMethods(nullptr); }
    headless::RecordingHostMethods host;
    testsupport::LogCapture log;
};

TEST_F(HostMethodsTest, DotsAndSlashesNameTheSameClassAndCallsAreRecorded) {
    host.setAnswer("isGPGSupported", true);
    auto dotted = findStaticHostMethod("com.tq4.zenlark.AppActivity", "isGPGSupported", "()Z");
    auto slashed = findStaticHostMethod("com/tq4/zenlark/AppActivity", "submitStarToLeaderboard", "(I)V");
    ASSERT_TRUE(dotted && slashed);
    EXPECT_EQ(dotted->className, "com/tq4/zenlark/AppActivity");

    // A Z method gives back a bool, while a V method gives nullopt even when the call went
    // through. The recorded calls below are what prove that the void call arrived.
    EXPECT_EQ(callHostMethod(*dotted), std::optional<bool>(true));
    EXPECT_EQ(callHostMethod(*slashed, {42}), std::nullopt);
    // The host was told nothing about this class or method and still finds it: only names passed
    // to setMissing are refused.
    auto mixed = findStaticHostMethod("a.B", "f", "(IZ)Z");
    ASSERT_TRUE(mixed);
    EXPECT_EQ(callHostMethod(*mixed, {7, false}), std::optional<bool>(false));  // unanswered: false

    ASSERT_EQ(host.calls().size(), 3u);
    EXPECT_EQ(host.calls()[1].methodName, "submitStarToLeaderboard");
    EXPECT_EQ(host.calls()[1].arguments, (std::vector<engine::HostValue>{42}));
    // The arguments keep their types as well as their values, an integer 7 followed by a boolean.
    EXPECT_EQ(host.calls()[2].arguments, (std::vector<engine::HostValue>{7, false}));
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(HostMethodsTest, FailedLookupsLogOneLineAndReturnNothing) {
    host.setMissing("Exit");
    // Only the first case has a valid name and signature and fails because the host lacks the
    // method. The others fail on the form of the signature or of a name.
    struct Case {
        const char* className;
        const char* method;
        const char* signature;
        const char* logged;
    };
    const Case cases[] = {
        {"com/tq4/zenlark/AppActivity", "Exit", "()V", "HOST: no static method"},
        {"com/tq4/zenlark/AppActivity", "ShowAd", "(Ljava/lang/String;)V", "HOST: unsupported signature"},
        {"com/tq4/zenlark/AppActivity", "ShowAd", "()I", "HOST: unsupported signature"},
        {"com/tq4/zenlark/AppActivity", "ShowAd", "()", "HOST: unsupported signature"},
        {"com/tq4/zenlark/AppActivity", "ShowAd", "V", "HOST: unsupported signature"},
        {"com/tq4/zenlark/AppActivity", "ShowAd", "()VV", "HOST: unsupported signature"},
        {"com//AppActivity", "ShowAd", "()V", "HOST: bad class or method name"},
        {"", "ShowAd", "()V", "HOST: bad class or method name"},
        {"com/tq4/zenlark/AppActivity", "", "()V", "HOST: bad class or method name"},
        {"com/tq4/zenlark/AppActivity", "Show Ad", "()V", "HOST: bad class or method name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.method) + c.signature);
        // Each case must start from an empty log, or the count of one line would include those of
        // earlier cases.
        log.lines.clear();
        EXPECT_FALSE(findStaticHostMethod(c.className, c.method, c.signature));
        // ASSERT stops here on an empty log, so that log.lines[0] in the next message is never
        // read out of range.
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.count(c.logged), 1) << log.lines[0];
    }
    // With no host a well-formed lookup fails too, with a log line of its own. TearDown installs
    // null again afterwards.
    engine::Platform::installHostMethods(nullptr);
    log.lines.clear();
    EXPECT_FALSE(findStaticHostMethod("com/tq4/zenlark/AppActivity", "ShowAd", "()V"));
    EXPECT_EQ(log.count("HOST: no host installed"), 1);
    EXPECT_TRUE(host.calls().empty());
}

TEST_F(HostMethodsTest, ArgumentsThatDoNotMatchTheSignatureAreRefused) {
    auto method = findStaticHostMethod("com/tq4/zenlark/AppActivity", "submitStageToLeaderboard", "(I)V");
    ASSERT_TRUE(method);
    // The three refused calls have too few arguments, a boolean for an integer, and too many. As
    // nullopt is also the result of a successful void call, the log count and the empty call list
    // below are needed to show the refusal.
    EXPECT_EQ(callHostMethod(*method), std::nullopt);
    EXPECT_EQ(callHostMethod(*method, {true}), std::nullopt);
    EXPECT_EQ(callHostMethod(*method, {1, 2}), std::nullopt);
    EXPECT_EQ(log.count("HOST: refused call"), 3);
    EXPECT_TRUE(host.calls().empty());
}

}  // namespace
