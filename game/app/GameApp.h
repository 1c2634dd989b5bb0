// The game's application object: display set-up, the first scene, background and foreground.
// Required for: engine::Application (the engine calls the four hooks on its main thread).
#pragma once

#include "engine/director/Application.h"

class GameApp : public engine::Application {
public:
    GameApp();
    ~GameApp() override;

    void initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
