// A running game world for the navigation scene tests: the headless backend, a 288 x 512 view,
// a store in a temp folder and the real assets.
#pragma once

#include "backends/headless/HeadlessBackend.h"
#include "engine/director/Director.h"
#include "engine/resources/AssetFiles.h"
#include "engine/scene/Scene.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/NotificationCenter.h"
#include "engine/services/RefString.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <string>

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        audio().reset();
        host().reset();
        clock().setDate({2026, 6, 15});
        engine::setAssetRoot(PV_ASSETS_DIR);
        director().reset();
        auto* view = engine::View::create("test", engine::Size(288, 512));
        view->setDesignResolutionSize(288, 512, engine::ResolutionPolicy::ExactFit);
        director().setView(view);
        store().setFilePath(dir.file("store.bin"));
    }

    void TearDown() override { director().reset(); }

    // One backend for the whole program: the audio manager keeps the player it first sees.
    static headless::HeadlessBackend& backend() {
        static headless::HeadlessBackend instance;
        return instance;
    }
    static headless::RecordingAudioPlayer& audio() { return backend().audio(); }
    static headless::RecordingHostMethods& host() { return backend().host(); }
    static headless::FixedLocalClock& clock() { return backend().clock(); }
    static engine::Director& director() { return engine::Director::getInstance(); }
    static engine::KeyValueStore& store() { return engine::KeyValueStore::getInstance(); }

    // Runs `scene` and its first frame.
    static void run(engine::Scene* scene) {
        director().runWithScene(scene);
        backend().runFrames(1);
    }

    static void advance(float seconds) { backend().runFrames(static_cast<long>(seconds * 60.0f + 0.5f)); }

    static void post(const char* channel, const char* code) {
        engine::NotificationCenter::getInstance().postNotification(channel, engine::RefString::create(code));
    }

    testsupport::TempDir dir;
};
