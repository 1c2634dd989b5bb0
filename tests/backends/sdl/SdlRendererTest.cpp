// Frames drawn by the SDL renderer into an offscreen picture, checked at chosen pixels: a broken
// transform, tint, opacity, z-order or glyph region shows up as a wrong colour.
#include "backends/sdl/PicturePrefetch.h"
#include "backends/sdl/SdlRenderer.h"
#include "backends/sdl/SurfacePng.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "tests/engine/resources/ContentFixtures.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

using engine::Color3B;
using engine::Color4B;

// A 288 × 512 logical window drawn onto 576 × 768 pixels: x is stretched by 2, y by 1.5, as an
// exact fit on a wider screen would.
constexpr int kPixelsW = 576;
constexpr int kPixelsH = 768;

class SdlRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::TextureCache::getInstance().clear();
        assets.writePng("white.png", 20, 20);
        std::vector<std::uint8_t> white(20 * 20 * 4, 255);
        assets.write("white.png", testing_assets::TempAssets::pngBytes(20, 20, white));
        scene = engine::Scene::create();
        scene->retain();
        background = engine::ColorLayer::create(Color4B{0, 0, 255, 255}, 288, 512);
        scene->addChild(background);
    }
    void TearDown() override {
        scene->release();
        engine::ReleasePool::current().drain();
    }

    // Draws the scene and returns the pixel at a window point (origin bottom-left).
    SDL_Color drawAndRead(engine::Vec2 windowPoint) {
        sdl::SdlRenderer renderer(target.renderer, engine::Size(288, 512));
        renderer.beginFrame();
        scene->visit(renderer, engine::AffineTransform::identity(), 1.0f);
        renderer.endFrame();
        SDL_FPoint p = renderer.toPixels(windowPoint);
        return target.pixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }

    // Draws one frame of `renderer` with only the picture at the middle of the window, and returns
    // the pixel there.
    SDL_Color drawAlone(sdl::SdlRenderer& renderer, const std::string& path) {
        scene->removeAllChildren();
        auto* sprite = engine::Sprite::create(path);
        sprite->setPosition(144, 256);
        scene->addChild(sprite);
        renderer.beginFrame();
        scene->visit(renderer, engine::AffineTransform::identity(), 1.0f);
        renderer.endFrame();
        const SDL_FPoint shown = renderer.toPixels({144, 256});
        return target.pixel(static_cast<int>(shown.x), static_cast<int>(shown.y));
    }

    static void expectNear(SDL_Color c, int r, int g, int b) {
        EXPECT_NEAR(c.r, r, 3);
        EXPECT_NEAR(c.g, g, 3);
        EXPECT_NEAR(c.b, b, 3);
    }

    testing_assets::TempAssets assets;
    sdl::OffscreenTarget target{kPixelsW, kPixelsH};
    engine::Scene* scene = nullptr;
    engine::ColorLayer* background = nullptr;
};

// The 576 x 768 output is wider than the game's shape: the picture is 432 x 768 in its middle,
// with a bar of the bar colour on each side on which nothing is drawn, not even a layer wider
// than the window.
TEST_F(SdlRendererTest, FitsThePictureInTheMiddleWithBarsOnTheSides) {
    ASSERT_TRUE(target);
    background->setContentSize({2000, 512});
    background->setPosition(-800, 0);
    expectNear(drawAndRead({1, 1}), 0, 0, 255);
    expectNear(drawAndRead({287, 511}), 0, 0, 255);
    sdl::SdlRenderer renderer(target.renderer, engine::Size(288, 512));
    renderer.setBarColor({40, 30, 50, 255});
    renderer.beginFrame();
    scene->visit(renderer, engine::AffineTransform::identity(), 1.0f);
    renderer.endFrame();
    EXPECT_FLOAT_EQ(renderer.toPixels({288, 512}).x, 504);
    EXPECT_FLOAT_EQ(renderer.toPixels({288, 512}).y, 0);
    EXPECT_FLOAT_EQ(renderer.toPixels({0, 0}).x, 72);
    EXPECT_FLOAT_EQ(renderer.toPixels({0, 0}).y, kPixelsH);
    for (int x : {0, 71, 504, kPixelsW - 1}) expectNear(target.pixel(x, 400), 40, 30, 50);
    for (int x : {72, 503}) expectNear(target.pixel(x, 400), 0, 0, 255);
}

