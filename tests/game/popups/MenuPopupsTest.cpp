// The pause popup, the leaderboard chooser, the intro and the mission card.
#include "game/popups/Pop_board.h"
#include "game/popups/Pop_game_option.h"
#include "game/popups/Pop_intro.h"
#include "game/popups/Pop_mission.h"
#include "engine/text/Label.h"
#include "game/progress/ProgressKeys.h"
#include "tests/game/popups/PopupFixture.h"
#include "tests/support/LogCapture.h"

#include <variant>

namespace popuptest {
namespace {

using popuptest::PrintTo;

// Every animated property of a node tree, depth first.
std::vector<float> poseOf(engine::Node* root) {
    // Seven numbers per node in a fixed order, so two poses of the same tree can be compared with
    // plain vector equality. Opacity and visibility become floats to fit in the same list.
    std::vector<float> pose;
    for (engine::Node* node : all<engine::Node>(root)) {
        pose.insert(pose.end(), {node->getPositionX(), node->getPositionY(), node->getScaleX(), node->getScaleY(),
                                 node->getRotation(), static_cast<float>(node->getOpacity()),
                                 node->isVisible() ? 1.0f : 0.0f});
    }
    return pose;
}

// The stage scene's part of the exchange: it observes "notification" before it creates the popup
// and pauses the engine on any code but 1 to 3.
TEST_F(PopupFixture, PausePopupAsksForThePauseWhileItIsBeingCreated) {
    auto& director = engine::Director::getInstance();
    // Stands in for the stage scene: it pauses the engine as soon as the popup posts code 0. The
    // hook must be set before createScene, because the post is sent during creation.
    onPost = [&](const Post& post) {
        if (post.channel == Channel::notification && post.code == 0) director.pause();
    };
    engine::Scene* popupScene = Pop_game_option::createScene();
    EXPECT_EQ(posts, (std::vector<Post>{{Channel::notification, 0, false}}));
    EXPECT_TRUE(director.isPaused()) << "paused before the popup is even added";

    // A stage timer is frozen while the popup shows, and the buttons still answer.
    int ticks = 0;
    // Scheduled while the engine is already paused. The half second advanced below would raise
    // `ticks` if the pause did not hold for the host.
    host->schedule([&](float) { ++ticks; }, "tick");
    engine::Node* popup = open(popupScene);
    advance(0.5f);
    EXPECT_EQ(ticks, 0);
    press(popup, Pop_game_option::TagContinue);
    // The last field is true: by the time code 1 arrives, the popup has already left its host.
    EXPECT_EQ(posts.back(), (Post{Channel::notification, 1, true}));
}

// The toggle has to agree with three things after each press: the picture it shows, the sound
// switch saved on disk, and the music. The first popup stays open throughout and is pressed again
// further down to turn the sound off.
TEST_F(PopupFixture, PauseSoundToggleStartsFromTheSwitchAndFlipsIt) {
    testsupport::LogCapture log;
    AudioManager::getAudioInstance()->setisSoundOn(true);
    AudioManager::getAudioInstance()->playMusic("sound/background_game.mp3");
    engine::Node* popup = open(Pop_game_option::createScene());
    auto* toggle = dynamic_cast<engine::MenuItemToggle*>(button(popup, Pop_game_option::TagSound));
    ASSERT_NE(toggle, nullptr);
    // Reads the picture of the item selected at the time of the call, so the same lambda serves
    // before and after each press.
    auto shown = [&] { return dynamic_cast<engine::MenuItemImage*>(toggle->getSelectedItem())->getCurrentPicture(); };
    EXPECT_EQ(shown(), "pop_game_option/sound_on_0.png");

    // Clears the recorded audio so that the checks below see what this press does and not what
    // opening the popup did.
    audio.reset();
    press(popup, Pop_game_option::TagSound);
    EXPECT_EQ(shown(), "pop_game_option/sound_off_0.png");
    EXPECT_FALSE(onDiskBool(ProgressKey::sound));
    EXPECT_FALSE(audio.isMusicPlaying());
    EXPECT_EQ(effects(), std::vector<std::string>{"sound/button_normal.wav"}) << "the click comes before the switch";
    EXPECT_EQ(log.count("Pop_option Soundoff()"), 1);

    audio.reset();
    press(popup, Pop_game_option::TagSound);
    EXPECT_EQ(shown(), "pop_game_option/sound_on_0.png");
    EXPECT_TRUE(onDiskBool(ProgressKey::sound));
    // Here the order works the other way round: the click comes before the switch is turned on, so
    // it is swallowed. When turning the sound off, the same order lets the click be heard.
    EXPECT_TRUE(effects().empty()) << "no click while the switch was off";
    EXPECT_TRUE(audio.isMusicPlaying());
    EXPECT_EQ(audio.musicPath(), "sound/background_game.mp3");
    EXPECT_EQ(log.count("Pop_option SoundOn()"), 1);
    EXPECT_NE(popup->getParent(), nullptr) << "the popup stays open";

    // Opened with the switch off, the toggle shows sound-off first.
    engine::Node* second = open(Pop_game_option::createScene());
    press(popup, Pop_game_option::TagSound);  // off again through the first popup
    // This popup was opened while the sound was still on, so it is removed and a third one is
    // created with the switch off. That one has to read the switch afresh and start on the
    // sound-off picture.
    second->getParent()->removeFromParentAndCleanup(true);
    engine::Node* third = open(Pop_game_option::createScene());
    auto* thirdToggle = dynamic_cast<engine::MenuItemToggle*>(button(third, Pop_game_option::TagSound));
    EXPECT_EQ(dynamic_cast<engine::MenuItemImage*>(thirdToggle->getSelectedItem())->getCurrentPicture(),
              "pop_game_option/sound_off_0.png");
}

TEST_F(PopupFixture, PauseExitHandsOverToTheActivity) {
    engine::Node* popup = open(Pop_game_option::createScene());
    // Creating the popup may already have called the host or played a sound, so both records are
    // emptied before the press.
    backend.host().reset();
    audio.reset();
    press(popup, Pop_game_option::TagExit);
    // An assertion, not an expectation, because the next line indexes the first call.
    ASSERT_EQ(backend.host().calls().size(), 1u);
    EXPECT_EQ(backend.host().calls()[0].methodName, "Exit");
    EXPECT_TRUE(effects().empty());
}

// One press on a leaderboard button, with the service there or not. `calls` lists the expected
// host calls in order, and `submitted` matters only in rows where a submit call is expected.
struct Leaderboard {
    const char* name;
    bool available;
    int tag;
    std::vector<std::string> calls;  // method names reaching the activity
    int submitted;                   // argument of the submit call
    bool clicks;
};

// The service is asked for twice, once before submitting and once before opening the board. When
// it is missing, both questions still appear in the list but neither is followed by an action. The
// star button clicks and the stage button does not, whatever the answer.
const Leaderboard kLeaderboards[] = {
    {"StarsAvailable", true, Pop_board::TagStar,
     {"isGPGSupported", "submitStarToLeaderboard", "isGPGSupported", "openstarLeaderboardUI"}, 8, true},
    {"StageAvailable", true, Pop_board::TagStage,
     {"isGPGSupported", "submitStageToLeaderboard", "isGPGSupported", "openstageLeaderboardUI"}, 25, false},
    {"StarsUnavailable", false, Pop_board::TagStar, {"isGPGSupported", "isGPGSupported"}, 0, true},
    {"StageUnavailable", false, Pop_board::TagStage, {"isGPGSupported", "isGPGSupported"}, 0, false},
};

class BoardButtons : public PopupFixture, public ::testing::WithParamInterface<Leaderboard> {};

TEST_P(BoardButtons, SubmitTheFigureAndOpenTheBoardOnlyWhenTheServiceIsThere) {
    const Leaderboard& c = GetParam();
    // 3 + 2 + 3 stars, one key outside 10..69 that must not count.
    store().setInteger(ProgressKey::star(10), 3);
    store().setInteger(ProgressKey::star(37), 2);
    store().setInteger(ProgressKey::star(69), 3);
    store().setInteger(ProgressKey::star(70), 3);
    store().setInteger(ProgressKey::challenge_stage, 25);
    backend.host().setAnswer("isGPGSupported", c.available);
    engine::Node* popup = open(Pop_board::createScene());
    backend.host().reset();
    // Given again after the reset, so the press does not depend on an answer surviving it.
    backend.host().setAnswer("isGPGSupported", c.available);
    audio.reset();
    posts.clear();

    press(popup, c.tag);

    std::vector<std::string> names;
    for (const headless::HostCall& call : backend.host().calls()) {
        names.push_back(call.methodName);
        // rfind with position 0 matches only at the start of the name, which makes it a prefix
        // test.
        if (call.methodName.rfind("submit", 0) == 0) {
            ASSERT_EQ(call.arguments.size(), 1u);
            // std::get throws if the argument is not a 32-bit integer, so the type of the
            // submitted figure is checked along with its value.
            EXPECT_EQ(std::get<std::int32_t>(call.arguments[0]), c.submitted);
        }
    }
    EXPECT_EQ(names, c.calls);
    EXPECT_EQ(effects(), c.clicks ? std::vector<std::string>{"sound/button_normal.wav"} : std::vector<std::string>{});
    EXPECT_TRUE(posts.empty()) << "only close posts";
}

INSTANTIATE_TEST_SUITE_P(Service, BoardButtons, ::testing::ValuesIn(kLeaderboards),
                         CaseName());

TEST_F(PopupFixture, IntroIsItsOwnTintAndReviewRestartsTheOneAnimation) {
    // The cast is unchecked and relies on the popup's root being a ColorLayer, which is how the
    // popup can be its own tint.
    auto* popup = static_cast<engine::ColorLayer*>(open(Pop_intro::createScene()));
    EXPECT_EQ(popup->getFillColor(), engine::Color4B(50, 50, 0, 125));

    // The intro node is the one child running an animation.
    engine::Node* intro = nullptr;
    for (engine::Node* child : popup->getChildren()) {
        if (child->getNumberOfRunningActions() > 0) intro = child;
    }
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(intro->getPosition(), engine::Vec2(144, 256));

    // One step of a sixtieth of a second fixes the reference pose that the restarted animation is
    // compared with below.
    advance(1.0f / 60.0f);
    const auto firstFrame = poseOf(intro);
    advance(0.5f);
    // Without visible movement the final comparison would hold even if Review did nothing, so the
    // test stops here.
    ASSERT_NE(poseOf(intro), firstFrame) << "the intro animation should move within half a second";

    press(popup, Pop_intro::TagReview);
    EXPECT_EQ(intro->getNumberOfRunningActions(), 1u) << "no second copy";
    // The floats are compared exactly, so a restart that lands a little before or after the
    // reference frame fails.
    EXPECT_EQ(poseOf(intro), firstFrame) << "back at its first frame";
}

struct MissionCase {
    const char* name;
    std::vector<int> paid;  // mission keys already true
    const char* picture;  // empty: none
    const char* label;
};

// The paid keys build up from row to row, and the highest one decides the card: with 30 and 60
// both paid, the picture is star_60 and not star_30. With none paid there is no picture, but the
// label still appears and reads "+0".
const MissionCase kMissions[] = {
    {"Thirty", {30}, "pop_mission/star_30.png", "+5"},
    {"Sixty", {30, 60}, "pop_mission/star_60.png", "+5"},
    {"Ninety", {30, 60, 90}, "pop_mission/star_90.png", "+5"},
    {"HundredTwenty", {30, 60, 90, 120}, "pop_mission/star_120.png", "+10"},
    {"HundredFifty", {30, 60, 90, 120, 150}, "pop_mission/star_150.png", "+10"},
    {"HundredEighty", {30, 60, 90, 120, 150, 180}, "pop_mission/star_180.png", "+20"},
    {"NonePaid", {}, "", "+0"},
};

class MissionCard : public PopupFixture, public ::testing::WithParamInterface<MissionCase> {};

TEST_P(MissionCard, ShowsTheHighestPaidMissionAndItsRewardFigure) {
    for (int threshold : GetParam().paid) store().setBool(ProgressKey::mission(threshold), true);
    // A stored count that differs from zero, so that a popup adding its reward would show up as
    // 45, 50 or 60 in the last check.
    store().setInteger(ProgressKey::ball, 40);
    engine::Node* popup = open(Pop_mission::createScene());
    std::vector<std::string> pictures;
    for (engine::Sprite* sprite : all<engine::Sprite>(popup)) {
        // Collects every mission star picture in the tree, so a second one shown beside the right
        // one fails as well.
        if (sprite->getPicturePath().rfind("pop_mission/star_", 0) == 0) pictures.push_back(sprite->getPicturePath());
    }
    // An empty picture name in the case stands for an empty list, not for a list holding an empty
    // string.
    EXPECT_EQ(pictures, *GetParam().picture == '\0' ? std::vector<std::string>{} : std::vector<std::string>{GetParam().picture});

    advance(1.05f);
    std::vector<std::string> rising;
    for (engine::Label* label : all<engine::Label>(popup)) {
        // Yellow tells the rising reward label from the popup's other labels. Exactly one is
        // expected.
        if (label->getColor() == engine::Color3B(255, 255, 0)) rising.push_back(label->getString());
    }
    EXPECT_EQ(rising, std::vector<std::string>{GetParam().label});
    EXPECT_EQ(store().getInteger(ProgressKey::ball), 40) << "the popup credits nothing";
}

INSTANTIATE_TEST_SUITE_P(Missions, MissionCard, ::testing::ValuesIn(kMissions),
                         CaseName());

}  // namespace
}  // namespace popuptest
