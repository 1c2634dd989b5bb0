// The shared look: candy buttons with words and icons, the two ball characters, popup cards,
// clouds and stars. Every folder's art is built from these so the game reads as one piece.
// Required for: the drawing modules. Depends on Draw and AssetSet.
#pragma once

#include "tools/assetgen/AssetSet.h"
#include "tools/assetgen/Draw.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace assetgen {

// Colours shared across the game.
namespace ink {
inline const Rgb outline = hex(0x3b2a4a);  // the dark plum every outline uses
inline const Rgb gold = hex(0xffc928);
inline const Rgb goldDark = hex(0xe08a00);
inline const Rgb cream = hex(0xfffaf0);
inline const Rgb green = hex(0x5cc24a);
inline const Rgb orange = hex(0xff9a2e);
inline const Rgb blue = hex(0x4aa3ff);
inline const Rgb red = hex(0xff5a5a);
inline const Rgb purple = hex(0x9a6bff);
inline const Rgb teal = hex(0x2fc1b4);
inline const Rgb grey = hex(0xa7a2ad);
inline const Rgb man = hex(0x4ab0ff);
inline const Rgb woman = hex(0xff7fb8);
}  // namespace ink

// Strokes the current path in the outline colour at `width`, keeping the path for the fill.
void outlineKeep(cairo_t* cr, double width);

enum class Icon {
    None, Play, Star, Trophy, Question, Exit, SpeakerOn, SpeakerOff, Pause, Plus, ArrowLeft,
    ArrowRight, Home, Grid, Retry, Next, Close, Check, Tv, Download, Lock, Flag, BallPlus
};
void drawIcon(cairo_t* cr, Icon icon, double cx, double cy, double size, const Rgb& color);

enum class ButtonState { Normal, Pressed, Disabled };

struct ButtonStyle {
    ButtonStyle(Rgb faceColor, std::string words = "", Icon symbol = Icon::None, bool circle = false)
        : face(faceColor), label(std::move(words)), icon(symbol), round(circle) {}
    Rgb face;
    std::string label;
    Icon icon;
    bool round;              // a circle instead of a pill
    double corner = 0.9;     // corner radius as a share of half the short side (0.9: a pill)
    double labelSize = 0;    // 0: fitted to the button
    Rgb labelColor{1, 1, 1};
};

std::unique_ptr<Picture> drawButton(int w, int h, const ButtonStyle& style, ButtonState state);
// stem + "_0.png" (normal) and stem + "_1.png" (pressed).
void addButton(AssetSet& out, const std::string& stem, int w, int h, const ButtonStyle& style);
// One picture per state at the three given paths.
void addButtonStates(AssetSet& out, const std::string& normal, const std::string& pressed,
                     const std::string& disabled, int w, int h, const ButtonStyle& style);

enum class Mood { Happy, Sad, Surprised, Wink };
enum class Character { Man, Woman };
void drawCharacter(cairo_t* cr, Character who, double cx, double cy, double r, Mood mood);
// A `w` x `h` picture of one character at `path`.
void addCharacter(AssetSet& out, const std::string& path, int w, int h, Character who, double cx, double cy,
                  double r, Mood mood);

// A gloved hand pointing up, drawn in 120 x 150.
void drawPointingHand(cairo_t* cr);
// The aiming arrow pointing up from its bottom centre, drawn in 100 x 300.
void drawAimArrow(cairo_t* cr);

// A shiny five-pointed star; `empty` draws the socket a missing star leaves.
void drawStar(cairo_t* cr, double cx, double cy, double r, bool empty = false);
void drawCloud(cairo_t* cr, double w, double h, const Rgb& color);
// folder + "/cloud_<i>.png" for each (width, height).
void addClouds(AssetSet& out, const std::string& folder, const std::vector<std::pair<int, int>>& sizes);

// A popup card filling the picture: rounded, bordered in `theme`, with an optional title band.
struct CardStyle {
    CardStyle(Rgb themeColor, std::string words = "", double band = 0, double widest = 0)
        : theme(themeColor), title(std::move(words)), titleBand(band), titleWidth(widest) {}
    Rgb theme;
    std::string title;
    double titleBand;   // height of the coloured band at the top (0: none)
    double titleWidth;  // the widest the title may be, centred (0: the card's width)
};
std::unique_ptr<Picture> drawCard(int w, int h, const CardStyle& style);

// Outlined white words, the house style for titles on cards.
TextStyle titleText(double size, const Rgb& outline);
// Plain dark words for small print on cards.
TextStyle bodyText(double size);

}  // namespace assetgen
