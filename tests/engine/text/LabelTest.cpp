/*
 * Checks how a label measures and draws bitmap-font text. The fixture writes a small font with
 * known glyph numbers, so expected sizes and positions can be worked out by hand. A test makes a
 * label, changes its text or layout, then reads the content size or visits the label with a
 * renderer that records each picture. The font files must be written before a label asks for them.
 */
#include "engine/text/Label.h"

#include <gtest/gtest.h>

#include "engine/resources/BitmapFont.h"
#include "tests/engine/resources/ContentFixtures.h"

namespace {

using engine::Label;
using engine::Rect;
using engine::Size;
using engine::Vec2;
using testing_assets::DrawnPicture;
using testing_assets::LogCapture;
using testing_assets::RecordingRenderer;
using testing_assets::TempAssets;

// A, B, 1 and space; A then B kern by -3.
const char* kFont =
    "common lineHeight=20 base=16 scaleW=64 scaleH=64 pages=1\n"
    "page id=0 file=\"t_0.png\"\n"
    "char id=65 x=0  y=0 width=10 height=12 xoffset=1 yoffset=2 xadvance=12 page=0\n"
    "char id=66 x=10 y=3 width=8  height=14 xoffset=0 yoffset=0 xadvance=9  page=0\n"
    "char id=49 x=20 y=0 width=6  height=12 xoffset=0 yoffset=4 xadvance=7  page=0\n"
    "char id=32 x=0  y=0 width=0  height=0  xoffset=0 yoffset=0 xadvance=5  page=0\n"
    "kerning first=65 second=66 amount=-3\n";

class LabelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The font cache is static and outlives a test. It is emptied before the same paths are
        // written again, so a test starts with no font from an earlier one.
        engine::BitmapFont::clearCache();
        assets.write("fonts/t.fnt", kFont);
        assets.write("fonts/t2.fnt", kFont);
        assets.writePng("fonts/t_0.png", 64, 64);
    }
    void TearDown() override {
        // The pool is drained first, so labels the test left in it are released before the font
        // cache they drew on is cleared.
        engine::ReleasePool::current().drain();
        engine::BitmapFont::clearCache();
    }
    TempAssets assets;
};

TEST_F(LabelTest, ContentSizeComesFromAdvancesKerningAndLines) {
    struct Case {
        const char* text;
        Size size;
    } cases[] = {
        {"A", {12, 20}},
        {"AB", {18, 20}},  // 12 - 3 + 9
        {"BA", {21, 20}},  // the pair kerns in one order only
        {"A B", {26, 20}},  // a space between them breaks the pair
        {"A\nAB", {18, 40}},
        {"", {0, 0}},
    };
    Label* label = Label::createWithBMFont("fonts/t.fnt", "1");
    EXPECT_EQ(label->getContentSize(), Size(7, 20));
    EXPECT_EQ(label->getAnchorPoint(), Vec2(0.5f, 0.5f));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        label->setString(c.text);  // text may change at any time
        EXPECT_EQ(label->getString(), c.text);
        EXPECT_EQ(label->getContentSize(), c.size);
    }
}

TEST_F(LabelTest, MissingCharactersAreSkippedAndLoggedOncePerFontAndCharacter) {
    LogCapture log;
    // Skipped characters don't break the pair: A still kerns with B across both x's, giving 12 - 3
    // + 9 = 18.
    Label* label = Label::createWithBMFont("fonts/t.fnt", "AxxB");
    EXPECT_EQ(label->getContentSize(), Size(18, 20));  // as "AB"
    // Only '-' is new here. This font has already reported x, and a second label on it stays quiet
    // too, but t2.fnt keeps its own record although its contents are the same.
    label->setString("x-");
    Label::createWithBMFont("fonts/t.fnt", "x");
    Label::createWithBMFont("fonts/t2.fnt", "x");
    Label::createWithBMFont("fonts/t.fnt", "\xC3\xA9\xFF");  // é, then a byte that is not UTF-8
    EXPECT_EQ(log.lines, (std::vector<std::string>{
                             "FONT: 'fonts/t.fnt' has no glyph for 'x' (U+0078)",
                             "FONT: 'fonts/t.fnt' has no glyph for '-' (U+002D)",
                             "FONT: 'fonts/t2.fnt' has no glyph for 'x' (U+0078)",
                             "FONT: 'fonts/t.fnt' has no glyph for U+00E9",
                             "FONT: 'fonts/t.fnt' has no glyph for U+FFFD",
                         }));
}

