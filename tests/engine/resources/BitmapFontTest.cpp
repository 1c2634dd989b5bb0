/*
 * Checks how BitmapFont turns BMFont text into metrics, glyphs and kernings, and how it refuses
 * input it cannot use. Tests of the format hand text straight to parse, with a path that serves
 * for messages and for locating pages; tests of files and caching write into a TempAssets folder
 * and go through load. Refusals are judged by an empty result together with the lines LogCapture
 * collected, so a capture has to be alive before the call it observes. The font cache outlives a
 * single test, which is why the tests that use load clear it at both ends.
 */
#include "engine/resources/BitmapFont.h"

#include <gtest/gtest.h>

#include "tests/engine/resources/ContentFixtures.h"

namespace {

using engine::BitmapFont;
using testing_assets::LogCapture;
using testing_assets::TempAssets;

// A valid font of nine lines that the other cases extend. Both glyphs fit the 64 x 32 page: 'V'
// ends at 20 + 9 = 29 across and 30 down. The line for 'A' ends in \r\n while the rest end in \n,
// so mixed line endings must parse too.
const char* kFont =
    "info face=\"Round Sans\" size=32 bold=0 italic=0 charset=\"\" unicode=1 padding=0,0,0,0 spacing=1,1\n"
    "common lineHeight=36 base=29 scaleW=64 scaleH=32 pages=2 packed=0\n"
    "page id=0 file=\"round_0.png\"\n"
    "page id=1 file=\"round_1.png\"\n"
    "chars count=2\n"
    "char id=65   x=1  y=2  width=10 height=12 xoffset=-1 yoffset=3 xadvance=11 page=0 chnl=15\r\n"
    "char id=86   x=20 y=0  width=9  height=30 xoffset=0  yoffset=0 xadvance=9  page=1 chnl=15\n"
    "kernings count=1\n"
    "kerning first=65 second=86 amount=-2\n";

TEST(BitmapFont, ReadsMetricsPagesAndKernings) {
    auto font = BitmapFont::parse(kFont, "fonts/round.fnt");
    ASSERT_TRUE(font);
    EXPECT_EQ(font->lineHeight(), 36);
    EXPECT_EQ(font->base(), 29);
    // Page names in the font are relative to the font's own folder: "round_0.png" inside
    // "fonts/round.fnt" becomes "fonts/round_0.png".
    EXPECT_EQ(font->pagePaths(), (std::vector<std::string>{"fonts/round_0.png", "fonts/round_1.png"}));
    ASSERT_EQ(font->glyphCount(), 2u);
    const engine::Glyph* a = font->glyph(U'A');
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->x, 1);
    EXPECT_EQ(a->y, 2);
    EXPECT_EQ(a->width, 10);
    EXPECT_EQ(a->height, 12);
    EXPECT_EQ(a->xoffset, -1);
    EXPECT_EQ(a->yoffset, 3);
    EXPECT_EQ(a->xadvance, 11);
    EXPECT_EQ(font->glyph(U'V')->page, 1);
    // A character the font lacks gives null, with no substitute glyph.
    EXPECT_EQ(font->glyph(U'B'), nullptr);
    EXPECT_EQ(font->kerning(U'A', U'V'), -2);
    // Kerning belongs to the ordered pair: the file lists 65 then 86, so the reverse order has no
    // entry and gives 0.
    EXPECT_EQ(font->kerning(U'V', U'A'), 0);
}

TEST(BitmapFont, LoadIsCachedByAssetRootAndPath) {
    TempAssets assets;
    BitmapFont::clearCache();
    assets.write("fonts/round.fnt", kFont);
    auto font = BitmapFont::load("fonts/round.fnt");
    ASSERT_NE(font, nullptr);
    // The same pointer comes back, so the second call did not build another font.
    EXPECT_EQ(BitmapFont::load("fonts/round.fnt"), font);
    {
        TempAssets other;  // another asset folder: the same path is another file
        // This smaller font omits base and the glyph's page, so it also shows that those fields
        // are optional. Its line height of 7 tells it apart from the cached 36.
        other.write("fonts/round.fnt", "common lineHeight=7 scaleW=8 scaleH=8 pages=1\npage id=0 file=\"r.png\"\n"
                                       "char id=65 x=0 y=0 width=1 height=1 xoffset=0 yoffset=0 xadvance=1\n");
        auto second = BitmapFont::load("fonts/round.fnt");
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(second->lineHeight(), 7);
    }
    // The inner folder's destructor has reset the asset root to empty, not back to the first
    // folder, so from here on the test uses only the font it already holds.
    BitmapFont::clearCache();
    EXPECT_EQ(font->lineHeight(), 36);  // a font in use outlives the cache
}

