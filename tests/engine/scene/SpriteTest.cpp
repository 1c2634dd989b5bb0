/*
 * Tests sprites and colour layers against real files in a scratch asset folder, together with the
 * bounded file reads beneath them. The fixture writes a valid PNG, a broken one and a 100-byte
 * text file, points the asset root at them and collects log lines, so tests can check both the
 * result and what was logged. The drawing test visits a small tree with a renderer that stores its
 * calls, then compares sizes, transforms, tints and opacities.
 */
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/Renderer.h"
#include "engine/resources/AssetFiles.h"
#include "engine/resources/PictureInfo.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A scratch asset folder with a real PNG, a damaged one and a large file.
class PictureFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep the folders apart when tests run in parallel.
        root_ = fs::temp_directory_path() / ("pv_sprite_" + std::to_string(::getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(root_ / "game");
        // 30 by 20 pixels of four bytes each make 2400 bytes, and the last argument of the write
        // is the row stride, 30 * 4 = 120.
        std::vector<unsigned char> pixels(30 * 20 * 4, 200);
        stbi_write_png((root_ / "game/box.png").c_str(), 30, 20, 4, pixels.data(), 30 * 4);
        // The eight signature bytes are right but what follows is no header, so checking the
        // signature alone would accept this file.
        std::ofstream(root_ / "game/broken.png", std::ios::binary) << "\x89PNG\r\n\x1a\nnot a header at all";
        std::ofstream(root_ / "big.txt") << std::string(100, 'x');
        setAssetRoot(root_.string());
        setLogSink([this](const std::string& line) { lines_.push_back(line); });
        Director::getInstance().reset();
        Director::getInstance().setView(View::create("test", Size(288, 512)));
    }
    // The sink captures this fixture, so it has to be cleared before the fixture goes away. The
    // Director is reset first, while the sink and the files are still in place.
    void TearDown() override {
        Director::getInstance().reset();
        setLogSink(nullptr);
        setAssetRoot("");
        fs::remove_all(root_);
    }
    int linesStartingWith(const std::string& prefix) const {
        int n = 0;
        // rfind with start position 0 can match only at the beginning of the line, which makes it
        // a prefix test.
        for (const auto& line : lines_) n += line.rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    }

    fs::path root_;
    std::vector<std::string> lines_;
};

TEST_F(PictureFiles, SpriteTakesItsSizeFromThePictureHeader) {
    Sprite* sprite = Sprite::create("game/box.png");
    EXPECT_EQ(sprite->getContentSize(), Size(30, 20));
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(sprite->getPicturePath(), "game/box.png");
    sprite->setScale(0.2f);
    sprite->setPosition(100, 100);
    Rect box = sprite->getBoundingBox();
    EXPECT_FLOAT_EQ(box.size.width, 6);
    // The anchor is the centre, so the 6-unit width spreads evenly about x = 100 and starts at 97.
    EXPECT_FLOAT_EQ(box.minX(), 97);
    EXPECT_TRUE(lines_.empty());
}

TEST_F(PictureFiles, BadPicturesGiveAnEmptySpriteAndOneLogLine) {
    struct Case {
        const char* path;
        const char* prefix;
    };
    // The first two paths fail as pictures. The third is refused as a path that leaves the asset
    // folder, hence the other prefix.
    const Case cases[] = {{"game/missing.png", "IMAGE: "}, {"game/broken.png", "IMAGE: "}, {"../etc/passwd", "ASSET: "}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        lines_.clear();
        Sprite* first = Sprite::create(c.path);
        // The second sprite asks for the same bad file to show that a failure is remembered and
        // not logged again.
        Sprite* second = Sprite::create(c.path);
        EXPECT_EQ(first->getContentSize(), Size(0, 0));
        EXPECT_EQ(second->getContentSize(), Size(0, 0));
        EXPECT_EQ(linesStartingWith(c.prefix), 1) << "one line per bad file, not per sprite";
    }
}

