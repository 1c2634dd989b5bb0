// A line (or lines) of text drawn with a bitmap font.
// Required for: every number and word the game shows (stage labels, ball and star counters).
//
// The content size comes from the glyphs: the widest line's advance (kerning included) by the
// font's line height per line. A character the font lacks is skipped, with one log line per font
// and character. Glyphs are drawn through Renderer::drawPicture with their region of the page
// picture, in picture pixels with the origin at the picture's top-left corner (as in the .fnt).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {

class BitmapFont;

enum class TextAlignment { Left, Center, Right };

class Label : public Node {
public:
    // A font that cannot be loaded gives an empty label of zero size (the font logs why).
    static Label* createWithBMFont(const std::string& fontPath, const std::string& text,
                                   TextAlignment alignment = TextAlignment::Center);
    using Node::init;  // an overload, not a replacement of the plain init()
    bool init(const std::string& fontPath, const std::string& text, TextAlignment alignment);

    // UTF-8 text; '\n' starts a new line.
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    // Where shorter lines sit within the widest one.
    void setAlignment(TextAlignment alignment);
    TextAlignment getAlignment() const { return alignment_; }
    const std::string& getFontPath() const { return fontPath_; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWindow, float opacity) override;

private:
    struct PlacedGlyph {
        int page;
        Rect source;  // in the page picture, y down
        Vec2 origin;  // bottom-left corner in the label's content, y up
    };
    void layOut();

    std::string fontPath_;
    std::shared_ptr<const BitmapFont> font_;
    std::string text_;
    TextAlignment alignment_ = TextAlignment::Center;
    std::vector<PlacedGlyph> glyphs_;
};

}  // namespace engine
