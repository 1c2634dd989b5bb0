/*
 * Turns a text into placed glyphs of a bitmap font and draws them. A change of text or alignment
 * runs layOut again, which decodes the UTF-8, places glyphs line by line and sets the content
 * size; draw only walks the stored result. Positions are in the node's own space with y pointing
 * up, so the first line is at the top of the content box. With no font the label has zero size and
 * draws nothing.
 */
#include "engine/text/Label.h"

#include <algorithm>

#include "engine/platform/Renderer.h"
#include "engine/resources/BitmapFont.h"

namespace engine {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes UTF-8; a malformed sequence becomes U+FFFD (which a font normally lacks, so it is
// reported like any other missing character).
std::u32string decodeUtf8(const std::string& text) {
    std::u32string out;
    std::size_t i = 0;
    while (i < text.size()) {
        auto byte = static_cast<unsigned char>(text[i]);
        // The lead byte tells how many continuation bytes follow; -1 marks a byte that cannot
        // start a sequence, such as a lone continuation byte.
        int extra = byte < 0x80 ? 0 : (byte >> 5) == 0x6 ? 1 : (byte >> 4) == 0xE ? 2 : (byte >> 3) == 0x1E ? 3 : -1;
        if (extra < 0 || text.size() - i <= static_cast<std::size_t>(extra)) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        // Keeps the payload bits of the lead byte: five, four or three for one, two or three extra
        // bytes. For C3 A9 that is 3, and the loop below makes it (3 << 6) | 0x29 = 0xE9.
        char32_t code = extra == 0 ? byte : byte & (0x3F >> extra);
        bool good = true;
        for (int k = 1; k <= extra; ++k) {
            auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) {
                good = false;
                break;
            }
            code = (code << 6) | (next & 0x3F);
        }
        // The smallest code that needs each length; a lower one is an overlong form, so C0 80 is
        // not taken as a zero character.
        static constexpr char32_t smallest[] = {0, 0x80, 0x800, 0x10000};
        if (!good || code < smallest[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            out.push_back(kReplacement);
            // Moves on by one byte only, so a valid character right after the broken lead byte is
            // still decoded.
            ++i;
            continue;
        }
        out.push_back(code);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

}  // namespace

Label* Label::createWithBMFont(const std::string& fontPath, const std::string& text, TextAlignment alignment) {
    return makeAutoreleased<Label>(fontPath, text, alignment);
}

bool Label::init(const std::string& fontPath, const std::string& text, TextAlignment alignment) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    fontPath_ = fontPath;
    font_ = BitmapFont::load(fontPath);
    text_ = text;
    alignment_ = alignment;
    layOut();
    return true;
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    layOut();
}

void Label::setAlignment(TextAlignment alignment) {
    if (alignment == alignment_) return;
    alignment_ = alignment;
    layOut();
}

void Label::layOut() {
    glyphs_.clear();
    // Also clears the size, so a label whose text becomes empty does not keep its old box.
    if (!font_ || text_.empty()) {
        setContentSize(Size());
        return;
    }
    // First pass: glyphs per line with the pen position; lines are aligned once the widest is known.
    struct Line {
        std::size_t firstGlyph;
        float width;
    };
    // There is at least one line, and a newline at the end of the text adds an empty one that
    // still counts in the height.
    std::vector<Line> lines{{0, 0.0f}};
    float pen = 0.0f;
    char32_t previous = 0;
    for (char32_t code : decodeUtf8(text_)) {
        if (code == U'\n') {
            lines.back().width = pen;
            lines.push_back({glyphs_.size(), 0.0f});
            pen = 0.0f;
            previous = 0;
            continue;
        }
        const Glyph* glyph = font_->glyph(code);
        if (!glyph) {
            font_->reportMissing(code);
            // A missing character takes no width and leaves previous alone, so kerning then pairs
            // the glyphs on either side of it.
            continue;
        }
        if (previous != 0) pen += static_cast<float>(font_->kerning(previous, code));
        // Vertical placement is filled in below, when the label's height is known.
        glyphs_.push_back({glyph->page,
                           Rect(static_cast<float>(glyph->x), static_cast<float>(glyph->y),
                                static_cast<float>(glyph->width), static_cast<float>(glyph->height)),
                           Vec2(pen + static_cast<float>(glyph->xoffset), static_cast<float>(glyph->yoffset))});
        pen += static_cast<float>(glyph->xadvance);
        previous = code;
    }
    lines.back().width = pen;

    // Widths are pen advances, not the drawn edges of the glyphs, so a trailing space counts in
    // the alignment.
    float width = 0.0f;
    for (const Line& line : lines) width = std::max(width, line.width);
    const float lineHeight = static_cast<float>(font_->lineHeight());
    const float height = lineHeight * static_cast<float>(lines.size());
    for (std::size_t l = 0; l < lines.size(); ++l) {
        // In a label 100 wide, a line of 60 moves by 0, 20 or 40 for left, center and right.
        float shift = alignment_ == TextAlignment::Left     ? 0.0f
                      : alignment_ == TextAlignment::Center ? (width - lines[l].width) / 2.0f
                                                            : width - lines[l].width;
        // With line height 20 and two lines the tops are 40 and 20; a glyph 10 high with yoffset 3
        // on the first line gets y = 40 - 3 - 10 = 27.
        float top = height - lineHeight * static_cast<float>(l);
        std::size_t end = l + 1 < lines.size() ? lines[l + 1].firstGlyph : glyphs_.size();
        for (std::size_t g = lines[l].firstGlyph; g < end; ++g) {
            PlacedGlyph& placed = glyphs_[g];
            // The .fnt measures yoffset down from the line's top to the glyph's top.
            placed.origin = Vec2(placed.origin.x + shift, top - placed.origin.y - placed.source.size.height);
        }
    }
    setContentSize(Size(width, height));
}

void Label::draw(Renderer& renderer, const AffineTransform& nodeToWindow, float opacity) {
    if (!font_) return;
    for (const PlacedGlyph& glyph : glyphs_) {
        // A glyph without an area, as a space may be, has already moved the pen in layOut and
        // needs no drawing.
        if (glyph.source.size.width <= 0 || glyph.source.size.height <= 0) continue;
        AffineTransform place{1, 0, 0, 1, glyph.origin.x, glyph.origin.y};
        renderer.drawPicture(font_->pagePaths()[static_cast<std::size_t>(glyph.page)], glyph.source,
                             nodeToWindow * place, getColor(), opacity);
    }
}

}  // namespace engine
