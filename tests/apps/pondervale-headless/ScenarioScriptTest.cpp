/*
 * Checks the scenario parser on its own, with no app or engine running: text and a window size go
 * in, and either a list of commands or one error with its line number comes out. One test reads a
 * script holding every command, one takes touch points at the outer limit, and one goes through
 * bad scripts and expects an error and no commands.
 */
#include "apps/pondervale-headless/ScenarioScript.h"

#include <gtest/gtest.h>

namespace {

using headless::parseScenario;
using Kind = headless::ScenarioCommand::Kind;

// The window size sets how far out a touch point may lie: 2880 across and 5120 up or down.
constexpr engine::Size kWindow{288, 512};

TEST(ScenarioScript, ParsesEveryCommand) {
    auto script = parseScenario(
        "# seed the store before the start\n"
        "store set ball 10\n"
        "store set sound true   # a comment after a command\n"
        "host answer isGPGSupported true\n"
        "host missing Exit\n"
        "\n"
        "launch\n"
        "wait 1.5\n"
        "frames 3\n"
        "tap 144 256.5\n"
        "down -1 0\n"
        "move 10 20\n"
        "up 10 20\n"
        "back\n"
        "background\n"
        "foreground\n"
        "java CallApp 5\n"
        "java CallEmpty\n"
        "dump",
        kWindow);
    ASSERT_FALSE(script.error) << script.error->message;
    const auto& c = script.commands;
    // The text has 19 lines; the comment line and the blank one give no command, which leaves 17.
    // Stopping on a wrong count also guards the indexing below.
    ASSERT_EQ(c.size(), 17u);
    EXPECT_EQ(c[0].kind, Kind::StoreSet);
    EXPECT_EQ(c[0].line, 2);
    EXPECT_EQ(c[0].name, "ball");
    EXPECT_EQ(c[0].value, (engine::StoreValue{engine::StoreValue::Kind::Integer, 10}));
    // A boolean is held as a number, 1 for true.
    EXPECT_EQ(c[1].value, (engine::StoreValue{engine::StoreValue::Kind::Boolean, 1}));
    EXPECT_EQ(c[2].kind, Kind::HostAnswer);
    EXPECT_TRUE(c[2].answer);
    EXPECT_EQ(c[3].kind, Kind::HostMissing);
    EXPECT_EQ(c[3].name, "Exit");
    EXPECT_EQ(c[4].kind, Kind::Launch);
    EXPECT_EQ(c[4].line, 7);
    // Seconds become frames at 60 a second: 1.5 gives 90.
    EXPECT_EQ(c[5].frames, 90);
    EXPECT_EQ(c[6].frames, 3);
    EXPECT_EQ(c[7].kind, Kind::Tap);
    EXPECT_EQ(c[7].y, 256.5f);
    EXPECT_EQ(c[8].x, -1.0f);
    EXPECT_EQ(c[14].name, "CallApp");
    EXPECT_EQ(c[14].arguments, std::vector<std::int32_t>{5});
    EXPECT_TRUE(c[15].arguments.empty());
    EXPECT_EQ(c[16].kind, Kind::Dump);
}

// The limit itself is allowed: ten times 288 is 2880 and ten times 512 is 5120, on either side of
// zero. The table below has 2880.5 and -5121 refused.
TEST(ScenarioScript, TouchPointsUpToTenWindowsOutAreTaken) {
    auto script = parseScenario("launch\ndown -2880 5120\nmove 2880 -5120\nup 0.5 0.5", kWindow);
    ASSERT_FALSE(script.error) << script.error->message;
    EXPECT_EQ(script.commands.size(), 4u);
}

TEST(ScenarioScript, TheFirstBadLineIsNamedAndNothingRuns) {
    struct Case {
        const char* script;
        int line;
        const char* message;
    };
    const Case cases[] = {
        {"launch\njump 1 2", 2, "unknown command 'jump'"},
        {"launch\n\n# x\ntap 1", 4, "malformed 'tap'"},
        {"launch\ntap 1 2 3", 2, "malformed 'tap'"},
        {"launch\ntap x 2", 2, "malformed 'tap'"},
        {"launch\ntap nan 2", 2, "malformed 'tap'"},
        {"launch\nwait -1", 2, "malformed 'wait'"},
        {"launch\nwait 1e9", 2, "malformed 'wait'"},
        {"launch\nframes 2.5", 2, "malformed 'frames'"},
        {"launch\ndump now", 2, "malformed 'dump'"},
        {"store set ball", 1, "malformed 'store'"},
        {"store get ball 1", 1, "malformed 'store'"},
        {"store set ball 4294967296", 1, "malformed 'store'"},
        {"store set sound yes", 1, "malformed 'store'"},
        {"host answer ShowAd 1", 1, "malformed 'host'"},
        {"launch\njava", 2, "malformed 'java'"},
        {"launch\njava CallApp five", 2, "malformed 'java'"},
        {"tap 1 2\nlaunch", 1, "'tap' before 'launch'"},
        {"launch\nlaunch", 2, "'launch' comes only once"},
        // A finger off the screen is fine up to ten windows out; beyond is a typo.
        {"launch\ndown 144 40\nmove 2880.5 40", 3, "touch point (2880.5, 40) lies outside"},
        {"launch\ntap 144 -5121", 2, "touch point (144, -5121) lies outside ±10 × the 288 × 512 window"},
        {"launch\nup 1e9 40", 2, "lies outside"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        auto script = parseScenario(c.script, kWindow);
        // Must stop the test when there is no error, as the next lines read through it.
        ASSERT_TRUE(script.error);
        EXPECT_EQ(script.error->line, c.line);
        EXPECT_NE(script.error->message.find(c.message), std::string::npos) << script.error->message;
        EXPECT_TRUE(script.commands.empty());
    }
}

}  // namespace
