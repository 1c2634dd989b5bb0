/*
 * Runs short scenario scripts through the headless runner and checks what comes out: a status, the
 * dumps and the error text. Two small apps stand in for the game, one with a node that keeps
 * moving and one that commits the store twice on a touch. The run helper gives each script its own
 * temporary folder, a fixed date and a fresh app, and returns the output as strings. The key-value
 * store and the director are process-wide singletons, so a hook set on the store outlives a run
 * unless the test takes it off.
 */
#include "apps/pondervale-headless/ScenarioRunner.h"

#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/director/View.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/services/KeyValueStore.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sstream>

namespace {

// Something that moves every frame (an action with an easing and a timer), so that any
// difference between two runs shows in the dumps.
class MovingLayer : public engine::Layer {
public:
    bool init() override {
        if (!engine::Layer::init()) return false;
        engine::Node* dot = engine::Node::create();
        dot->setName("dot");
        addChild(dot);
        dot->runAction(engine::EaseElasticOut::create(engine::MoveTo::create(2.0f, {200, 300})));
        // The angle builds up from each step's dt, so one frame more, less or of another length
        // changes the dumped rotation.
        schedule([dot](float dt) { dot->setRotation(dot->getRotation() + 90.0f * dt); }, "spin");
        auto* touch = engine::EventListenerTouchOneByOne::create();
        touch->onTouchBegan = [dot](engine::Touch* t, engine::Event*) {
            // The touch leaves a value that can be read back: x 150 gives a scale of 1.5, which
            // the first test looks for in its dump.
            dot->setScale(t->getLocation().x / 100.0f);
            return true;
        };
        engine::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(touch, this);
        return true;
    }
};

class TestApp : public engine::Application {
public:
    bool applicationDidFinishLaunching() override {
        engine::Director& director = engine::Director::getInstance();
        director.setView(engine::View::create("test", engine::Size(288, 512)));
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(engine::makeAutoreleased<MovingLayer>());
        director.runWithScene(scene);
        return true;
    }
    // Stopping the animation is what keeps the frame count still between the script's background
    // and foreground commands.
    void applicationDidEnterBackground() override { engine::Director::getInstance().stopAnimation(); }
    void applicationWillEnterForeground() override { engine::Director::getInstance().startAnimation(); }
};

struct RunResult {
    int status;
    std::string dumps;
    std::string errors;
};

// Saves twice on a touch, like a game that commits once more before the frame ends.
class SavingTwiceApp : public engine::Application {
public:
    // Both flushes happen inside one touch callback, so a single tap command covers two commits
    // and the runner has to report on them together.
    bool applicationDidFinishLaunching() override {
        engine::Director& director = engine::Director::getInstance();
        director.setView(engine::View::create("test", engine::Size(288, 512)));
        engine::Scene* scene = engine::Scene::create();
        auto* touch = engine::EventListenerTouchOneByOne::create();
        touch->onTouchBegan = [](engine::Touch*, engine::Event*) {
            engine::KeyValueStore& store = engine::KeyValueStore::getInstance();
            store.setInteger("first", 1);
            store.flush();
            store.setInteger("second", 2);
            store.flush();
            return true;
        };
        director.getEventDispatcher().addEventListenerWithSceneGraphPriority(touch, scene);
        director.runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

// Parses and runs one script with a new App. The text is copied out of the streams before the
// temporary folder goes, so results of several runs can be compared. A script that does not parse
// is handed on too, and comes back as a status and an error text.
template <typename App = TestApp>
RunResult run(const std::string& script) {
    testsupport::TempDir dir;
    testsupport::LogCapture quiet;
    // The first field is the name that error messages begin with, as in "test.scenario:3:".
    headless::ScenarioSetup setup{"test.scenario", dir.file("progress.store"), {2025, 6, 1},
                                  [] { return std::make_unique<App>(); }, {}};
    std::ostringstream dumps, errors;
    int status = headless::runScenario(headless::parseScenario(script, {288, 512}), setup, dumps, errors);
    return {status, dumps.str(), errors.str()};
}

TEST(ScenarioRunner, TheSameScriptGivesTheSameDumpsByteForByte) {
    const std::string script = "launch\nwait 0.7\ntap 150 20\ndump\nbackground\nwait 1\nforeground\nframes 33\ndump\n";
    RunResult first = run(script);
    RunResult second = run(script);
    // Stops here on a failed run, since the lines parsed below would not be there.
    ASSERT_EQ(first.status, headless::kRunOk) << first.errors;
    EXPECT_EQ(first.dumps, second.dumps);

    // Each dump is one line of JSON, so two reads give the dump before the background and the one
    // after it.
    std::istringstream lines(first.dumps);
    std::string line;
    std::getline(lines, line);
    auto a = nlohmann::json::parse(line);
    std::getline(lines, line);
    auto b = nlohmann::json::parse(line);
    EXPECT_EQ(a["frame"], 44);  // 42 of the wait, 2 of the tap
    EXPECT_EQ(b["frame"], 77);  // none in the background
    // Time goes on in the background although frames do not: 44 frames, 60 for the second waited
    // there and 33 after it make 137 sixtieths.
    EXPECT_DOUBLE_EQ(b["time"].get<double>(), 137 / 60.0);
    // The path goes from the scene to its layer to the dot.
    EXPECT_EQ(a["tree"]["children"][0]["children"][0]["scale_x"], 1.5);
}

TEST(ScenarioRunner, FailuresNameTheLineAndSetTheStatus) {
    struct Case {
        const char* script;
        int status;
        const char* message;
    };
    // The first script fails in parsing, the second parses and fails only when its command runs,
    // hence the two statuses.
    const Case cases[] = {
        {"launch\ndump\nwiggle\n", headless::kScriptError, "test.scenario:3: unknown command 'wiggle'"},
        {"launch\njava NoSuchEntry 1\n", headless::kRunFailed, "test.scenario:2: no host entry point 'NoSuchEntry'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        RunResult result = run(c.script);
        EXPECT_EQ(result.status, c.status);
        EXPECT_NE(result.errors.find(c.message), std::string::npos) << result.errors;
    }
}

TEST(ScenarioRunner, AFailedCommitKeepsItsReasonWhenALaterOneInTheSameCommandSucceeds) {
    engine::KeyValueStore& store = engine::KeyValueStore::getInstance();
    int copies = 0;
    // The counter is tested before it goes up: the first commit sees 0 and is refused, the second
    // sees 1 and is accepted.
    store.setDurableCopy([&copies](const std::string&) { return copies++ > 0; });  // refuses the first
    RunResult result = run<SavingTwiceApp>("launch\ntap 10 10\nframes 2\n");
    // The hook holds a reference to a local counter while the store lives on, so it must be
    // removed before this test returns.
    store.setDurableCopy({});
    EXPECT_EQ(result.status, headless::kRunFailed);
    EXPECT_NE(result.errors.find("test.scenario:2: the store could not be saved: the durable copy was refused"),
              std::string::npos)
        << result.errors;
    // Shows that the second commit did reach the copy and succeeded, so the error reported above
    // survived a later success.
    EXPECT_EQ(copies, 2);
}

}  // namespace
