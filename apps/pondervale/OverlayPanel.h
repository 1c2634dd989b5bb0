// A screen the desktop draws over the game from the game's own pictures and bitmap fonts: the
// window dimmed, a card, words and buttons, all in window units. It is a small node tree of the
// engine's sprites and labels that is drawn but never runs (no actions, no timers, no listeners).
// Required for: engine/scene (Sprite), engine/text (Label), engine/platform/Renderer.h.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

#include <string>

namespace engine {
class Label;
class Renderer;
class Sprite;
}  // namespace engine

namespace desktop {

// Pictures are drawn for the 1440 x 2560 design canvas; the game shows them at this scale.
inline constexpr float kPictureScale = 0.2f;

// The game's fonts: outlined white words, plain white (tinted for small print), gold numbers.
inline constexpr const char* kOutlinedFont = "fonts/basic.fnt";
inline constexpr const char* kPlainFont = "fonts/white.fnt";
inline constexpr const char* kGoldFont = "fonts/color.fnt";
// The cards' small print, as the popups print theirs.
inline constexpr engine::Color3B kInk{0x51, 0x60, 0x7a};

class OverlayPanel {
public:
    OverlayPanel();

    // Empties the panel for a new screen.
    void clear();
    engine::Sprite* picture(const std::string& path, engine::Vec2 centre, float scale = kPictureScale);
    // A two-state button ("stem_0.png", "stem_1.png"), shown pressed while `pressed(point)` holds.
    engine::Sprite* button(const std::string& stem, engine::Vec2 centre);
    // Words centred on `centre` (or starting at it, for Left); narrowed to `maxWidth` when wider.
    engine::Label* text(const char* font, const std::string& words, engine::Vec2 centre, float height,
                        engine::Color3B color = {255, 255, 255}, float maxWidth = 0,
                        bool leftAligned = false);

    // Shows the button under the point pressed (nothing pressed when there is none).
    void press(engine::Vec2 point);
    void releaseButtons();

    // Dims the whole window (unless told not to), then draws the panel.
    void draw(engine::Renderer& renderer, engine::Size window, bool dim = true) const;

    static bool hits(const engine::Node* node, engine::Vec2 point, float margin = 0);

private:
    engine::RefPtr<engine::Node> root_;
};

}  // namespace desktop
