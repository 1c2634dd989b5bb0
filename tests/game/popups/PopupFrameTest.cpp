// What every popup shares: modality, entrance animations that never block the buttons, the
// ball-change label, and callbacks that run 1.0 s after opening only in the running scene.
#include "game/popups/BallChangeLabel.h"
#include "game/popups/Pop_add_ball.h"
#include "game/popups/Pop_add_ball_check.h"
#include "game/popups/Pop_add_ball_normal.h"
#include "game/popups/Pop_board.h"
#include "game/popups/Pop_game_fail.h"
#include "game/popups/Pop_game_option.h"
#include "game/popups/Pop_game_success.h"
#include "game/popups/Pop_intro.h"
#include "game/popups/Pop_mission.h"
#include "game/popups/Pop_todayball.h"
#include "engine/scene/ColorLayer.h"
#include "engine/text/Label.h"
#include "game/progress/ProgressKeys.h"
#include "tests/game/popups/PopupFixture.h"
#include "tests/support/LogCapture.h"

#include <functional>
#include <set>

namespace popuptest {
namespace {

using popuptest::PrintTo;

using Factory = std::function<engine::Scene*()>;

// A popup is made inside the running test and not while the table is built, because it needs the
// view, the assets and the store that SetUp prepares. Each call of `make` builds a new popup, and
// `name` becomes the suffix of the test's name.
struct Named {
    const char* name;
    Factory make;
};

// Fail stands here twice, since an argument of 0 builds a different card from a positive one. A
// class that takes an argument is wrapped in a lambda; the others hand over createScene itself.
const Named kEveryPopup[] = {
    {"success", [] { return Pop_game_success::createScene(2); }},
    {"fail_continue", [] { return Pop_game_fail::createScene(2); }},
    {"fail_failed", [] { return Pop_game_fail::createScene(0); }},
    {"add_ball", Pop_add_ball::createScene},
    {"add_ball_normal", Pop_add_ball_normal::createScene},
    {"add_ball_check", Pop_add_ball_check::createScene},
    {"mission", Pop_mission::createScene},
    {"todayball", Pop_todayball::createScene},
    {"option", Pop_game_option::createScene},
    {"board", Pop_board::createScene},
    {"intro", Pop_intro::createScene},
};

// The layer the pop-in and drop-in entrances move (the dimming is a colour layer).
engine::Node* containerOf(engine::Node* popup) {
    // Looks at direct children only and takes the first match. A colour layer passes the first
    // cast too, so without the second test the dimming would be returned for popups that have one.
    // Null means that no inner layer was found, and callers must check for it.
    for (engine::Node* child : popup->getChildren()) {
        if (dynamic_cast<engine::Layer*>(child) && !dynamic_cast<engine::ColorLayer*>(child)) return child;
    }
    return nullptr;
}

class EveryPopup : public PopupFixture, public ::testing::WithParamInterface<Named> {
protected:
    // A swallowing listener on the host layer, as a scene's own touch handler or its menus are.
    void listenOnHost() {
        // Registered at the host's place in the scene graph, so a popup added above the host is
        // asked first and this listener hears just what the popup lets through. The comma
        // expression counts the touch and then returns true, which claims it.
        auto* listener = engine::EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(true);
        listener->onTouchBegan = [this](engine::Touch*, engine::Event*) { return ++hostTouches, true; };
        engine::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, host);
        // One tap before any popup opens proves that the listener works and leaves the count at 1.
        // The tests below therefore expect 1, not 0, when the popup has swallowed everything.
        tap(corners[0]);
        ASSERT_EQ(hostTouches, 1) << "the host listener must hear touches while no popup is open";
    }