TEST_F(SdlRendererTest, TintsASpriteAndKeepsItsCentreAndExtent) {
    auto* sprite = engine::Sprite::create("white.png");
    sprite->setPosition(100, 300);
    sprite->setColor(Color3B{180, 0, 0});
    scene->addChild(sprite);
    expectNear(drawAndRead({100, 300}), 180, 0, 0);
    expectNear(drawAndRead({109, 309}), 180, 0, 0);
    expectNear(drawAndRead({112, 300}), 0, 0, 255);  // just outside its 20 units
}

TEST_F(SdlRendererTest, FollowsRotationAndScaleThroughParents) {
    auto* parent = engine::Node::create();
    parent->setPosition(144, 256);
    parent->setScale(2.0f, 1.0f);
    scene->addChild(parent);
    auto* bar = engine::Sprite::create("white.png");
    bar->setScale(1.0f, 4.0f);  // 20 × 80 units before the parent's scale: a tall bar
    bar->setRotation(90);       // clockwise: now lying along x, 80 long
    bar->setColor(Color3B{0, 180, 0});
    parent->addChild(bar);
    // Lying along x and stretched by the parent: 160 wide and 20 high.
    expectNear(drawAndRead({144 + 75, 256}), 0, 180, 0);
    expectNear(drawAndRead({144 - 75, 256}), 0, 180, 0);
    expectNear(drawAndRead({144, 256 + 15}), 0, 0, 255);
}

TEST_F(SdlRendererTest, OpacityCascadesAndHigherZDrawsOnTop) {
    auto* under = engine::Sprite::create("white.png");
    under->setPosition(50, 50);
    under->setColor(Color3B{255, 255, 0});
    scene->addChild(under, 5);
    auto* over = engine::Sprite::create("white.png");
    over->setPosition(50, 50);
    over->setColor(Color3B{255, 0, 255});
    scene->addChild(over, 1);  // added later but lower: drawn first
    expectNear(drawAndRead({50, 50}), 255, 255, 0);

    auto* holder = engine::Node::create();
    holder->setOpacity(128);
    scene->addChild(holder, 10);
    auto* faded = engine::Sprite::create("white.png");
    faded->setPosition(200, 200);
    holder->addChild(faded);
    // Half-transparent white over the blue background.
    expectNear(drawAndRead({200, 200}), 128, 128, 255);
}

// A wholly opaque picture at full opacity covers what is under it without blending; the same
// texture drawn faded in the same frame, and a picture with see-through pixels, still blend.
TEST_F(SdlRendererTest, BlendsAllButSolidPicturesAtFullOpacity) {
    std::vector<std::uint8_t> halfRed(20 * 20 * 4, 0);
    for (std::size_t i = 0; i < halfRed.size(); i += 4) halfRed[i] = 255, halfRed[i + 3] = 128;
    assets.write("half_red.png", testing_assets::TempAssets::pngBytes(20, 20, halfRed));
    // The faded one is drawn first: the solid one's way of drawing must not reach back to it.
    auto* faded = engine::Sprite::create("white.png");
    faded->setPosition(150, 50);
    faded->setOpacity(128);
    scene->addChild(faded);
    auto* solid = engine::Sprite::create("white.png");
    solid->setPosition(50, 50);
    scene->addChild(solid);
    auto* seeThrough = engine::Sprite::create("half_red.png");
    seeThrough->setPosition(250, 50);
    scene->addChild(seeThrough);
    expectNear(drawAndRead({50, 50}), 255, 255, 255);
    expectNear(drawAndRead({150, 50}), 128, 128, 255);
    expectNear(drawAndRead({250, 50}), 128, 0, 127);
}