// Relies on kFont ending in a newline: the extra text then becomes a line of its own, the tenth.
std::string withLine(const std::string& extra) { return std::string(kFont) + extra + "\n"; }

TEST(BitmapFont, DamagedFilesAreRefusedWithOneLineNamingTheFile) {
    // One page of 64 x 32, kept apart from the glyph line so that cases can reorder, repeat or
    // drop either part.
    const std::string common = "common lineHeight=36 base=29 scaleW=64 scaleH=32 pages=1\npage id=0 file=\"p.png\"\n";
    const std::string glyph = "char id=65 x=0 y=0 width=4 height=4 xoffset=0 yoffset=0 xadvance=4\n";
    // The text is a std::string because the binary case contains zero bytes: its explicit length
    // of 12 keeps them, where a plain char pointer would end at the first. Several cases sit just
    // past a limit: x=60 with width 8 reaches 68 on a 64-wide page, page=2 follows valid pages 0
    // and 1, and 1114112 is 0x110000, one above the last Unicode code point.
    struct Case {
        const char* what;
        std::string text;
        const char* logged;
    } cases[] = {
        {"empty", "", "no common line"},
        {"binary", std::string("\x89PNG\r\n\x1a\n\0\0\0", 12), "no common line"},
        {"char before common", glyph + common, "char before the common line"},
        {"no glyphs", common, "no glyphs"},
        {"number is text", withLine("char id=66 x=abc y=0 width=1 height=1 xoffset=0 yoffset=0 xadvance=1"), "bad x 'abc'"},
        {"number has a tail", withLine("char id=66 x=1px y=0 width=1 height=1 xoffset=0 yoffset=0 xadvance=1"), "bad x"},
        {"missing field", withLine("char id=66 x=1 y=0 width=1 height=1 xoffset=0 yoffset=0"), "missing xadvance"},
        {"glyph outside its page", withLine("char id=66 x=60 y=0 width=8 height=1 xoffset=0 yoffset=0 xadvance=1"), "outside its page"},
        {"negative size", withLine("char id=66 x=0 y=0 width=-1 height=1 xoffset=0 yoffset=0 xadvance=1"), "bad width"},
        {"unknown page", withLine("char id=66 x=0 y=0 width=1 height=1 xoffset=0 yoffset=0 xadvance=1 page=2"), "bad page"},
        {"huge advance", withLine("char id=66 x=0 y=0 width=1 height=1 xoffset=0 yoffset=0 xadvance=99999999999"), "bad xadvance"},
        {"code point beyond unicode", withLine("char id=1114112 x=0 y=0 width=1 height=1 xoffset=0 yoffset=0 xadvance=1"), "bad id"},
        {"open quote", "common lineHeight=36 scaleW=64 scaleH=32 pages=1\npage id=0 file=\"p.png\n" + glyph, "malformed field 'file' (unclosed quote)"},
        {"field without value", "common lineHeight 36 scaleW=64 scaleH=32 pages=1\n", "malformed field 'lineHeight' (no '=')"},
        {"field without name", "common =36 scaleW=64 scaleH=32 pages=1\n", "malformed field (no name before '=')"},
        {"zero line height", "common lineHeight=0 scaleW=64 scaleH=32 pages=1\n", "bad lineHeight"},
        {"page too large", "common lineHeight=36 scaleW=100000 scaleH=32 pages=1\n", "bad scaleW"},
        {"too many pages", "common lineHeight=36 scaleW=64 scaleH=32 pages=1000\n", "bad pages"},
        {"second common", common + common + glyph, "second common line"},
        {"page id out of range", common + "page id=3 file=\"q.png\"\n" + glyph, "bad id"},
        {"page never declared", "common lineHeight=36 scaleW=64 scaleH=32 pages=2\npage id=0 file=\"p.png\"\n" + glyph,
         "page 1 is not declared"},
        {"page without file", "common lineHeight=36 scaleW=64 scaleH=32 pages=1\npage id=0 file=\"\"\n" + glyph,
         "page without a file"},
        {"kerning amount is text", withLine("kerning first=65 second=86 amount=x"), "bad amount"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        EXPECT_FALSE(BitmapFont::parse(c.text, "fonts/bad.fnt"));
        // Exactly one line means parsing reports a single fault and gives up. It is an ASSERT
        // because the checks below index the first line.
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find("FONT: 'fonts/bad.fnt' is damaged"), std::string::npos) << log.lines[0];
        EXPECT_NE(log.lines[0].find(c.logged), std::string::npos) << log.lines[0];
    }
}