    // Four points 3 units inside the corners of the 288 by 512 design window, and one near the
    // middle of the bottom edge. They must stay clear of the popups' buttons, or a tap would post
    // a code.
    const engine::Vec2 corners[5] = {{3, 3}, {285, 3}, {3, 509}, {285, 509}, {144, 40}};
    int hostTouches = 0;
};

TEST_P(EveryPopup, SwallowsTouchesOutsideItsButtonsSoTheSceneBelowGetsNone) {
    listenOnHost();
    open(GetParam().make());
    advance(1.1f);  // the entrance has settled
    // The 1.1 s also cover the callbacks that run 1.0 s after opening. Their posts are dropped
    // here, so whatever is left at the end came from the corner taps.
    posts.clear();
    for (engine::Vec2 corner : corners) tap(corner);

    EXPECT_EQ(hostTouches, 1);
    EXPECT_TRUE(posts.empty());
}

// The pop-in shrinks the base button and the drop-in lifts it: a fast tap must not slip past.
TEST_P(EveryPopup, SwallowsTouchesFromItsFirstFrameWhileTheEntranceStillMoves) {
    listenOnHost();
    open(GetParam().make());
    // Each tap runs one frame and the first is queued before the popup has had any, so this round
    // covers frames 1 to 5. After 0.05 s, which is 3 frames, the second round covers frames 9 to
    // 13.
    for (engine::Vec2 corner : corners) tap(corner);
    advance(0.05f);
    for (engine::Vec2 corner : corners) tap(corner);

    EXPECT_EQ(hostTouches, 1);
}

// The tests write exactly the files of the popups' rows, as the asset generator draws them: a
// file the popup loads that its row leaves out is missing from both.
TEST_P(EveryPopup, LoadsOnlyTheFilesItsRowLists) {
    // The capture must exist before the popup is made, because pictures loaded during creation log
    // their warnings then. Running on for 2.0 s also takes in what the callback at 1.0 s loads.
    testsupport::LogCapture log;
    auto* popup = dynamic_cast<PopupFrame*>(open(GetParam().make()));
    ASSERT_NE(popup, nullptr);
    advance(2.0f);  // the animations a second in
    for (const std::string& line : log.lines) {
        // A line of another level is passed over; each warning is reported as a failure of its
        // own, so one run names all the files to add.
        if (engine::levelOf(line) != engine::LogLevel::Warning) continue;
        ADD_FAILURE() << popup->spec().name << " logged \"" << line << "\": add the file to its row in game/popups/PopupSpecs.h";
    }
}

INSTANTIATE_TEST_SUITE_P(Frame, EveryPopup, ::testing::ValuesIn(kEveryPopup),
                         CaseName());

TEST_F(PopupFixture, EveryPopupWithARowIsInTheTableOfTheseTests) {
    // The check goes from rows to popups: a row whose name was never opened fails. A set suits
    // this, since one class may be opened by several table entries.
    std::set<std::string> opened;
    for (const Named& popup : kEveryPopup) {
        auto* frame = dynamic_cast<PopupFrame*>(open(popup.make()));
        ASSERT_NE(frame, nullptr) << popup.name;
        opened.insert(frame->spec().name);
        // The popup's scene object is taken off the host before the next one opens, so the popups
        // do not pile up.
        frame->getParent()->removeFromParentAndCleanup(true);
    }
    for (const PopupSpec& row : popupSpecs()) {
        EXPECT_TRUE(opened.count(row.name))
            << row.name << " has a row in game/popups/PopupSpecs.h: add it to kEveryPopup in "
            << "tests/game/popups/PopupFrameTest.cpp";
    }
}

// A post takes only its own channel's codes: another channel's code, or a bare number, does not
// compile.
template <class Code, class ChannelType>
concept Postable = requires(ChannelType channel, Code code) { Channel::post(channel, code); };
// The two positive checks give the negative ones their meaning: if Channel::post could not be
// called at all, Postable would be false for everything and the three refusals below would pass
// for the wrong reason.
static_assert(Postable<FailCode::Code, decltype(Channel::fail)>);
static_assert(Postable<OfferCode::Code, decltype(Channel::addball_normal)>);
static_assert(!Postable<SuccessCode::Code, decltype(Channel::fail)>);
static_assert(!Postable<PauseCode::Code, decltype(Channel::addballcheck)>);
static_assert(!Postable<int, decltype(Channel::notification)>);

// The container starts at y 256, half of the 512 high window. An elastic ease can swing past its
// end, so at 0.3 s only the upper bound is tested; at 1.05 s it must rest exactly at 0.
TEST_F(PopupFixture, DropInFallsHalfAWindowWithAnElasticSettle) {
    engine::Node* container = containerOf(open(Pop_game_success::createScene(2)));
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->getPosition(), engine::Vec2(0, 256));
    advance(0.3f);
    EXPECT_LT(container->getPositionY(), 256.0f);
    advance(0.75f);
    EXPECT_EQ(container->getPosition(), engine::Vec2(0, 0));
}

