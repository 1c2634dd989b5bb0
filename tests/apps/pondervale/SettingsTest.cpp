// The desktop's settings: the file (defaults, damage, values out of range, a round trip) and the
// F1 panel worked as a player would, by pointer and keys.
#include "apps/pondervale/Settings.h"
#include "apps/pondervale/SettingsOverlay.h"
#include "engine/director/Director.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>

namespace {

using desktop::Settings;
using Control = desktop::SettingsOverlay::Control;

TEST(SettingsFile, ReadsWhatItWroteAndFallsBackToDefaultsSafely) {
    testsupport::TempDir dir;
    testsupport::LogCapture log;
    const std::string path = dir.file("config/pondervale/settings.json");  // its folder is made
    EXPECT_EQ(desktop::loadSettings(path), Settings{});                     // no file yet: quietly the defaults
    EXPECT_EQ(log.count("SETTINGS: "), 0);

    Settings chosen;
    chosen.musicVolume = 0.25f;
    chosen.effectsVolume = 0.0f;
    chosen.fullscreen = true;
    chosen.pauseOnFocusLoss = false;
    chosen.windowWidth = 640;
    chosen.windowHeight = 900;
    chosen.maximised = true;
    ASSERT_TRUE(desktop::saveSettings(path, chosen));
    EXPECT_EQ(desktop::loadSettings(path), chosen);

    struct Case {
        const char* text;
        Settings expected;
    };
    Settings clamped;
    clamped.musicVolume = 1.0f;
    clamped.effectsVolume = 0.0f;
    const Case cases[] = {
        {"{ not json", Settings{}},
        {"[1, 2]", Settings{}},
        {R"({"music_volume": 7, "effects_volume": -3})", clamped},
        {R"({"fullscreen": "yes", "pause_on_focus_loss": 0, "music_volume": "loud"})", Settings{}},
        {R"({"window_width": 500})", Settings{}},  // half a size is no size
    };
    for (const Case& c : cases) {
        std::ofstream(path, std::ios::trunc) << c.text;
        EXPECT_EQ(desktop::loadSettings(path), c.expected) << c.text;
    }
    EXPECT_EQ(log.count("SETTINGS: "), 2);  // the two files that are not a JSON object
}

class SettingsPanel : public ::testing::Test {
protected:
    void SetUp() override { engine::Director::getInstance().reset(); }
    void TearDown() override { engine::Director::getInstance().reset(); }

    // A click: press and release at the same point.
    void click(engine::Vec2 p) {
        panel.touch(engine::TouchPhase::Began, p);
        panel.touch(engine::TouchPhase::Ended, p);
    }

    testsupport::LogCapture quiet;
    Settings settings;
    int changes = 0;
    desktop::SettingsOverlay panel{settings, [this] { ++changes; }};
};

TEST_F(SettingsPanel, F1OpensItAndHoldsTheGameEscapeClosesItWithoutReachingTheGame) {
    engine::Director& director = engine::Director::getInstance();
    EXPECT_FALSE(panel.keyPressed(SDLK_F2));
    EXPECT_TRUE(panel.keyPressed(SDLK_F1));
    EXPECT_TRUE(panel.isUp());
    EXPECT_TRUE(director.isPaused());
    EXPECT_TRUE(panel.backPressed());  // taken: the game never hears this back key
    EXPECT_FALSE(panel.isUp());
    EXPECT_FALSE(director.isPaused());
    EXPECT_FALSE(panel.backPressed());  // closed: the key is the game's again

    // Opened over a game its own pause popup holds, closing leaves it held.
    director.pause();
    panel.open();
    click(panel.centreOf(Control::Close));
    EXPECT_FALSE(panel.isUp());
    EXPECT_TRUE(director.isPaused());
    EXPECT_EQ(changes, 0);
}

TEST_F(SettingsPanel, SlidersFollowThePointerAndSwitchesFlipOnAClick) {
    panel.open();
    click(panel.sliderPoint(Control::Music, 0.3f));
    EXPECT_FLOAT_EQ(settings.musicVolume, 0.3f);
    // A drag along the effects slider, past its end: held at the end.
    panel.touch(engine::TouchPhase::Began, panel.sliderPoint(Control::Effects, 0.8f));
    EXPECT_FLOAT_EQ(settings.effectsVolume, 0.8f);
    engine::Vec2 beyond = panel.sliderPoint(Control::Effects, 0.0f);
    beyond.x -= 60;
    panel.touch(engine::TouchPhase::Moved, beyond);
    panel.touch(engine::TouchPhase::Ended, beyond);
    EXPECT_FLOAT_EQ(settings.effectsVolume, 0.0f);
    EXPECT_FLOAT_EQ(settings.musicVolume, 0.3f);

    click(panel.centreOf(Control::Fullscreen));
    click(panel.centreOf(Control::PauseOnFocusLoss));
    EXPECT_TRUE(settings.fullscreen);
    EXPECT_FALSE(settings.pauseOnFocusLoss);
    // Pressed on one switch and let go elsewhere: nothing flips.
    panel.touch(engine::TouchPhase::Began, panel.centreOf(Control::Fullscreen));
    panel.touch(engine::TouchPhase::Ended, {144, 140});
    EXPECT_TRUE(settings.fullscreen);
    // A click on nothing changes nothing and keeps the panel up.
    const int before = changes;
    click({144, 140});
    EXPECT_EQ(changes, before);
    EXPECT_TRUE(panel.isUp());
    EXPECT_GE(changes, 4);
}

}  // namespace