// Solid means every pixel of the box that shows is opaque: a transparent margin is left out of
// the box, but a hole or a see-through pixel inside it is not.
TEST(OpaqueBounds, SaysWhetherAllThatShowsIsOpaque) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> clear;  // pixels (x, y) of a 4 x 4 opaque picture made clear
        std::uint8_t alphaAt11 = 255;            // pixel (1, 1)'s alpha when not clear
        bool solid;
        int w, h;
    };
    const Case cases[] = {
        {"all opaque", {}, 255, true, 4, 4},
        {"clear margin", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, 255, true, 4, 3},
        {"clear hole", {{1, 1}}, 255, false, 4, 4},
        {"see-through pixel", {}, 200, false, 4, 4},
    };
    for (const Case& c : cases) {
        engine::Picture picture;
        picture.width = picture.height = picture.fileWidth = picture.fileHeight = 4;
        picture.rgba.assign(4 * 4 * 4, 255);
        picture.rgba[(1 * 4 + 1) * 4 + 3] = c.alphaAt11;
        for (auto [x, y] : c.clear) picture.rgba[(static_cast<std::size_t>(y) * 4 + x) * 4 + 3] = 0;
        const sdl::PixelBox box = sdl::opaqueBounds(picture);
        EXPECT_EQ(box.solid, c.solid) << c.name;
        EXPECT_EQ(box.w, c.w) << c.name;
        EXPECT_EQ(box.h, c.h) << c.name;
    }
}

TEST_F(SdlRendererTest, DrawsEachGlyphFromItsOwnRegionOfThePage) {
    // A 2 × 1 page: glyph 'a' is the red left half, 'b' the green right half.
    std::vector<std::uint8_t> page;
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 20; ++x) {
            const bool left = x < 10;
            page.insert(page.end(), {static_cast<std::uint8_t>(left ? 255 : 0), static_cast<std::uint8_t>(left ? 0 : 255), 0, 255});
        }
    }
    assets.write("font.png", testing_assets::TempAssets::pngBytes(20, 10, page));
    assets.write("font.fnt",
                 "info face=\"t\" size=10\ncommon lineHeight=10 base=10 scaleW=20 scaleH=10 pages=1\n"
                 "page id=0 file=\"font.png\"\nchars count=2\n"
                 "char id=97 x=0 y=0 width=10 height=10 xoffset=0 yoffset=0 xadvance=10 page=0\n"
                 "char id=98 x=10 y=0 width=10 height=10 xoffset=0 yoffset=0 xadvance=10 page=0\n");
    auto* label = engine::Label::createWithBMFont("font.fnt", "ba");
    label->setPosition(100, 100);
    scene->addChild(label);
    expectNear(drawAndRead({95, 100}), 0, 255, 0);   // 'b' on the left
    expectNear(drawAndRead({105, 100}), 255, 0, 0);  // 'a' on the right
}

TEST_F(SdlRendererTest, TrimsTransparentMarginsWithoutMovingWhatShows) {
    // Only the top-left 5 × 5 corner of a 20 × 20 picture shows; a wholly clear picture shows nothing.
    std::vector<std::uint8_t> corner(20 * 20 * 4, 0);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x) {
            std::uint8_t* p = &corner[(static_cast<std::size_t>(y) * 20 + x) * 4];
            p[0] = 255, p[3] = 255;
        }
    assets.write("corner.png", testing_assets::TempAssets::pngBytes(20, 20, corner));
    assets.write("clear.png", testing_assets::TempAssets::pngBytes(20, 20, std::vector<std::uint8_t>(20 * 20 * 4, 0)));
    auto* sprite = engine::Sprite::create("corner.png");
    sprite->setPosition(100, 100);
    scene->addChild(sprite);
    auto* clear = engine::Sprite::create("clear.png");
    clear->setPosition(200, 100);
    scene->addChild(clear);
    EXPECT_EQ(clear->getContentSize(), engine::Size(20, 20));
    expectNear(drawAndRead({92, 108}), 255, 0, 0);   // the picture's top-left corner
    expectNear(drawAndRead({104, 96}), 0, 0, 255);   // its clear rest
    expectNear(drawAndRead({200, 100}), 0, 0, 255);
}