// A point that keeps its place under scaling is the centre of that scaling, hence the checks on
// (144, 256). At scale 0.5 the local origin would map to (72, 128); it returns to (0, 0) only at
// scale 1. The fail popup scales its own node from 1.4, the other one its container.
TEST_F(PopupFixture, PopInAndGrowDownScaleAboutTheWindowCentre) {
    engine::Node* container = containerOf(open(Pop_add_ball::createScene()));
    ASSERT_NE(container, nullptr);
    EXPECT_FLOAT_EQ(container->getScale(), 0.5f);
    EXPECT_EQ(container->convertToWorldSpace({144, 256}), engine::Vec2(144, 256));
    advance(0.1f);
    EXPECT_FLOAT_EQ(container->getScale(), 1.0f);
    EXPECT_EQ(container->convertToWorldSpace({0, 0}), engine::Vec2(0, 0));

    engine::Node* fail = open(Pop_game_fail::createScene(1));
    EXPECT_FLOAT_EQ(fail->getScale(), 1.4f);
    EXPECT_EQ(fail->convertToWorldSpace({144, 256}), engine::Vec2(144, 256));
    advance(0.5f);
    EXPECT_FLOAT_EQ(fail->getScale(), 1.0f);
    EXPECT_EQ(fail->convertToWorldSpace({0, 0}), engine::Vec2(0, 0));
}

TEST_F(PopupFixture, ButtonsReactAtOnceWhileTheEntranceIsStillMoving) {
    // `after` is how far into the entrance the button is pressed and has to be shorter than that
    // entrance. Posts compare by channel and code alone, so the flag in `expected` takes no part
    // in the comparison.
    struct During {
        Factory make;
        int tag;
        float after;
        Post expected;
    };
    const During cases[] = {
        {[] { return Pop_game_success::createScene(1); }, Pop_game_success::TagMain, 0.2f, {Channel::success, 4, true}},
        {Pop_board::createScene, Pop_board::TagClose, 0.05f, {Channel::board, 0, false}},
        {[] { return Pop_game_fail::createScene(2); }, Pop_game_fail::TagContinue, 0.2f, {Channel::fail, 4, false}},
    };
    for (const During& c : cases) {
        engine::RefPtr<engine::Node> popup(open(c.make()));  // the leaving buttons drop it
        // When there is no inner layer, the popup node itself carries the entrance, as with the
        // fail popup's scaling.
        engine::Node* moving = containerOf(popup.get()) ? containerOf(popup.get()) : popup.get();
        advance(c.after);
        // Keeps the case honest: if an entrance became shorter than `after`, the press would no
        // longer test a moving button.
        ASSERT_GT(moving->getNumberOfRunningActions(), 0u) << "the entrance should still be running";
        posts.clear();
        press(popup.get(), c.tag);
        EXPECT_EQ(posts, std::vector<Post>{c.expected});
        // A popup that left on its own has no parent any more, so the parent is tested before the
        // removal.
        if (popup->getParent()) popup->getParent()->removeFromParentAndCleanup(true);
    }
}

