// Small drawing vocabulary over Cairo: colours, shapes, gradients and outlined text in DejaVu.
// Required for: every picture the generator draws. Depends on Cairo and FreeType (tools only).
#pragma once

#include <cairo.h>

#include <initializer_list>
#include <memory>
#include <string>

namespace assetgen {

struct Rgb {
    double r = 0, g = 0, b = 0, a = 1;
    Rgb withAlpha(double alpha) const { return {r, g, b, alpha}; }
    Rgb darker(double f) const { return {r * (1 - f), g * (1 - f), b * (1 - f), a}; }
    Rgb lighter(double f) const { return {r + (1 - r) * f, g + (1 - g) * f, b + (1 - b) * f, a}; }
};

Rgb hex(unsigned rgb, double alpha = 1.0);
void setColor(cairo_t* cr, const Rgb& c);

// A picture being drawn: an ARGB surface and its context; freed with the object.
class Picture {
public:
    Picture(int width, int height);
    ~Picture();
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    int width_, height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

// Paths (they replace the current path).
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
// The same shape added to the current path, for pictures made of several shapes.
void addRoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points = 5, double turn = 0);
void circlePath(cairo_t* cr, double cx, double cy, double r);
struct Point {
    double x, y;
};
// A closed outline through the corners in order.
void polygonPath(cairo_t* cr, std::initializer_list<Point> corners);
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);

// Fills the current path with a vertical gradient from top (y0) to bottom (y1), keeping the path.
void fillVertical(cairo_t* cr, double y0, double y1, const Rgb& top, const Rgb& bottom);
void fillRadial(cairo_t* cr, double cx, double cy, double r, const Rgb& inner, const Rgb& outer);
void strokeKeep(cairo_t* cr, const Rgb& c, double width);
// A straight line with round caps (replaces the current path).
void strokeLine(cairo_t* cr, double x0, double y0, double x1, double y1, const Rgb& c, double width);

enum class Face { Bold, CondensedBold };

struct TextStyle {
    Face face = Face::Bold;
    double size = 60;
    Rgb fill{1, 1, 1};
    Rgb fillBottom{-1, 0, 0};  // r < 0: plain fill
    Rgb outline{0, 0, 0, 0};   // a = 0: none
    double outlineWidth = 0;
    Rgb shadow{0, 0, 0, 0};
    double shadowDy = 0;
};

struct TextBox {
    double width, height;  // ink extents at the style's size
};

TextBox measureText(const std::string& text, const TextStyle& style);
// Draws text centred on (cx, cy) by its ink box; shrinks it to fit maxWidth when given.
void drawText(cairo_t* cr, const std::string& text, double cx, double cy, TextStyle style, double maxWidth = 0);
// Selects the face on a context (for glyph work in the font builder).
void selectFace(cairo_t* cr, Face face, double size);

// A finished picture in its disabled look (grey, faded), as a new picture of the same size.
std::unique_ptr<Picture> disabledCopy(const Picture& normal);

}  // namespace assetgen
