// The game's application object: display set-up, the first scene, background and foreground.
// Required for: engine::Application (the engine calls the four hooks on its main thread).
#pragma once

#include "engine/base/Geometry.h"
#include "engine/director/Application.h"

class GameApp : public engine::Application {
public:
    // The logical window every scene lays itself out in, whatever the screen (portrait 9:16).
    // Everything that opens a window or a picture for the game sizes it from here.
    static constexpr engine::Size kDesignResolution{288, 512};

    GameApp();
    ~GameApp() override;

    void initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

private:
    bool inBackground_ = false;
    // The game was already paused (its pause popup up) when it left the front.
    bool pausedBeforeBackground_ = false;
};