TEST_F(PopupFixture, BallChangeLabelRisesTowardsTheCounterThenFadesAndStays) {
    engine::Label* label = showBallChangeLabel(host, 0.2f, 0.2f, '+', 1234);
    EXPECT_EQ(label->getString(), "+1234");
    EXPECT_EQ(label->getColor(), engine::Color3B(255, 255, 0));
    EXPECT_FLOAT_EQ(label->getScaleX(), 0.5f);
    EXPECT_FLOAT_EQ(label->getPositionX(), 1252.17f * 0.2f);
    EXPECT_FLOAT_EQ(label->getPositionY(), 2327.27f * 0.2f);

    advance(0.5f);
    EXPECT_GT(label->getPositionY(), 2327.27f * 0.2f);
    EXPECT_LT(label->getPositionY(), 2438.10f * 0.2f);
    advance(0.5f);
    EXPECT_FLOAT_EQ(label->getPositionY(), 2438.10f * 0.2f);
    EXPECT_EQ(label->getOpacity(), 255);
    advance(0.25f);
    EXPECT_GT(label->getOpacity(), 0);
    EXPECT_LT(label->getOpacity(), 255);
    advance(0.3f);
    EXPECT_EQ(label->getOpacity(), 0);
    EXPECT_EQ(label->getParent(), host);
    EXPECT_EQ(label->getNumberOfRunningActions(), 0u);
}

// A large offer must read in full on the card and on the rising label alike.
TEST_F(PopupFixture, AddBallCheckShowsALargeRewardInFull) {
    // The reward is a static member read by the popup, so it is set before createScene. SetUp does
    // not touch it, which is why the test puts it back to 0 at the end.
    Pop_add_ball_check::reward = 123456;
    engine::Node* popup = open(Pop_add_ball_check::createScene());
    std::vector<std::string> texts;
    for (engine::Label* label : all<engine::Label>(popup)) texts.push_back(label->getString());
    EXPECT_EQ(texts, (std::vector<std::string>{"123456"}));
    EXPECT_EQ(all<engine::Label>(popup).front()->getColor(), engine::Color3B(255, 0, 0));

    // Past the 1.0 s callback the rising label joins the card's own. The expected order is tree
    // order, as all() walks depth first.
    advance(1.05f);
    texts.clear();
    for (engine::Label* label : all<engine::Label>(popup)) texts.push_back(label->getString());
    EXPECT_EQ(texts, (std::vector<std::string>{"123456", "+123456"}));
    Pop_add_ball_check::reward = 0;
}

// `prepare` runs before `make`, so that the popup finds its saved state when it is built. `label`
// is the full text of the rising label, plus sign included.
struct Scheduled {
    const char* name;
    std::function<void(engine::KeyValueStore&)> prepare;
    Factory make;
    const char* channel;
    int code;
    const char* label;
};

// The success popup posts 6 only if the clear pays the bonus, so its row saves two stars for stage
// 12 and then clears it with three. The AddBallCheck row sets the static reward instead of the
// store, and its "+5" follows from that 5.
const Scheduled kScheduled[] = {
    {"SuccessBonus",
     [](engine::KeyValueStore& s) {
         s.setInteger(ProgressKey::current_stage, 12);
         s.setInteger(ProgressKey::star(12), 2);
     },
     [] { return Pop_game_success::createScene(3); }, Channel::success, 6, "+1"},
    {"AddBallCheck", [](engine::KeyValueStore&) { Pop_add_ball_check::reward = 5; }, Pop_add_ball_check::createScene,
     Channel::addballcheck, 4, "+5"},
    {"Mission", [](engine::KeyValueStore& s) { s.setBool(ProgressKey::mission(30), true); }, Pop_mission::createScene,
     Channel::mission, 1, "+5"},
    {"Todayball", [](engine::KeyValueStore&) {}, Pop_todayball::createScene, Channel::todayball, 1, "+10"},
};

