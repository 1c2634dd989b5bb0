// The log's levels: read from the line, and only the echo to stderr is filtered by them.
#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A module prefix, as these cases draw it, is more than one upper-case letter at the start of the
// line, followed by a colon and a space. The near misses each break one part of that: a single
// letter, no space, mixed case, or a colon that comes later in the line. An empty line counts as
// debug.
TEST(Log, ALineWithAModulePrefixIsAWarningAndEveryOtherLineIsDebug) {
    const struct {
        const char* line;
        engine::LogLevel level;
    } cases[] = {
        {"IMAGE: cannot open 'x.png'", engine::LogLevel::Warning},
        {"STORE: cannot commit 'p': fsync failed (EIO)", engine::LogLevel::Warning},
        {"JNI: class 'X' not found", engine::LogLevel::Warning},
        {"WEBGL: cannot link the shader program", engine::LogLevel::Warning},
        {"AudioManager playSoundEffect() call", engine::LogLevel::Debug},
        {"kinetic", engine::LogLevel::Debug},
        {"current_stage 12", engine::LogLevel::Debug},
        {"menu tag check in callback : 12", engine::LogLevel::Debug},
        {"winSize.x = 288.000000, wisSize.y = 512.000000", engine::LogLevel::Debug},
        {"GameApp() call", engine::LogLevel::Debug},
        {"X: one letter is no module", engine::LogLevel::Debug},
        {"IMAGE:no space after it", engine::LogLevel::Debug},
        {"Image: not upper case", engine::LogLevel::Debug},
        {"", engine::LogLevel::Debug},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::levelOf(c.line), c.level) << c.line;
}

TEST(Log, AtWarningLevelStderrGetsOnlyWarningsAndTheSinkEveryLine) {
    std::vector<std::string> sunk;
    // The sink holds a reference to a local vector, so it has to be taken out again before the
    // test returns.
    engine::setLogSink([&sunk](const std::string& line) { sunk.push_back(line); });
    engine::setStderrLevel(engine::LogLevel::Warning);
    testing::internal::CaptureStderr();
    engine::log("AudioManager playMusic() call");
    engine::log("AUDIO: cannot play music '%s': %s", "a.mp3", "no device");
    const std::string warned = testing::internal::GetCapturedStderr();
    // The level outlives the test, so it goes back to Debug, which also lets the next line through
    // to stderr.
    engine::setStderrLevel(engine::LogLevel::Debug);
    testing::internal::CaptureStderr();
    engine::log("goal");
    const std::string everything = testing::internal::GetCapturedStderr();
    engine::setLogSink({});

    // The debug line is missing here, and the arguments are already filled in.
    EXPECT_EQ(warned, "AUDIO: cannot play music 'a.mp3': no device\n");
    EXPECT_EQ(everything, "goal\n");
    // The sink receives the formatted text without the newline that stderr gets, in logging order
    // and whatever the stderr level.
    EXPECT_EQ(sunk, (std::vector<std::string>{"AudioManager playMusic() call",
                                              "AUDIO: cannot play music 'a.mp3': no device", "goal"}));
}

}  // namespace