TEST_F(PictureFiles, ReadsAreBoundedAndStayInsideTheAssetFolder) {
    // The limit is inclusive: 100 bytes fit a limit of 100. With 99 the read fails outright and
    // does not return a shortened text. A missing result becomes "?", whose size of 1 fails the
    // comparison.
    EXPECT_EQ(readAssetFile("big.txt", 100).value_or("?").size(), 100u);
    EXPECT_FALSE(readAssetFile("big.txt", 99).has_value());
    // Reading the head is the case where cutting a longer file short is wanted.
    EXPECT_EQ(readAssetHead("big.txt", 10).value_or("?").size(), 10u);
    EXPECT_FALSE(readAssetFile("game", 1000).has_value()) << "a folder is not a file";
    for (const char* refused : {"/etc/passwd", "game/../../x", "..", "a\\..\\b", ""}) {
        SCOPED_TRACE(refused);
        EXPECT_EQ(resolveAsset(refused), "");
    }
    // Only a whole ".." component is refused. The file does not exist, so resolving a path does
    // not depend on its presence.
    EXPECT_EQ(resolveAsset("game/..x.png"), root_.string() + "/game/..x.png") << "dots inside a name are fine";
    // Seven refusals are logged: the 99-byte limit, the folder read and the five paths in the
    // loop.
    EXPECT_EQ(linesStartingWith("ASSET: "), 7);
}

// Keeps copies of the arguments in call order, so they can be inspected after the visit has ended.
class RecordingRenderer : public Renderer {
public:
    void beginFrame() override {}
    void drawPicture(const std::string& path, const Rect& source, const AffineTransform& t, Color3B tint,
                     float opacity) override {
        pictures.push_back({path, source, t, tint, opacity});
    }
    void fillRect(const Rect& rect, const AffineTransform& t, Color4B color, float opacity) override {
        fills.push_back({rect, t, color, opacity});
    }
    void endFrame() override {}

    struct Picture {
        std::string path;
        Rect source;
        AffineTransform transform;
        Color3B tint;
        float opacity;
    };
    struct Fill {
        Rect rect;
        AffineTransform transform;
        Color4B color;
        float opacity;
    };
    std::vector<Picture> pictures;
    std::vector<Fill> fills;
};

TEST_F(PictureFiles, SpritesAndColourLayersDrawThemselvesInWindowUnits) {
    ColorLayer* backdrop = ColorLayer::create(Color4B{0, 0, 0, 150});
    EXPECT_EQ(backdrop->getContentSize(), Size(288, 512));
    EXPECT_EQ(backdrop->getOpacity(), 255) << "the fill's alpha must not dim the children";
    Sprite* sprite = Sprite::create("game/box.png");
    sprite->setPosition(100, 50);
    sprite->setColor(Color3B{255, 255, 0});
    // 51 / 255 = 0.2, the opacity expected at the end. The backdrop passes on a full 1.0 because
    // its alpha of 150 belongs to its own fill.
    sprite->setOpacity(51);
    backdrop->addChild(sprite);
    Sprite::create("game/missing.png");  // draws nothing

    RecordingRenderer renderer;
    backdrop->visit(renderer, AffineTransform::identity(), 1.0f);
    // ASSERT ends the test here on a wrong count, so the element access below cannot run on an
    // empty list.
    ASSERT_EQ(renderer.fills.size(), 1u);
    EXPECT_EQ(renderer.fills[0].rect, Rect(0, 0, 288, 512));
    EXPECT_EQ(renderer.fills[0].color.a, 150);
    ASSERT_EQ(renderer.pictures.size(), 1u);
    const auto& drawn = renderer.pictures[0];
    EXPECT_EQ(drawn.source, Rect(0, 0, 30, 20));
    Vec2 corner = drawn.transform.apply({0, 0});  // the content's bottom-left, anchor in the centre
    // The picture is 30 by 20 around (100, 50), so its lower left corner is (100 - 15, 50 - 10).
    EXPECT_FLOAT_EQ(corner.x, 85);
    EXPECT_FLOAT_EQ(corner.y, 40);
    EXPECT_EQ(drawn.tint, (Color3B{255, 255, 0}));
    EXPECT_NEAR(drawn.opacity, 0.2f, 1e-6);
}

}  // namespace