class ScheduledPost : public PopupFixture, public ::testing::WithParamInterface<Scheduled> {
protected:
    // The leading plus sign tells a rising label from the card's own texts. Each label must hold
    // some text, since front() needs a first character.
    std::vector<std::string> risingLabels(engine::Node* popup) {
        std::vector<std::string> texts;
        for (engine::Label* label : all<engine::Label>(popup)) {
            if (label->getString().front() == '+') texts.push_back(label->getString());
        }
        return texts;
    }
};

TEST_P(ScheduledPost, ArrivesOneSecondAfterOpeningWithTheRisingLabel) {
    GetParam().prepare(store());
    engine::Node* popup = open(GetParam().make());
    posts.clear();
    // These 57 frames end just before one second and the next 6 reach 1.05 s, so the post has to
    // fall between the two. Both the post and the label are tested on each side of that step.
    advance(0.95f);
    EXPECT_TRUE(posts.empty());
    EXPECT_TRUE(risingLabels(popup).empty());
    advance(0.1f);
    EXPECT_EQ(posts, (std::vector<Post>{{GetParam().channel, GetParam().code, false}}));
    EXPECT_EQ(risingLabels(popup), std::vector<std::string>{GetParam().label});
    advance(2.0f);
    EXPECT_EQ(posts.size(), 1u) << "scheduled once";
}

// The start scene pre-creates one of each and never shows them.
TEST_P(ScheduledPost, NeverArrivesFromAPopupOutsideTheRunningScene) {
    GetParam().prepare(store());
    // The reference keeps the popup alive through the two seconds, so the silence cannot come from
    // its having been destroyed. It is never added to the host, which is what keeps it out of the
    // running scene.
    engine::RefPtr<engine::Scene> kept(GetParam().make());
    posts.clear();
    advance(2.0f);
    EXPECT_TRUE(posts.empty());
}

INSTANTIATE_TEST_SUITE_P(OneSecondLater, ScheduledPost, ::testing::ValuesIn(kScheduled),
                         CaseName());

TEST_F(PopupFixture, EntrySoundsAndDimmingFollowEachPopupsKind) {
    struct Entry {
        Factory make;
        std::vector<std::string> sounds;
        int dimming;  // alpha of the first child, -1 when there is none
    };
    const Entry entries[] = {
        {[] { return Pop_game_success::createScene(1); }, {"sound/success_2.mp3"}, 125},
        {[] { return Pop_game_fail::createScene(2); }, {"sound/fail_1.wav"}, -1},
        {[] { return Pop_game_fail::createScene(0); }, {"sound/fail_3.mp3"}, 125},
        {Pop_add_ball::createScene, {"sound/pop.wav"}, 80},
        {Pop_add_ball_check::createScene, {"sound/pop_check.wav"}, 80},
        {Pop_mission::createScene, {"sound/success_2.mp3"}, 125},
        {Pop_game_option::createScene, {}, 125},
        {Pop_board::createScene, {"sound/pop.wav"}, 125},
        {Pop_intro::createScene, {}, -1},
    };
    for (const Entry& e : entries) {
        // Forgets the requests of the popup before, so effects() lists only what this one asks for
        // on opening.
        audio.reset();
        engine::Node* popup = open(e.make());
        EXPECT_EQ(effects(), e.sounds);
        // The dimming has to be the first child, beneath the rest of the popup. When the first
        // child is something else the cast gives null, which is what the -1 entries expect.
        auto* dim = dynamic_cast<engine::ColorLayer*>(popup->getChildren().front());
        if (e.dimming < 0) {
            EXPECT_EQ(dim, nullptr);
        } else {
            ASSERT_NE(dim, nullptr);
            EXPECT_EQ(dim->getFillColor(), engine::Color4B(0, 0, 0, e.dimming));
            EXPECT_EQ(dim->getContentSize(), engine::Size(288, 512));
        }
        popup->getParent()->removeFromParentAndCleanup(true);
    }
}

}  // namespace
}  // namespace popuptest
