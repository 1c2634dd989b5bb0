// The desktop's stand-ins for the phone's Java side, driven the way the game drives them: through
// JNI_Source and the engine's host-method lookup, with the offer answered on "addballcheck".
#include "apps/pondervale/DesktopHost.h"
#include "apps/pondervale/DesktopOverlay.h"
#include "apps/pondervale/LocalLeaderboards.h"
#include "backends/headless/FixedLocalClock.h"
#include "backends/sdl/SdlRenderer.h"
#include "backends/sdl/SurfacePng.h"
#include "engine/director/Director.h"
#include "engine/platform/Platform.h"
#include "engine/resources/AssetFiles.h"
#include "engine/services/NotificationCenter.h"
#include "engine/services/RefString.h"
#include "game/app/AppActivityNatives.h"
#include "game/bridge/JNI_Source.h"
#include "game/popups/Pop_add_ball_check.h"
#include "game/progress/Channels.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using desktop::DesktopOverlay;

// Records the codes posted on "addballcheck".
class OfferAnswers : public engine::Ref {
public:
    std::vector<int> codes;
    // The observer is keyed by this object's address. Payloads on this channel are cast to
    // RefString unchecked, so whatever is posted on it has to be one.
    OfferAnswers() {
        engine::NotificationCenter::getInstance().addObserver(
            this, [this](engine::Ref* payload) { codes.push_back(static_cast<engine::RefString*>(payload)->intValue()); },
            Channel::addballcheck);
    }
    // The lambda holds a raw pointer to this object. If it stayed registered, a post from a later
    // test would push into a destroyed vector.
    ~OfferAnswers() override { engine::NotificationCenter::getInstance().removeAllObservers(this); }
};

class DesktopHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::getInstance().reset();
        registerAppActivityEntryPoints();  // as the game does at launch
        engine::Platform::installHostMethods(&host);
        engine::Platform::installLocalClock(&clock);
    }
    void TearDown() override {
        engine::Platform::installHostMethods(nullptr);
        engine::Platform::installLocalClock(nullptr);
        engine::Director::getInstance().reset();
    }

    testsupport::TempDir dir;
    testsupport::LogCapture quiet;
    headless::FixedLocalClock clock{engine::LocalDate{2026, 12, 23}};
    DesktopOverlay overlay{desktop::DesktopHost::offerAnswers()};
    desktop::DesktopHost host{dir.path().string(), overlay};
    OfferAnswers answers;
};

TEST_F(DesktopHostTest, AnAdvertisementPaysFiveBallsWhenItsBreakEnds) {
    JNI_Source::ShowAd();
    ASSERT_EQ(overlay.kind(), DesktopOverlay::Kind::SponsorBreak);
    // Stops half a second short of the end. The later step of 1.0 brings the total to
    // kOfferSeconds + 0.5, just past it.
    overlay.update(DesktopOverlay::kOfferSeconds - 0.5f);
    EXPECT_TRUE(answers.codes.empty());  // not before the countdown ends
    EXPECT_TRUE(overlay.touchEnded({10, 10}));  // taps elsewhere are taken but do not close it
    EXPECT_TRUE(overlay.isUp());
    overlay.update(1.0f);
    // Comparing the whole vector also catches an answer that is posted twice.
    EXPECT_EQ(answers.codes, std::vector<int>{1});
    EXPECT_EQ(Pop_add_ball_check::reward, 5);
    EXPECT_FALSE(overlay.isUp());
}

TEST_F(DesktopHostTest, TheAppOfferPaysThreeBallsWhenItsScreenEnds) {
    JNI_Source::ShowApp();
    ASSERT_EQ(overlay.kind(), DesktopOverlay::Kind::AppOffer);
    // A single step past the end is enough to finish the offer; the countdown need not be ticked
    // in small steps.
    overlay.update(DesktopOverlay::kOfferSeconds + 0.1f);
    EXPECT_EQ(answers.codes, std::vector<int>{2});
    EXPECT_EQ(Pop_add_ball_check::reward, DesktopOverlay::kAppOfferBalls);
}

TEST_F(DesktopHostTest, ClosingAnOfferEarlyGivesNothing) {
    for (bool byBackKey : {false, true}) {
        answers.codes.clear();
        JNI_Source::ShowAd();
        overlay.update(1.0f);
        if (byBackKey) {
            EXPECT_TRUE(overlay.backPressed());
        } else {
            const engine::Rect box = overlay.closeBox();
            overlay.touchEnded({box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2});
        }
        overlay.update(DesktopOverlay::kOfferSeconds);
        EXPECT_EQ(answers.codes, std::vector<int>{3}) << (byBackKey ? "back key" : "close box");
        EXPECT_FALSE(overlay.isUp());
    }
    EXPECT_FALSE(overlay.backPressed());  // nothing up: the key is the game's
}

