// A stage scene running on the real director with the headless audio recorder, a store in a
// temporary folder and pictures of known sizes, stepped frame by frame at 60 frames a second.
#pragma once

#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <typeinfo>
#include <vector>

#include "backends/headless/RecordingAudioPlayer.h"
#include "engine/director/Director.h"
#include "engine/director/Transition.h"
#include "engine/director/View.h"
#include "engine/platform/Platform.h"
#include "engine/resources/AssetFiles.h"
#include "engine/scene/Scene.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/NotificationCenter.h"
#include "engine/services/RefString.h"
#include "game/audio/AudioManager.h"
#include "game/play/GameScene_Stage.h"
#include "game/play/StageScenes.h"
#include "game/play/StageWorld.h"
#include "tests/support/StageTestAccess.h"
#include "game/progress/ProgressKeys.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace stagetest {

inline constexpr float kFrame = 1.0f / 60.0f;

// The top bar's ball button, as its menu hands it to menuCallback.
engine::Ref* ballButtonOf(GameScene_Stage* stage);
// The stage's own child that `shown` points at (to move what the probe shows).
engine::Node* childOf(GameScene_Stage* stage, const engine::Node* shown);

// The asset folder shared by every test of this program.
const std::string& assetRoot();

class StageTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Saved progress before the scene is built.
    void setStore(const std::string& key, int value) { store().setInteger(key, value); }
    engine::KeyValueStore& store() { return engine::KeyValueStore::getInstance(); }

    // Drops every scene and sets the window up again, for a second scene in one test.
    void resetDirector();
    // Builds the stage-group scene for `stage` through the game's picker and runs it.
    GameScene_Stage* start(int stage);
    // As start, then takes the stage's own blocks away (bodies and pictures), leaving the ground
    // and the goal: an open field of that group for tests of single rows, shots and the goal box.
    GameScene_Stage* startOpen(int stage);
    // The stage layer of the running scene (through a fade: of its incoming scene).
    engine::Node* runningLayer() const;
    // Its dynamic type (the layer must exist).
    const std::type_info& layerType() const {
        const engine::Node* layer = runningLayer();
        return typeid(*layer);
    }

    // The stage's world and the ball's body (null before the start is chosen).
    b2World* world() { return &StageTestAccess::world(*stage).physics(); }
    b2Body* ballBody() { return StageTestAccess::world(*stage).ballBody(); }

    void frames(int count);
    void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }
    void touch(engine::TouchPhase phase, engine::Vec2 at);
    void tap(engine::Vec2 at);
    void backKey();

    // Runs the scene on until the ball waits on the ground (4 s), then fixes its place at x.
    void placeBall(float x);
    // Puts the ball's body at a window point, at rest, and runs one frame.
    void moveBallTo(engine::Vec2 at);

    void post(const char* channel, int code);
    long effects(const std::string& path) const;

    testsupport::TempDir dir;
    testsupport::LogCapture log;
    // One recorder for the process: the audio manager keeps the player it met first.
    static inline headless::RecordingAudioPlayer audio;
    GameScene_Stage* stage = nullptr;
};

}  // namespace stagetest
