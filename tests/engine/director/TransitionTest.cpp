/*
 * Checks the fade between two scenes by stepping the director and recording what each frame drew.
 * A fade wraps the incoming scene, is passed to replaceScene and takes over at the end of the
 * frame that asked for it; the old scene is then shown darkening for the first half and the new
 * one brightening for the second. The scenes fill the screen with a colour that carries their
 * number, which lets a renderer tell them apart. The fixture keeps its own reference to the new
 * scene, so a count of one death means that only the old scene was freed.
 */
#include "engine/director/Director.h"
#include "engine/director/Transition.h"
#include "engine/input/EventListener.h"
#include "engine/platform/Renderer.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Remembers what each frame showed: which scene (by its backdrop's red value) and the fade's cover.
class FrameRecorder : public Renderer {
public:
    struct Frame {
        // Stays at -1 when no backdrop was filled in the frame, which matches no scene number used
        // here.
        int scene = -1;
        float cover = 0;
    };
    void beginFrame() override { frames.emplace_back(); }
    void drawPicture(const std::string&, const Rect&, const AffineTransform&, Color3B, float) override {}
    void fillRect(const Rect&, const AffineTransform&, Color4B color, float opacity) override {
        // Sorts fills by colour. The fade is opaque black and its darkness arrives as the opacity;
        // the scenes' backdrops have an alpha of 10, so they can never be taken for it.
        if (color.a == 255 && color.r == 0) {
            frames.back().cover = opacity;  // the fade's black
        } else {
            frames.back().scene = color.r;
        }
    }
    void endFrame() override {}
    std::vector<Frame> frames;
};

class Counted : public Scene {
public:
    using Scene::init;
    // The counter is stored before the base init, so the destructor has something valid to
    // increment even when that init fails.
    bool init(int id, int* deaths) {
        deaths_ = deaths;
        if (!Scene::init()) return false;
        // The number becomes the red value of the backdrop, where the recorder reads it back. It
        // must fit in a byte to stay distinct.
        addChild(ColorLayer::create(Color4B{static_cast<std::uint8_t>(id), 0, 0, 10}));
        return true;
    }
    ~Counted() override { ++*deaths_; }

private:
    int* deaths_ = nullptr;
};

class FadeTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director& director = Director::getInstance();
        director.reset();
        director.setView(View::create("test", Size(288, 512)));
        director.setRenderer(&recorder_);
        // Not retained here: the director's hold is what keeps it alive, so the pointer must not
        // be used once a scene change has freed it.
        oldScene_ = makeAutoreleased<Counted>(1, &deaths_);
        newScene_ = makeAutoreleased<Counted>(2, &deaths_);
        newScene_->retain();  // until the test hands it to a fade
        director.runWithScene(oldScene_);
        // Settles the old scene and drains the pool, after which the fixture's own reference is
        // what keeps the new scene alive.
        director.mainLoop(0.0f);
        recorder_.frames.clear();
    }
    void TearDown() override {
        // Gives up the fixture's reference before the reset, so that the director's is the last
        // one if the scene is still running. The death counter and recorder are members and
        // outlive both steps.
        newScene_->release();
        Director::getInstance().reset();
    }
    void listen(Node* node, const std::string& name) {
        auto* listener = EventListenerTouchOneByOne::create();
        // Claims each touch, so a later end would be heard if it were delivered. The lambda holds
        // its own copy of the name, since the argument is gone by the time it runs.
        listener->onTouchBegan = [=, this](Touch*, Event*) { heard_.push_back(name + ":began"); return true; };
        listener->onTouchEnded = [=, this](Touch*, Event*) { heard_.push_back(name + ":ended"); };
        Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, node);
        auto* keys = EventListenerKeyboard::create();
        keys->onKeyReleased = [=, this](KeyCode, Event*) { heard_.push_back(name + ":key"); };
        Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, node);
    }

    FrameRecorder recorder_;
    int deaths_ = 0;
    Counted* oldScene_ = nullptr;
    Counted* newScene_ = nullptr;
    std::vector<std::string> heard_;
};

