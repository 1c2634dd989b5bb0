// A running game world for the navigation scene tests: a 288 x 512 view, a store in a temp
// folder, a settable local date, the recording audio player and the real assets.
#pragma once

#include "backends/headless/RecordingAudioPlayer.h"
#include "engine/director/Director.h"
#include "engine/platform/LocalClock.h"
#include "engine/platform/Platform.h"
#include "engine/resources/AssetFiles.h"
#include "engine/scene/Scene.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/NotificationCenter.h"
#include "engine/services/RefString.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <string>

class SettableClock : public engine::LocalClock {
public:
    engine::LocalDate date{2026, 6, 15};
    engine::LocalDate today() override { return date; }
};

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        static headless::RecordingAudioPlayer player;  // the audio manager keeps the first one
        audio = &player;
        audio->reset();
        engine::Platform::installAudioPlayer(audio);
        engine::Platform::installLocalClock(&clock);
        engine::setAssetRoot(PV_ASSETS_DIR);
        director().reset();
        auto* view = engine::View::create("test");
        view->setDesignResolutionSize(288, 512, engine::ResolutionPolicy::ExactFit);
        director().setView(view);
        store().setFilePath(dir.file("store.bin"));
    }

    void TearDown() override {
        director().reset();
        engine::Platform::installLocalClock(nullptr);
    }

    static engine::Director& director() { return engine::Director::getInstance(); }
    static engine::KeyValueStore& store() { return engine::KeyValueStore::getInstance(); }

    // Runs `scene` and its first frame.
    void run(engine::Scene* scene) {
        director().runWithScene(scene);
        director().mainLoop(kFrame);
    }

    void advance(float seconds) {
        for (int frame = 0, frames = static_cast<int>(seconds / kFrame + 0.5f); frame < frames; ++frame)
            director().mainLoop(kFrame);
    }

    static void post(const char* channel, const char* code) {
        engine::NotificationCenter::getInstance().postNotification(channel, engine::RefString::create(code));
    }

    static constexpr float kFrame = 1.0f / 60.0f;
    testsupport::TempDir dir;
    SettableClock clock;
    headless::RecordingAudioPlayer* audio = nullptr;
};
