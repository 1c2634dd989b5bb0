// A fresh director with a 288 x 512 view running an empty scene, for engine tests whose nodes
// must be in the running scene to tick, act or hear input; the director is reset afterwards.
#pragma once

#include "engine/director/Director.h"
#include "engine/director/View.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

namespace testsupport {

class RunningSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director& director = engine::Director::getInstance();
        director.reset();
        director.setView(engine::View::create("test", engine::Size(288, 512)));
        scene = engine::Scene::create();
        director.runWithScene(scene);
    }
    void TearDown() override { engine::Director::getInstance().reset(); }

    // Runs `count` whole frames of `dt` seconds.
    static void frames(int count, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < count; ++i) engine::Director::getInstance().mainLoop(dt);
    }

    engine::Scene* scene = nullptr;
};

}  // namespace testsupport