// The first frame only starts the fade, so frame i, counted from 0, is drawn at i * 0.125 s. Each
// half lasts 0.5 s, so frame 1 has a cover of 0.125 / 0.5 = 0.25, and frame 4 is fully black with
// the new scene already in place.
TEST_F(FadeTest, DarkensTheOldSceneThenBrightensTheNewOneOnTime) {
    Director& director = Director::getInstance();
    director.replaceScene(TransitionFade::create(1.0f, newScene_));
    EXPECT_FALSE(director.isInTransition()) << "the change waits for the end of the frame";
    // Nine frames are one to start the fade and eight of 0.125 s to play its full second.
    for (int i = 0; i < 9; ++i) director.mainLoop(0.125f);

    struct Expected {
        int scene;
        float cover;
    };
    const Expected expected[] = {{1, 0.0f}, {1, 0.25f}, {1, 0.5f}, {1, 0.75f}, {2, 1.0f},
                                 {2, 0.75f}, {2, 0.5f}, {2, 0.25f}, {2, 0.0f}};
    ASSERT_EQ(recorder_.frames.size(), 9u);
    for (std::size_t i = 0; i < recorder_.frames.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(recorder_.frames[i].scene, expected[i].scene);
        EXPECT_FLOAT_EQ(recorder_.frames[i].cover, expected[i].cover);
    }
    EXPECT_EQ(director.getRunningScene(), newScene_);
    EXPECT_FALSE(director.isInTransition());
    // The new scene is alive through the director and the fixture, so the one death is the old
    // scene's.
    EXPECT_EQ(deaths_, 1) << "the old scene is freed";
}

TEST_F(FadeTest, NewSceneRunsFromTheStartOfTheFadeAndOldOneStops) {
    Director& director = Director::getInstance();
    float newSceneTime = 0, oldSceneTime = 0;
    // Scheduled before the scene runs. The frame that starts the fade therefore adds nothing to
    // this clock, and the two after it add 0.5 s each.
    newScene_->schedule([&](float dt) { newSceneTime += dt; }, "clock");
    oldScene_->schedule([&](float dt) { oldSceneTime += dt; }, "clock");
    auto* fade = TransitionFade::create(2.0f, newScene_);
    director.replaceScene(fade);
    director.mainLoop(0.5f);  // the fade starts at the end of this frame
    EXPECT_TRUE(director.isInTransition());
    EXPECT_EQ(fade->getIncomingScene(), newScene_);
    EXPECT_TRUE(newScene_->isRunning());
    // The old scene stops running at once, although it is still the one drawn while the screen
    // darkens. Its clock stays at the 0.5 s of the first frame.
    EXPECT_FALSE(oldScene_->isRunning());
    director.mainLoop(0.5f);
    director.mainLoop(0.5f);
    EXPECT_FLOAT_EQ(newSceneTime, 1.0f);
    EXPECT_FLOAT_EQ(oldSceneTime, 0.5f);
}

TEST_F(FadeTest, NoInputIsDeliveredDuringTheFade) {
    Director& director = Director::getInstance();
    listen(oldScene_, "old");
    listen(newScene_, "new");
    // Delivered at the start of the first frame, before the fade takes over at its end, so the old
    // scene claims a touch that is still down when input stops.
    director.queueTouch(TouchPhase::Began, {5, 5});
    director.replaceScene(TransitionFade::create(1.0f, newScene_));
    director.mainLoop(0.25f);
    EXPECT_EQ(heard_, (std::vector<std::string>{"old:began"}));
    heard_.clear();
    // Three frames bring the fade to 0.75 s of its 1 s. The input queued in each is dropped and
    // not saved up, since the log is still empty after the fade has ended.
    for (int i = 0; i < 3; ++i) {
        director.queueTouch(TouchPhase::Ended, {5, 5});
        director.queueTouch(TouchPhase::Began, {5, 5});
        director.queueKeyReleased(KeyCode::Back);
        director.mainLoop(0.25f);
    }
    EXPECT_TRUE(director.isInTransition());
    director.mainLoop(0.25f);  // the fade ends in this frame
    EXPECT_FALSE(director.isInTransition());
    EXPECT_TRUE(heard_.empty()) << "nothing during the fade, and the old touch's end never arrives";
    // Ends a press that nobody holds any more, so it goes unheard; only the fresh press and key
    // reach the new scene.
    director.queueTouch(TouchPhase::Ended, {5, 5});
    director.queueTouch(TouchPhase::Began, {5, 5});
    director.queueKeyReleased(KeyCode::Back);
    director.mainLoop(0.25f);
    EXPECT_EQ(heard_, (std::vector<std::string>{"new:began", "new:key"}));
}

// A node that draws one named picture.
class PictureNode : public Node {
public:
    using Node::init;
    bool init(std::string path) {
        path_ = std::move(path);
        return Node::init();
    }
    void draw(Renderer& renderer, const AffineTransform& transform, float opacity) override {
        renderer.drawPicture(path_, Rect(0, 0, 1, 1), transform, Color3B{255, 255, 255}, opacity);
    }

private:
    std::string path_;
};

