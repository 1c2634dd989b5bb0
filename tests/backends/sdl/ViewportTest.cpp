// The desktop's mapping of the game's 288 x 512 units onto a window of any shape: drawing and
// clicks go through the same rectangle, and a click on a bar lands nowhere.
#include "backends/sdl/Viewport.h"

#include <gtest/gtest.h>

namespace {

TEST(Viewport, KeepsThePictureShapeCentredWithBarsOnTheLongSides) {
    struct Case {
        const char* window;
        float width, height;
        SDL_FRect picture;
    };
    const Case cases[] = {
        {"phone shape", 576, 1024, {0, 0, 576, 1024}},
        {"16:10", 1280, 800, {415, 0, 450, 800}},
        {"tall", 400, 1000, {0, 144, 400, 711}},
        {"odd leftover pixel", 301, 512, {6, 0, 288, 512}},
    };
    for (const Case& c : cases) {
        const sdl::Viewport v = sdl::Viewport::fit({288, 512}, c.width, c.height);
        EXPECT_FLOAT_EQ(v.pixels.x, c.picture.x) << c.window;
        EXPECT_FLOAT_EQ(v.pixels.y, c.picture.y) << c.window;
        EXPECT_FLOAT_EQ(v.pixels.w, c.picture.w) << c.window;
        EXPECT_FLOAT_EQ(v.pixels.h, c.picture.h) << c.window;
    }
}

TEST(Viewport, AClickMapsBackToTheUnitsItWasDrawnAtAndABarClickToNothing) {
    const sdl::Viewport v = sdl::Viewport::fit({288, 512}, 1280, 800);
    for (engine::Vec2 unit : {engine::Vec2{0.5f, 0.5f}, engine::Vec2{144, 256}, engine::Vec2{287, 511}, engine::Vec2{10, 500}}) {
        const std::optional<engine::Vec2> back = v.toUnits(v.toPixels(unit));
        ASSERT_TRUE(back.has_value()) << unit.x << ", " << unit.y;
        EXPECT_NEAR(back->x, unit.x, 1e-3);
        EXPECT_NEAR(back->y, unit.y, 1e-3);
    }
    // The top-left corner of the picture is the top-left of the game's units.
    EXPECT_NEAR(v.toPixels({0, 512}).x, 415, 1e-3);
    EXPECT_NEAR(v.toPixels({0, 512}).y, 0, 1e-3);
    for (SDL_FPoint bar : {SDL_FPoint{10, 400}, SDL_FPoint{414.5f, 10}, SDL_FPoint{865, 400}, SDL_FPoint{1279, 799}}) {
        EXPECT_FALSE(v.toUnits(bar).has_value()) << bar.x << ", " << bar.y;
    }
    // A drag that leaves the picture is held at its edge.
    const engine::Vec2 held = v.toUnitsClamped({1200, -50});
    EXPECT_FLOAT_EQ(held.x, 288);
    EXPECT_FLOAT_EQ(held.y, 512);
}

}  // namespace
