// The three bitmap fonts load through the engine's own loader, hold every character the game's
// labels show, and their glyphs lie on their page pictures.
#include "tests/assets/AssetTestSupport.h"

#include "engine/resources/BitmapFont.h"
#include "tests/support/LogCapture.h"

namespace assettest {
namespace {

using FontsTest = AssetTest;

TEST_F(FontsTest, EachFontLoadsWithoutComplaintAndHoldsTheGamesCharacters) {
    for (const AssetEntry& e : entriesOf(AssetKind::Font)) {
        testsupport::LogCapture log;
        engine::BitmapFont::clearCache();
        auto font = engine::BitmapFont::load(e.path);
        ASSERT_NE(font, nullptr) << e.path;
        EXPECT_TRUE(log.lines.empty()) << e.path << ": " << (log.lines.empty() ? "" : log.lines.front());
        EXPECT_GT(font->lineHeight(), 0);
        EXPECT_GT(font->base(), 0);
        EXPECT_LE(font->base(), font->lineHeight());
        ASSERT_EQ(font->pagePaths().size(), 1u) << e.path;
        for (char c : assetgen::labelCharacters()) {
            const engine::Glyph* g = font->glyph(static_cast<char32_t>(c));
            ASSERT_NE(g, nullptr) << e.path << " lacks '" << c << "'";
            EXPECT_GT(g->xadvance, 0) << e.path << " '" << c << "'";
        }
    }
}

TEST_F(FontsTest, GlyphsLieOnThePageAndShowInk) {
    for (const AssetEntry& e : entriesOf(AssetKind::Font)) {
        auto font = engine::BitmapFont::load(e.path);
        ASSERT_NE(font, nullptr);
        const engine::Picture* page = picture(font->pagePaths()[0]);
        ASSERT_NE(page, nullptr);
        for (char c : assetgen::labelCharacters()) {
            const engine::Glyph* g = font->glyph(static_cast<char32_t>(c));
            ASSERT_NE(g, nullptr);
            if (c == ' ') continue;
            ASSERT_GT(g->width, 0) << e.path << " '" << c << "'";
            ASSERT_GT(g->height, 0);
            ASSERT_LE(g->x + g->width, page->width) << e.path << " '" << c << "'";
            ASSERT_LE(g->y + g->height, page->height) << e.path << " '" << c << "'";
            int ink = 0;
            for (int y = g->y; y < g->y + g->height; ++y) {
                for (int x = g->x; x < g->x + g->width; ++x) ink += alphaAt(*page, x, y) > 128;
            }
            EXPECT_GT(ink, 10) << e.path << " '" << c << "' is blank on its page";
            // The glyph's box sits on the line: it starts at or below the top and reaches the base.
            EXPECT_GE(g->yoffset + g->height, 0);
            EXPECT_LE(g->yoffset, font->lineHeight());
        }
        // Digits line up: the same advance, so counters do not wobble as they change.
        const int advance = font->glyph(U'0')->xadvance;
        for (char32_t d = U'1'; d <= U'9'; ++d) {
            EXPECT_EQ(font->glyph(d)->xadvance, advance) << e.path;
        }
    }
}

TEST_F(FontsTest, WhiteFontIsPureWhiteSoATintGivesItsColour) {
    auto font = engine::BitmapFont::load("fonts/white.fnt");
    ASSERT_NE(font, nullptr);
    const engine::Picture* page = picture(font->pagePaths()[0]);
    ASSERT_NE(page, nullptr);
    long inked = 0;
    for (size_t i = 0; i < page->rgba.size(); i += 4) {
        if (page->rgba[i + 3] == 0) continue;
        ++inked;
        ASSERT_EQ(page->rgba[i], 255);
        ASSERT_EQ(page->rgba[i + 1], 255);
        ASSERT_EQ(page->rgba[i + 2], 255);
    }
    EXPECT_GT(inked, 1000);
}

TEST_F(FontsTest, BasicFontIsWhiteInsideSoYellowAndRedTintsShow) {
    // The ball-change label is tinted (255, 255, 0) and the reward amount (255, 0, 0): the fill
    // must be white for those colours to come out, with a dark outline for contrast.
    auto font = engine::BitmapFont::load("fonts/basic.fnt");
    ASSERT_NE(font, nullptr);
    const engine::Picture* page = picture(font->pagePaths()[0]);
    ASSERT_NE(page, nullptr);
    long white = 0, dark = 0;
    for (size_t i = 0; i < page->rgba.size(); i += 4) {
        if (page->rgba[i + 3] < 250) continue;
        int luma = (page->rgba[i] * 3 + page->rgba[i + 1] * 6 + page->rgba[i + 2]) / 10;
        white += luma > 240;
        dark += luma < 80;
    }
    EXPECT_GT(white, 20000);
    EXPECT_GT(dark, 20000);
}

}  // namespace
}  // namespace assettest
