// The canvas every picture and layout of the game is drawn for: portrait, 1440 × 2560. A scene
// scales its pictures by the window's share of it and places a design point at the same fraction
// of the window, so the whole canvas fills whatever logical window the game runs in.
// Required for: engine Geometry. Header-only; every game folder and the tools may use it.
#pragma once

#include "engine/base/Geometry.h"

#include <tuple>

struct DesignCanvas {
    static constexpr float kWidth = 1440.0f;
    static constexpr float kHeight = 2560.0f;

    // The scale factors onto `window`: (window width / 1440, window height / 2560), 0.2 each in
    // the 288 × 512 window. A scene keeps them as its sx and sy:
    // `std::tie(sx, sy) = DesignCanvas::scaleTo(window);`
    static constexpr std::tuple<float, float> scaleTo(engine::Size window) {
        return {window.width / kWidth, window.height / kHeight};
    }
};