// The font tools write the same font as XML or binary too; those are refused by name.
TEST(BitmapFont, OtherEncodingsAreRefusedByName) {
    // The second text puts a UTF-8 byte order mark and a blank line before the tag, so XML must be
    // recognised past both. The third needs its explicit length to keep the trailing zero bytes.
    const struct {
        std::string text;
        const char* logged;
    } cases[] = {
        {"<?xml version=\"1.0\"?>\n<font>\n  <info face=\"Round Sans\" size=\"32\"/>\n</font>\n",
         "FONT: 'fonts/bad.fnt': XML BMFont is not supported; use the text format"},
        {"\xEF\xBB\xBF\r\n<font>\n", "FONT: 'fonts/bad.fnt': XML BMFont is not supported; use the text format"},
        {std::string("BMF\x03\x01\x18\0\0", 8), "FONT: 'fonts/bad.fnt': binary BMFont is not supported; use the text format"},
    };
    for (const auto& c : cases) {
        LogCapture log;
        EXPECT_FALSE(BitmapFont::parse(c.text, "fonts/bad.fnt"));
        // The whole line is compared, so these files must not also be reported as damaged.
        EXPECT_EQ(log.lines, std::vector<std::string>{c.logged});
    }
}

TEST(BitmapFont, TheFallbackGlyphIsSkippedWithOneLine) {
    LogCapture log;
    auto font = BitmapFont::parse(withLine("char id=-1 x=0 y=0 width=4 height=4 xoffset=0 yoffset=0 xadvance=4 page=0 chnl=15"),
                                  "fonts/round.fnt");
    ASSERT_TRUE(font);
    EXPECT_EQ(font->glyphCount(), 2u);
    EXPECT_EQ(log.lines, std::vector<std::string>{"FONT: 'fonts/round.fnt' line 10: the fallback glyph (char id=-1) is skipped"});
    // Other negative ids are still damage.
    EXPECT_FALSE(BitmapFont::parse(withLine("char id=-2 x=0 y=0 width=4 height=4 xoffset=0 yoffset=0 xadvance=4"), "f.fnt"));
}

TEST(BitmapFont, CountsBeyondTheLimitsAreRefused) {
    std::string glyphs = "common lineHeight=8 scaleW=8 scaleH=8 pages=1\npage id=0 file=\"p.png\"\n";
    // The loop includes the limit itself, giving one glyph more than allowed. Each id is distinct,
    // so the count and not a repeated id is what gets refused.
    for (int id = 0; id <= BitmapFont::kMaxChars; ++id) {
        glyphs += "char id=" + std::to_string(id) + " x=0 y=0 width=1 height=1 xoffset=0 yoffset=0 xadvance=1\n";
    }
    // The empty extra adds only a blank line, which the parser must pass over to reach the
    // kernings.
    std::string kernings = withLine("");
    for (int i = 0; i <= BitmapFont::kMaxKernings; ++i) {
        // Most of these first characters have no glyph in the font, yet the expected message is
        // the one about the count, so a kerning for an absent glyph is not itself an error.
        kernings += "kerning first=" + std::to_string(i) + " second=65 amount=1\n";
    }
    for (const std::string* text : {&glyphs, &kernings}) {
        LogCapture log;
        EXPECT_FALSE(BitmapFont::parse(*text, "fonts/many.fnt"));
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find("more than 65536"), std::string::npos) << log.lines[0];
    }
}

TEST(BitmapFont, MissingOversizedOrDamagedFilesLoadAsNothingAndAreReportedOnce) {
    TempAssets assets;
    BitmapFont::clearCache();
    // One byte over the size limit. Being all spaces, the file would otherwise fail for having no
    // common line.
    assets.write("fonts/big.fnt", std::string(BitmapFont::kMaxFileBytes + 1, ' '));
    assets.write("fonts/bad.fnt", "common lineHeight=oops\n");
    for (const char* path : {"fonts/absent.fnt", "fonts/big.fnt", "fonts/bad.fnt"}) {
        SCOPED_TRACE(path);
        LogCapture log;
        EXPECT_EQ(BitmapFont::load(path), nullptr);
        // The second attempt fails again but adds no line, so a failed load is remembered as well
        // as a successful one.
        EXPECT_EQ(BitmapFont::load(path), nullptr);
        ASSERT_EQ(log.lines.size(), 1u);
        // Searching backwards from position 0 can only match at the start, so this tests for the
        // prefix.
        EXPECT_EQ(log.lines[0].rfind("FONT: ", 0), 0u) << log.lines[0];
        EXPECT_NE(log.lines[0].find(path), std::string::npos) << log.lines[0];
    }
    BitmapFont::clearCache();
}

}  // namespace