TEST_F(SdlRendererTest, KeepsLargePicturesNoLargerThanTheOutput) {
    std::vector<std::uint8_t> big(1440 * 2560 * 4, 255);
    assets.write("big.png", testing_assets::TempAssets::pngBytes(1440, 2560, big));
    auto* sprite = engine::Sprite::create("big.png");
    sprite->setScale(0.2f);
    sprite->setPosition(144, 256);
    sprite->setColor(Color3B{0, 0, 0});
    scene->addChild(sprite);
    EXPECT_EQ(sprite->getContentSize(), engine::Size(1440, 2560));  // the game's sizes are the file's
    sdl::SdlRenderer renderer(target.renderer, engine::Size(288, 512));
    renderer.beginFrame();
    scene->visit(renderer, engine::AffineTransform::identity(), 1.0f);
    renderer.endFrame();
    const engine::Picture* copy = engine::TextureCache::getInstance().loadScaled("big.png", kPixelsW, kPixelsH);
    ASSERT_NE(copy, nullptr);
    EXPECT_LE(copy->width, kPixelsW);
    EXPECT_LE(copy->height, kPixelsH);
    // Drawn over the whole window all the same.
    expectNear(target.pixel(2, 2), 0, 0, 0);
    expectNear(target.pixel(kPixelsW - 3, kPixelsH - 3), 0, 0, 0);
}

