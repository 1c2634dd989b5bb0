/*
 * Checks which requests the audio manager passes to the installed player and what it writes to the
 * key-value store. The fixture installs a recording player, points the store at a new folder and
 * clears the singleton pointer, so each test's first getAudioInstance call builds a manager that
 * reads the saved switch. A test that wants sound on must therefore call saveSound before that
 * call. Results are read from the player's request list and from onDisk, which sees only committed
 * values.
 */
#include "game/audio/AudioManager.h"

#include "backends/headless/RecordingAudioPlayer.h"
#include "engine/platform/Platform.h"
#include "engine/services/KeyValueStore.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using headless::AudioRequest;
using Kind = headless::AudioRequest::Kind;

// Each test meets the audio manager as a new process would: a store on disk, no instance yet.
class AudioManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Platform::installAudioPlayer(&player);
        player.reset();
        store().setFilePath(storePath());
        // The instance is never freed by design; earlier ones stay reachable here.
        if (AudioManager::myAudio != nullptr) retired().push_back(AudioManager::myAudio);
        // With a null pointer the next getAudioInstance builds a new manager, which takes its
        // switch from this test's store.
        AudioManager::myAudio = nullptr;
    }
    void TearDown() override { engine::Platform::installAudioPlayer(nullptr); }

    static engine::KeyValueStore& store() { return engine::KeyValueStore::getInstance(); }
    std::string storePath() const { return dir.file("progress.store"); }
    // What the next start of the game would find on disk.
    engine::KeyValueStore onDisk() const {
        // A separate store, not the singleton, so values that are set but not yet flushed do not
        // show up.
        engine::KeyValueStore fresh;
        fresh.setFilePath(storePath());
        return fresh;
    }
    void saveSound(bool on) {
        store().setBool("sound", on);
        // The flush puts the switch on disk. A failed ASSERT leaves only this helper; the calling
        // test runs on.
        ASSERT_TRUE(store().flush());
    }
    static std::vector<AudioManager*>& retired() {
        static std::vector<AudioManager*> instances;
        return instances;
    }

    testsupport::TempDir dir;
    // Static, so it outlives each test and a retired manager that still holds its address never
    // points at a destroyed player.
    static inline headless::RecordingAudioPlayer player;
};

TEST_F(AudioManagerTest, FirstUseOnAFreshStoreSavesTheSwitchOffAndStaysSilent) {
    testsupport::LogCapture log;
    AudioManager* audio = AudioManager::getAudioInstance();
    EXPECT_EQ(AudioManager::getAudioInstance(), audio);
    EXPECT_EQ(AudioManager::myAudio, audio);
    EXPECT_FALSE(audio->sound_on);
    // With no saved switch the constructor calls setisSoundOn itself, hence two lines. The second
    // getAudioInstance adds none.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"AudioManager() call", "AudioManager setisSoundOn() call"}));

    const engine::StoreEntries saved = onDisk().entries();
    // The raw entries tell a stored "off" from a key that was never written.
    ASSERT_EQ(saved.count("sound"), 1u);
    EXPECT_EQ(saved.at("sound"), (engine::StoreValue{engine::StoreValue::Kind::Boolean, 0}));

    audio->playMusic("sound/bgm_main.mp3");
    audio->playSoundEffect("sound/button.wav");
    EXPECT_TRUE(player.requests().empty());
    // Calls are logged even with the switch off; only the request to the player is held back.
    EXPECT_EQ(log.count("AudioManager playMusic() call"), 1);
    EXPECT_EQ(log.count("AudioManager playSoundEffect() call"), 1);
}

TEST_F(AudioManagerTest, WithTheSwitchOnRequestsReachThePlayerWithTheFixedSettings) {
    saveSound(true);
    AudioManager* audio = AudioManager::getAudioInstance();
    ASSERT_TRUE(audio->sound_on);
    audio->playSoundEffect("sound/bounce.wav");
    audio->playMusic("sound/bgm_game.mp3");
    audio->setBackgroundMusicVolume(0.5f);
    audio->stopAllEffects();

    const auto& r = player.requests();
    // Exactly four, in call order: building the manager with the switch on sends nothing by
    // itself.
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r[0].kind, Kind::PlayEffect);
    EXPECT_EQ(r[0].path, "sound/bounce.wav");
    EXPECT_FALSE(r[0].loop);
    EXPECT_EQ(r[0].pitch, 1.0f);
    EXPECT_EQ(r[0].pan, 0.0f);
    EXPECT_EQ(r[0].gain, 1.0f);
    EXPECT_EQ(r[1].kind, Kind::PlayMusic);
    EXPECT_EQ(r[1].path, "sound/bgm_game.mp3");
    EXPECT_TRUE(r[1].loop);
    EXPECT_EQ(r[2].kind, Kind::SetMusicVolume);
    EXPECT_EQ(r[2].volume, 0.5f);
    EXPECT_EQ(r[3].kind, Kind::StopAllEffects);
}

TEST_F(AudioManagerTest, TheSwitchStartsAndStopsNothingButStopMusicAlwaysStops) {
    saveSound(true);
    AudioManager* audio = AudioManager::getAudioInstance();
    audio->playMusic("sound/bgm_main.mp3");

    audio->setisSoundOn(false);
    audio->playMusic("sound/bgm_game.mp3");  // ignored: the menu music plays on
    EXPECT_TRUE(player.isMusicPlaying());
    EXPECT_EQ(player.musicPath(), "sound/bgm_main.mp3");

    // The switch is off here. If stopping depended on it, music started earlier could not be
    // silenced.
    audio->stopMusic();
    EXPECT_FALSE(player.isMusicPlaying());
    ASSERT_EQ(player.requests().back().kind, Kind::StopMusic);
    EXPECT_TRUE(player.requests().back().keepLoaded);

    // Clears the record, so the empty check below covers only the turning on, which must not
    // restart the music.
    player.reset();
    audio->setisSoundOn(true);
    EXPECT_TRUE(player.requests().empty());
    EXPECT_FALSE(player.isMusicPlaying());
    EXPECT_TRUE(onDisk().getBool("sound"));
}

TEST_F(AudioManagerTest, SettingTheSwitchCommitsEveryTimeEvenWhenUnchanged) {
    saveSound(true);
    AudioManager* audio = AudioManager::getAudioInstance();
    store().setInteger("ball", 7);  // not committed by itself
    ASSERT_EQ(onDisk().getInteger("ball"), 0);
    testsupport::LogCapture log;
    audio->setisSoundOn(true);
    EXPECT_EQ(log.count("AudioManager setisSoundOn() call"), 1);
    // The 7 was set by other code, so finding it on disk shows that the switch flushes the whole
    // store and not just its own key.
    EXPECT_EQ(onDisk().getInteger("ball"), 7);
    EXPECT_TRUE(onDisk().getBool("sound"));
}

}  // namespace
