// Bitmap fonts in the BMFont text format: a .fnt file of glyph metrics plus page pictures.
// Required for: engine/text/Label.
//
// The lines read are `common` (lineHeight, base, scaleW, scaleH, pages), `page` (id, file),
// `char` (id x y width height xoffset yoffset xadvance page) and `kerning` (first second amount);
// other lines (info, chars, kernings) are ignored. Glyph rectangles are in page pixels, y down.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

struct Glyph {
    char32_t id = 0;
    int x = 0, y = 0, width = 0, height = 0;
    int xoffset = 0, yoffset = 0, xadvance = 0;
    int page = 0;
};

class BitmapFont {
public:
    // Cached by asset root and path; empty (after one "FONT: ..." log line per path) when missing
    // or damaged. Shared, so a label keeps its font even if the cache is cleared.
    static std::shared_ptr<const BitmapFont> load(const std::string& path);
    static void clearCache();
    // `path` names the file in log lines and is the folder the page files are relative to.
    static std::optional<BitmapFont> parse(std::string_view text, const std::string& path);

    // Anything beyond these is a damaged file, not a font.
    static constexpr std::size_t kMaxFileBytes = 1u << 20;
    static constexpr int kMaxPages = 16;
    static constexpr int kMaxPageSide = 8192;
    static constexpr int kMaxChars = 65536;
    static constexpr int kMaxKernings = 65536;
    static constexpr int kMaxMetric = 8192;  // |offsets|, advances, line height

    const std::string& path() const { return path_; }
    int lineHeight() const { return lineHeight_; }
    int base() const { return base_; }
    // Asset paths of the page pictures, by page id.
    const std::vector<std::string>& pagePaths() const { return pages_; }
    std::size_t glyphCount() const { return glyphs_.size(); }
    const Glyph* glyph(char32_t id) const;
    int kerning(char32_t first, char32_t second) const;
    // Logs that the font lacks `id`, once per font and character.
    void reportMissing(char32_t id) const;

private:
    std::string path_;
    int lineHeight_ = 0;
    int base_ = 0;
    std::vector<std::string> pages_;
    std::unordered_map<char32_t, Glyph> glyphs_;
    std::map<std::pair<char32_t, char32_t>, int> kernings_;
    mutable std::set<char32_t> reportedMissing_;
};

}  // namespace engine