// A picture decoded ahead goes up in bands of rows; drawn before its last band, it is finished
// then, whole and once.
TEST_F(SdlRendererTest, FinishesAPictureGoingUpInBandsWhenItIsDrawn) {
    std::vector<std::uint8_t> halves(20 * 40 * 4, 255);
    for (std::size_t i = 0; i < halves.size(); i += 4) {
        const bool top = i < halves.size() / 2;
        halves[i + 1] = top ? 0 : 255;  // red above, yellow below
        halves[i + 2] = 0;
    }
    assets.write("halves.png", testing_assets::TempAssets::pngBytes(20, 40, halves));
    // 576 x 768 holds the game's picture at 432 x 768.
    sdl::PicturePrefetch prefetch({"halves.png"}, 432, 768, 1);
    for (int i = 0; i < 500 && prefetch.finished() < 1; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(prefetch.finished(), 1u);
    sdl::SdlRenderer renderer(target.renderer, engine::Size(288, 512));
    renderer.setPrefetch(&prefetch);
    renderer.beginFrame();
    EXPECT_TRUE(renderer.uploadPrepared(20 * 4 * 5));  // the first five rows
    EXPECT_TRUE(renderer.uploads().empty());

    auto* sprite = engine::Sprite::create("halves.png");
    sprite->setPosition(100, 100);
    scene->addChild(sprite);
    scene->visit(renderer, engine::AffineTransform::identity(), 1.0f);
    renderer.endFrame();
    const auto at = [&](engine::Vec2 p) {
        const SDL_FPoint pixel = renderer.toPixels(p);
        return target.pixel(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
    };
    expectNear(at({100, 118}), 255, 0, 0);
    expectNear(at({100, 82}), 255, 255, 0);
    ASSERT_EQ(renderer.uploads().size(), 1u);
    EXPECT_EQ(renderer.uploads()[0].path, "halves.png");
    EXPECT_FALSE(renderer.uploadPrepared(SIZE_MAX));
}

// At a scene change the textures the new frame did not draw go, but those asked for; a picture
// let go and drawn again is made again and looks as before.
TEST_F(SdlRendererTest, ReleasesTexturesNotDrawnNorKeptAndRemakesThemWhenDrawn) {
    std::vector<std::uint8_t> red(20 * 20 * 4, 255);
    for (std::size_t i = 0; i < red.size(); i += 4) red[i + 1] = red[i + 2] = 0;
    for (const char* path : {"drawn.png", "kept.png", "gone.png"}) {
        assets.write(path, testing_assets::TempAssets::pngBytes(20, 20, red));
    }
    sdl::SdlRenderer renderer(target.renderer, engine::Size(288, 512));
    const auto drawFrame = [&](std::vector<const char*> paths) {
        scene->removeAllChildren();
        float x = 50;
        for (const char* path : paths) {
            auto* sprite = engine::Sprite::create(path);
            sprite->setPosition(x, 100);
            scene->addChild(sprite);
            x += 50;
        }
        renderer.beginFrame();
        scene->visit(renderer, engine::AffineTransform::identity(), 1.0f);
        renderer.endFrame();
    };
    drawFrame({"drawn.png", "kept.png", "gone.png"});
    ASSERT_EQ(renderer.uploadedTextureCount(), 3u);
    drawFrame({"drawn.png"});
    EXPECT_EQ(renderer.drawnLastFrame(), std::vector<std::string>{"drawn.png"});
    renderer.releaseTextures([](const std::string& path) { return path == "kept.png"; });
    EXPECT_EQ(renderer.uploadedTextureCount(), 2u);
    EXPECT_EQ(renderer.uploads().size(), 3u);

    drawFrame({"gone.png"});
    EXPECT_EQ(renderer.uploadedTextureCount(), 3u);
    // Made again, it keeps its one record of what was uploaded.
    ASSERT_EQ(renderer.uploads().size(), 3u);
    EXPECT_EQ(renderer.uploads().back().path, "gone.png");
    const SDL_FPoint shown = renderer.toPixels({50, 100});
    expectNear(target.pixel(static_cast<int>(shown.x), static_cast<int>(shown.y)), 255, 0, 0);
}

// A picture the workers were asked for is drawn right in the frame that first needs it, whether
// they have not reached it, are decoding it or are done: never half decoded, uploaded once.
TEST_F(SdlRendererTest, DrawsAPictureAskedForBeforeItsDecodeFinished) {
    std::vector<std::uint8_t> green(300 * 300 * 4, 255);
    for (std::size_t i = 0; i < green.size(); i += 4) green[i] = green[i + 2] = 0;
    std::vector<std::string> paths;
    for (int i = 0; i < 6; ++i) {
        paths.push_back("green_" + std::to_string(i) + ".png");
        assets.write(paths.back(), testing_assets::TempAssets::pngBytes(300, 300, green));
    }
    sdl::PicturePrefetch prefetch(paths, 432, 768, 2);
    sdl::SdlRenderer renderer(target.renderer, engine::Size(288, 512));
    renderer.setPrefetch(&prefetch);
    for (const std::string& path : paths) expectNear(drawAlone(renderer, path), 0, 255, 0);
    EXPECT_EQ(renderer.uploads().size(), paths.size());
    EXPECT_EQ(renderer.lateCounts().madeWhenDrawn, paths.size());
    EXPECT_LE(renderer.lateCounts().decodedWhenDrawn, paths.size());
}

// A fade hands the renderer the incoming scene's pictures: they are decoded ahead and made
// textures between frames, so the frame that first draws them makes nothing; one already a
// texture is not decoded again. A scene change that lets textures go while one is still going up
// leaves that one to finish and draw whole.
TEST_F(SdlRendererTest, PreparesAFadesPicturesAheadAndFinishesOneGoingUpAcrossAChange) {
    std::vector<std::uint8_t> red(20 * 20 * 4, 255);
    for (std::size_t i = 0; i < red.size(); i += 4) red[i + 1] = red[i + 2] = 0;
    for (const char* path : {"held.png", "next.png", "band.png"}) {
        assets.write(path, testing_assets::TempAssets::pngBytes(20, 20, red));
    }
    sdl::PicturePrefetch prefetch({}, 432, 768, 1);
    sdl::SdlRenderer renderer(target.renderer, engine::Size(288, 512));
    renderer.setPrefetch(&prefetch);
    ASSERT_TRUE(renderer.preparesPictures());
    const auto waitFor = [&](std::size_t finished) {
        for (int i = 0; i < 500 && prefetch.finished() < finished; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return prefetch.finished();
    };
    drawAlone(renderer, "held.png");
    const std::size_t lateBefore = renderer.lateCounts().madeWhenDrawn;
    renderer.preparePicture("held.png");
    renderer.preparePicture("next.png");
    ASSERT_EQ(waitFor(1), 1u);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(prefetch.finished(), 1u) << "a picture already a texture was decoded again";
    EXPECT_TRUE(renderer.uploadPrepared(SIZE_MAX));
    EXPECT_TRUE(renderer.holdsTexture("next.png"));
    expectNear(drawAlone(renderer, "next.png"), 255, 0, 0);
    EXPECT_EQ(renderer.lateCounts().madeWhenDrawn, lateBefore);

    renderer.preparePicture("band.png");
    ASSERT_EQ(waitFor(2), 2u);
    EXPECT_TRUE(renderer.uploadPrepared(20 * 4 * 5));  // five rows of twenty
    renderer.releaseTextures([](const std::string&) { return false; });
    EXPECT_FALSE(renderer.holdsTexture("held.png"));
    EXPECT_TRUE(renderer.uploadPrepared(SIZE_MAX));
    EXPECT_TRUE(renderer.holdsTexture("band.png"));
    expectNear(drawAlone(renderer, "band.png"), 255, 0, 0);
}

}  // namespace
