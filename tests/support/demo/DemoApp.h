// A small engine application for trying the headless runner before the game has one: a scene
// with a picture, a timer, a touch listener, the back key, a fade to a second scene, a sound,
// a host call and a host entry point.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/director/Application.h"

namespace demo {

class DemoApp : public engine::Application {
public:
    // The demo's logical window.
    static constexpr engine::Size kWindow{288, 512};

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};

}  // namespace demo