// The offers' card is something to watch: drawn at two moments of its countdown, its screen and
// bar differ, while the card around them stays put; and the answer still waits for the end.
TEST_F(DesktopHostTest, TheOffersCardsMoveWhileTheyCountDown) {
    engine::setAssetRoot(PV_ASSETS_DIR);
    struct Case {
        const char* name;
        void (*show)();
        int code;
    };
    const Case cases[] = {{"sponsor break", &JNI_Source::ShowAd, 1}, {"app offer", &JNI_Source::ShowApp, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answers.codes.clear();
        c.show();
        // Window units are pixels here: 288 x 512, origin bottom-left.
        auto frame = [&] {
            sdl::OffscreenTarget target(288, 512);
            sdl::SdlRenderer renderer(target.renderer, {288, 512});
            renderer.beginFrame();
            overlay.draw(renderer, {288, 512});
            renderer.endFrame();
            std::vector<SDL_Color> pixels;
            for (int y = 0; y < 512; ++y)
                for (int x = 0; x < 288; ++x) pixels.push_back(target.pixel(x, y));
            return pixels;
        };
        overlay.update(0.4f);
        const auto early = frame();
        overlay.update(1.1f);  // not a whole hop later: the characters hop twice a second
        const auto later = frame();
        // Where the pixels changed: the screen (window y 234..280) and the bar (y 200..212).
        int screen = 0, bar = 0, elsewhere = 0;
        for (int y = 0; y < 512; ++y) {
            for (int x = 0; x < 288; ++x) {
                const SDL_Color a = early[y * 288 + x], b = later[y * 288 + x];
                if (a.r == b.r && a.g == b.g && a.b == b.b) continue;
                const int up = 511 - y;
                if (x >= 56 && x <= 232 && up >= 234 && up <= 280) ++screen;
                else if (x >= 64 && x <= 220 && up >= 190 && up <= 222) ++bar;  // the pips and the number
                else ++elsewhere;
            }
        }
        EXPECT_GT(screen, 100);
        EXPECT_GT(bar, 100);
        EXPECT_EQ(elsewhere, 0);
        EXPECT_TRUE(answers.codes.empty());
        overlay.update(DesktopOverlay::kOfferSeconds - 1.5f - 0.01f);
        EXPECT_TRUE(answers.codes.empty()) << "paid before the countdown ended";
        overlay.update(0.02f);
        EXPECT_EQ(answers.codes, std::vector<int>{c.code});
        EXPECT_FALSE(overlay.isUp());
    }
}

TEST_F(DesktopHostTest, LeaderboardsKeepTheBestWithItsDateAndShowIt) {
    ASSERT_TRUE(JNI_Source::IsGPGAvailable());
    JNI_Source::SubmitStar(12);
    JNI_Source::SubmitStage(25);
    // With the date moved on, a wrongly replaced record would show both in its value, 7 instead of
    // 12, and in its date.
    clock.setDate({2026, 12, 24});
    JNI_Source::SubmitStar(7);  // lower: the best stays, with its own date
    JNI_Source::ShowStarLeaderboards();
    ASSERT_EQ(overlay.kind(), DesktopOverlay::Kind::Leaderboards);
    overlay.touchEnded({1, 1});  // any tap closes the leaderboards
    EXPECT_FALSE(overlay.isUp());
    EXPECT_TRUE(answers.codes.empty());

    // A second object reads the file afresh, so these checks cover what reached the disk and not
    // what the host holds in memory.
    desktop::LocalLeaderboards reloaded(dir.file("leaderboards.json"));
    EXPECT_EQ(reloaded.stars().value, 12);
    EXPECT_EQ(reloaded.stars().date, "2026-12-23");
    EXPECT_EQ(reloaded.stage().value, 25);
}

TEST_F(DesktopHostTest, ExitEndsThePlayer) {
    JNI_Source::Exit();
    EXPECT_TRUE(engine::Director::getInstance().isEndRequested());
}

TEST(LocalLeaderboards, ADamagedFileIsLoggedAndStartsEmpty) {
    testsupport::TempDir dir;
    testsupport::LogCapture log;
    // The stream is a temporary, destroyed at the end of this statement, so the broken text is
    // flushed and the file closed before the leaderboards open it.
    std::ofstream(dir.file("leaderboards.json")) << "{ not json";
    desktop::LocalLeaderboards boards(dir.file("leaderboards.json"));
    EXPECT_EQ(boards.stars().value, 0);
    EXPECT_EQ(log.count("LEADERBOARD: "), 1);
    boards.submitStars(3, "2026-01-01");
    // Reading the value back through a new object shows that the submission replaced the damaged
    // file with a readable one.
    EXPECT_EQ(desktop::LocalLeaderboards(dir.file("leaderboards.json")).stars().value, 3);
}

}  // namespace
