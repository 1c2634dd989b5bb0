#include "engine/platform/Platform.h"

#include "backends/headless/RecordingAudioPlayer.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The audio manager keeps the engine's player for the whole process, while backends come and go
// (the solver makes a headless backend per stage): the kept player must follow the installed one.
TEST(Platform, TheKeptAudioPlayerReachesWhicheverBackendIsInstalledNow) {
    testsupport::LogCapture log;
    engine::AudioPlayer& kept = engine::Platform::audioPlayer();
    auto first = std::make_unique<headless::RecordingAudioPlayer>();
    engine::Platform::installAudioPlayer(first.get());
    kept.playEffect("sound/ball.wav", false, 1, 0, 1);
    EXPECT_EQ(first->takeRequests().size(), 1u);

    engine::Platform::installAudioPlayer(nullptr);
    first.reset();  // gone: requests must not reach it
    kept.playMusic("sound/background_game.mp3", true);
    EXPECT_EQ(log.count("AUDIO: no audio player installed"), 1);

    headless::RecordingAudioPlayer second;
    engine::Platform::installAudioPlayer(&second);
    kept.stopMusic(true);
    EXPECT_EQ(second.takeRequests().size(), 1u);
    EXPECT_EQ(&engine::Platform::audioPlayer(), &kept);
    engine::Platform::installAudioPlayer(nullptr);
}

}  // namespace