TEST_F(LabelTest, DrawsEachGlyphFromItsPageRegionWithTintAndOpacity) {
    Label* label = Label::createWithBMFont("fonts/t.fnt", "A B");
    label->setPosition(100, 50);  // content 26 x 20 around it: origin (87, 40)
    label->setColor({255, 255, 0});
    label->setOpacity(51);
    RecordingRenderer renderer;
    label->visit(renderer, engine::AffineTransform::identity(), 1.0f);
    ASSERT_EQ(renderer.drawn.size(), 2u);  // the space has no pixels
    const DrawnPicture& a = renderer.drawn[0];
    EXPECT_EQ(a.path, "fonts/t_0.png");
    EXPECT_EQ(a.source, Rect(0, 0, 10, 12));
    // x: pen 0 + xoffset 1; y: line top 20 - yoffset 2 - height 12.
    EXPECT_EQ(a.origin, Vec2(88, 46));
    EXPECT_EQ(a.tint, (engine::Color3B{255, 255, 0}));
    // 51 of 255 is 0.2; the renderer gets opacity as a fraction.
    EXPECT_FLOAT_EQ(a.opacity, 0.2f);
    const DrawnPicture& b = renderer.drawn[1];
    EXPECT_EQ(b.source, Rect(10, 3, 8, 14));
    EXPECT_EQ(b.origin, Vec2(87 + 17, 46));  // pen 12 + 5; top 20 - 0 - 14
}

// Alignment shares out the gap between a line and the widest one. AB is 18 wide and A is 12, so
// the second line shifts by 0, 3 or 6; xoffset 1 makes that 1, 4 or 7. Its top is at 20, and 20 -
// 2 - 12 puts the picture at y 6.
TEST_F(LabelTest, ShorterLinesFollowTheAlignment) {
    struct Case {
        engine::TextAlignment alignment;
        float secondLineX;
    } cases[] = {{engine::TextAlignment::Left, 1}, {engine::TextAlignment::Center, 4}, {engine::TextAlignment::Right, 7}};
    for (const Case& c : cases) {
        Label* label = Label::createWithBMFont("fonts/t.fnt", "AB\nA");
        label->setAnchorPoint({0, 0});
        label->setAlignment(c.alignment);
        RecordingRenderer renderer;
        label->visit(renderer, engine::AffineTransform::identity(), 1.0f);
        ASSERT_EQ(renderer.drawn.size(), 3u);
        EXPECT_EQ(renderer.drawn[0].origin, Vec2(1, 26));  // the widest line does not move
        EXPECT_EQ(renderer.drawn[2].origin, Vec2(c.secondLineX, 6));
    }
}

TEST_F(LabelTest, UnreadableFontGivesAnEmptyLabel) {
    assets.write("fonts/broken.fnt", "common lineHeight=x\n");
    for (const char* path : {"fonts/absent.fnt", "fonts/broken.fnt"}) {
        SCOPED_TRACE(path);
        // Made anew for each path, so the count at the end shows one line per font, not one per
        // text change or draw.
        LogCapture log;
        Label* label = Label::createWithBMFont(path, "AB");
        ASSERT_NE(label, nullptr);
        label->setString("BA");
        EXPECT_EQ(label->getContentSize(), Size());
        RecordingRenderer renderer;
        label->visit(renderer, engine::AffineTransform::identity(), 1.0f);
        EXPECT_TRUE(renderer.drawn.empty());
        EXPECT_EQ(log.lines.size(), 1u);
    }
}

}  // namespace