// A renderer that readies pictures ahead: what each frame drew and what it was asked to ready.
class PreparingRecorder : public Renderer {
public:
    struct Frame {
        std::vector<std::string> drawn, prepared;
    };
    void beginFrame() override { frames.emplace_back(); }
    void drawPicture(const std::string& path, const Rect&, const AffineTransform&, Color3B, float) override {
        frames.back().drawn.push_back(path);
    }
    void fillRect(const Rect&, const AffineTransform&, Color4B, float) override {}
    void endFrame() override {}
    bool preparesPictures() const override { return true; }
    // Noted in the current frame's record, so a picture readied before the first beginFrame would
    // have no record to go to.
    void preparePicture(const std::string& path) override { frames.back().prepared.push_back(path); }
    std::vector<Frame> frames;
};

TEST_F(FadeTest, TheNewScenesPicturesAreReadiedWhileTheOldSceneDarkens) {
    Director& director = Director::getInstance();
    PreparingRecorder recorder;
    director.setRenderer(&recorder);
    oldScene_->addChild(makeAutoreleased<PictureNode>("old.png"));
    auto* hidden = makeAutoreleased<PictureNode>("hidden.png");
    // Serves as the counter-example: an invisible node is not drawn, so its picture should not be
    // readied either.
    hidden->setVisible(false);
    newScene_->addChild(makeAutoreleased<PictureNode>("new.png"));
    newScene_->addChild(hidden);
    director.replaceScene(TransitionFade::create(1.0f, newScene_));
    // Frame i is drawn at i * 0.125 s of a one-second fade, so frames 0 to 3 show the old scene
    // and frame 4, at 0.5 s, is the first with the new one.
    for (int i = 0; i < 8; ++i) director.mainLoop(0.125f);
    // The recorder above is a local, so the director gets the fixture's renderer back before it
    // goes out of scope.
    director.setRenderer(&recorder_);

    using Paths = std::vector<std::string>;
    ASSERT_EQ(recorder.frames.size(), 8u);
    // The old scene shows until half-way.
    for (int i : {0, 1, 2, 3}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(recorder.frames[i].drawn, Paths{"old.png"});
        EXPECT_EQ(recorder.frames[i].prepared, Paths{"new.png"}) << "only what the new scene will draw";
    }
    for (int i : {4, 5, 6, 7}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(recorder.frames[i].drawn, Paths{"new.png"});
        EXPECT_TRUE(recorder.frames[i].prepared.empty());
    }
}

// A scene change asked for while a fade runs cuts the fade short.
void replaceDuringFade(bool intoAnotherFade, Counted* newScene, int& deaths) {
    Director& director = Director::getInstance();
    director.replaceScene(TransitionFade::create(1.0f, newScene));
    // Only starts the first fade, which takes over at the end of this frame; the next replaceScene
    // therefore meets a fade in progress.
    director.mainLoop(0.25f);
    auto* third = makeAutoreleased<Counted>(3, &deaths);
    // The cast gives both branches of the conditional the same type.
    director.replaceScene(intoAnotherFade ? static_cast<Scene*>(TransitionFade::create(0.5f, third)) : third);
    // Long enough for either variant: one frame makes the change, two play the 0.5 s fade, and one
    // is spare.
    for (int i = 0; i < 4; ++i) director.mainLoop(0.25f);
    EXPECT_EQ(director.getRunningScene(), third);
    EXPECT_FALSE(director.isInTransition());
    EXPECT_TRUE(third->isRunning());
    EXPECT_FALSE(newScene->isRunning());
    // The backdrop layer is checked as well, since leaving a scene has to stop its children and
    // not just the scene itself.
    EXPECT_EQ(newScene->getChildren().front()->isRunning(), false);
    EXPECT_EQ(deaths, 1) << "the old scene is freed; the test still holds the one it faded to";
    // Input is off during a fade, so cutting one short must still turn it back on.
    EXPECT_TRUE(director.getEventDispatcher().isEnabled());
}

TEST_F(FadeTest, ReplacingTheSceneDuringAFadeIsSafe) { replaceDuringFade(false, newScene_, deaths_); }

TEST_F(FadeTest, FadingAgainDuringAFadeIsSafe) { replaceDuringFade(true, newScene_, deaths_); }

}  // namespace
