// The desktop's settings: the file (defaults, damage, values out of range, a round trip) and the
// F1 panel worked as a player would, by pointer and keys.
#include "apps/pondervale/Settings.h"
#include "apps/pondervale/SettingsOverlay.h"
#include "engine/director/Director.h"
#include "game/replay/ShotSharing.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SpecialFiles.h"
#include "tests/support/TempDir.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <sys/resource.h>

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

std::string contentsOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(SettingsFile, OneThatCannotBeReadIsSaidAndNeverReplaced) {
    for (const testsupport::SpecialFile& kind : testsupport::specialFiles()) {
        SCOPED_TRACE(kind.name);
        testsupport::TempDir dir;
        const std::string path = dir.file("settings.json");
        ASSERT_TRUE(kind.make(path));
        const auto before = std::filesystem::symlink_status(path);
        testsupport::LogCapture log;
        EXPECT_EQ(desktop::loadSettings(path), Settings{});
        EXPECT_EQ(log.count("SETTINGS: cannot read '" + path + "'"), 1);
        Settings changed;
        changed.musicVolume = 0.5f;
        EXPECT_FALSE(desktop::saveSettings(path, changed));
        EXPECT_EQ(log.count("SETTINGS: not saved: '" + path + "' cannot be read"), 1);
        const auto after = std::filesystem::symlink_status(path);
        EXPECT_EQ(after.type(), before.type());
        if (after.type() == std::filesystem::file_type::regular) {
            EXPECT_EQ(std::filesystem::file_size(path), 1u << 30);
        }
        EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    }
}

// A full disk: the file size limit stands in for it (no mount needed), failing the write
// part-way as ENOSPC does.
TEST(SettingsFile, AFullDiskKeepsTheLastGoodFileAndSaysSo) {
    testsupport::TempDir dir;
    const std::string path = dir.file("settings.json");
    Settings first;
    first.windowWidth = 640;
    first.windowHeight = 900;
    ASSERT_TRUE(desktop::saveSettings(path, first));
    const std::string good = contentsOf(path);

    testsupport::LogCapture log;
    Settings second = first;
    second.musicVolume = 0.25f;
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    small.rlim_cur = 16;  // room for a few bytes of the new file, not all of it
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool saved = desktop::saveSettings(path, second);
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(saved);
    EXPECT_EQ(contentsOf(path), good);
    EXPECT_EQ(desktop::loadSettings(path), first);
    EXPECT_EQ(log.count("SETTINGS: cannot save '" + path + "': writing failed (File too large); the old file is kept"),
              1);
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    EXPECT_TRUE(desktop::saveSettings(path, second));  // room again: saved
    EXPECT_EQ(desktop::loadSettings(path), second);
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

TEST_F(SettingsPanel, AboutTurnsTheCardOverAndTheBackKeyTurnsItBackBeforeClosing) {
    panel.open();
    click(panel.centreOf(Control::About));
    ASSERT_TRUE(panel.showsAbout());
    // The About card lies over the sliders and switches: clicks where they were change nothing.
    click(panel.sliderPoint(Control::Music, 0.2f));
    click(panel.centreOf(Control::Fullscreen));
    click(panel.centreOf(Control::About));
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(settings, Settings{});
    EXPECT_TRUE(panel.showsAbout());

    EXPECT_TRUE(panel.backPressed());
    EXPECT_FALSE(panel.showsAbout());
    EXPECT_TRUE(panel.isUp());
    click(panel.centreOf(Control::About));
    click(panel.centreOf(Control::Close));  // the card's own close button goes back too
    EXPECT_FALSE(panel.showsAbout());
    EXPECT_TRUE(panel.isUp());

    // F1 closes it from the About card, and it opens again on the settings.
    click(panel.centreOf(Control::About));
    EXPECT_TRUE(panel.keyPressed(SDLK_F1));
    EXPECT_FALSE(panel.isUp());
    EXPECT_FALSE(engine::Director::getInstance().isPaused());
    panel.open();
    EXPECT_FALSE(panel.showsAbout());
}

TEST_F(SettingsPanel, TheCopyLinePutsTheLastShotsCodeOnTheClipboardOrSaysWhyNot) {
    const std::string code = "1CuofAAlDHAAAQxwAAEPezM0AAgAFQg";
    panel.open();
    // No video yet: SDL has no clipboard to give.
    replay::noteShot(code);
    click(panel.centreOf(Control::CopyShot));
    EXPECT_EQ(panel.copyNote(), "The clipboard cannot be reached");

    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    ASSERT_EQ(SDL_SetClipboardText("what was there"), 0);
    replay::noteShot("");
    click(panel.centreOf(Control::CopyShot));
    EXPECT_EQ(panel.copyNote(), "No shot kept or watched yet");
    char* held = SDL_GetClipboardText();
    EXPECT_STREQ(held, "what was there");
    SDL_free(held);

    replay::noteShot(code);
    click(panel.centreOf(Control::CopyShot));
    EXPECT_EQ(panel.copyNote(), "Copied " + code);
    held = SDL_GetClipboardText();
    EXPECT_STREQ(held, code.c_str());
    SDL_free(held);
    EXPECT_TRUE(panel.isUp());
    EXPECT_EQ(changes, 0);
    // Opened again, the line offers to copy afresh.
    panel.close();
    panel.open();
    EXPECT_EQ(panel.copyNote(), "");

    replay::noteShot("");
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
