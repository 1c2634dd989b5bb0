// The splash: shows "start/background.png", warms every scene and popup up once with the sound
// held off (a piece a frame), then hands over to the main menu without a transition.
// Required for: engine Layer/Scene; MenuScene, StageScene, the stage scenes and every popup.
#pragma once

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

#include <cstddef>

class StartScene : public engine::Layer {
public:
    static engine::Scene* createScene();
    static StartScene* create();

    bool init() override;

    void initData();
    void initScreen();
    void initGame(float dt);
    void changeScene(float dt);

private:
    float winWidth = 0.0f;
    float winHeight = 0.0f;
    float sx = 0.0f;
    float sy = 0.0f;
    std::size_t framesSeen_ = 0;  // frames the warm-up was called in
    std::size_t warmedUp_ = 0;    // pieces of the warm-up made so far
};
