/*
 * Turns shapes, gradients and text into Cairo calls on in-memory ARGB pictures. The path helpers
 * leave a current path, and the fill and stroke helpers paint it; those that keep the path let
 * several paints stack on one outline, so the caller must clear it before appending something
 * unrelated. Text takes its face from a cache filled on first use and is drawn as glyph outlines,
 * which lets it be stroked and filled like any other shape. The disabled look is computed from the
 * finished pixels instead of being drawn.
 */
#include "tools/assetgen/Draw.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace assetgen {

namespace {

constexpr const char* kFontDir = "/usr/share/fonts/truetype/dejavu/";

// FreeType starts once, on the first call. The FT_Face must stay open while Cairo uses the face
// made from it, so it is kept until the process ends. Either failure stops the program with exit
// code 1.
cairo_font_face_t* loadFace(const char* file) {
    static FT_Library library = [] {
        FT_Library lib = nullptr;
        if (FT_Init_FreeType(&lib) != 0) {
            std::fprintf(stderr, "assetgen: FreeType did not start\n");
            std::exit(1);
        }
        return lib;
    }();
    std::string path = std::string(kFontDir) + file;
    FT_Face face = nullptr;
    if (FT_New_Face(library, path.c_str(), 0, &face) != 0) {
        std::fprintf(stderr, "assetgen: cannot open font %s (install fonts-dejavu-core)\n", path.c_str());
        std::exit(1);
    }
    return cairo_ft_font_face_create_for_ft_face(face, 0);
}

// The first call loads both faces, whichever is asked for, so both font files must be installed.
// The cached faces are shared: callers must not destroy them.
cairo_font_face_t* fontFace(Face face) {
    static cairo_font_face_t* bold = loadFace("DejaVuSans-Bold.ttf");
    static cairo_font_face_t* condensed = loadFace("DejaVuSansCondensed-Bold.ttf");
    switch (face) {
        case Face::Bold: return bold;
        case Face::CondensedBold: return condensed;
    }
    return bold;
}

}  // namespace

// Bits above the low 24 are ignored. For example 0xffa21f gives r = 1, g = 162/255 = 0.635 and b =
// 31/255 = 0.122.
Rgb hex(unsigned rgb, double alpha) {
    return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, alpha};
}

void setColor(cairo_t* cr, const Rgb& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

// The surface is declared before the context, and so is created first, as the context needs it. A
// new surface is fully transparent.
Picture::Picture(int width, int height)
    : width_(width), height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {}

Picture::~Picture() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
    cairo_new_path(cr);
    addRoundedRect(cr, x, y, w, h, radius);
}

void addRoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
    // Limits the radius so opposite corners cannot overlap: a 200 x 20 box with radius 50 gets r =
    // 10 and becomes a pill.
    double r = std::min({radius, w / 2, h / 2});
    // Without a new sub-path, the first arc would be joined by a line to the end of the previous
    // shape. The arcs run clockwise from the top right; Cairo adds the straight sides between
    // them, and closing adds the top edge.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
}

void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turn) {
    cairo_new_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        double r = (i % 2 == 0) ? outer : inner;
        // y grows downwards, so -90 degrees puts the first tip at the top. Five points give 10
        // corners 36 degrees apart, alternating outer and inner.
        double a = -M_PI / 2 + turn + i * M_PI / points;
        double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
        if (i == 0) cairo_move_to(cr, x, y);
        else cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

void polygonPath(cairo_t* cr, std::initializer_list<Point> corners) {
    cairo_new_path(cr);
    bool first = true;
    for (const Point& p : corners) {
        if (first) cairo_move_to(cr, p.x, p.y);
        else cairo_line_to(cr, p.x, p.y);
        first = false;
    }
    cairo_close_path(cr);
}

void circlePath(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_close_path(cr);
}

void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
    // A unit circle is stretched into the ellipse. Restoring the matrix leaves the path in place
    // and keeps a later stroke evenly wide. Both radii must be nonzero, since a zero scale puts
    // the context into an error state.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr);
    cairo_restore(cr);
}

void fillVertical(cairo_t* cr, double y0, double y1, const Rgb& top, const Rgb& bottom) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    // The context holds its own reference to the pattern, so the local one can be dropped below.
    // Outside y0 to y1 the end colours continue.
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
}

void fillRadial(cairo_t* cr, double cx, double cy, double r, const Rgb& inner, const Rgb& outer) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, inner.r, inner.g, inner.b, inner.a);
    cairo_pattern_add_color_stop_rgba(p, 1, outer.r, outer.g, outer.b, outer.a);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
}

// The stroke is centred on the path, so half the width falls outside it. Colour, width, join and
// cap stay set on the context afterwards.
void strokeKeep(cairo_t* cr, const Rgb& c, double width) {
    setColor(cr, c);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke_preserve(cr);
}

void strokeLine(cairo_t* cr, double x0, double y0, double x1, double y1, const Rgb& c, double width) {
    cairo_new_path(cr);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    setColor(cr, c);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void selectFace(cairo_t* cr, Face face, double size) {
    cairo_set_font_face(cr, fontFace(face));
    cairo_set_font_size(cr, size);
    // Unhinted outlines: the same shapes at every size and on every machine.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    // Unrounded metrics let text size scale in proportion, which the shrinking in drawText relies
    // on.
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

TextBox measureText(const std::string& text, const TextStyle& style) {
    Picture scratch(4, 4);
    selectFace(scratch.cr(), style.face, style.size);
    cairo_text_extents_t e;
    cairo_text_extents(scratch.cr(), text.c_str(), &e);
    return {e.width + style.outlineWidth, e.height + style.outlineWidth};
}

void drawText(cairo_t* cr, const std::string& text, double cx, double cy, TextStyle style, double maxWidth) {
    if (maxWidth > 0) {
        TextBox box = measureText(text, style);
        // Long words first try the condensed face at full size, and shrink only if still too wide.
        if (box.width > maxWidth && style.face == Face::Bold) {
            style.face = Face::CondensedBold;
            box = measureText(text, style);
        }
        if (box.width > maxWidth) {
            // Outline and shadow shrink with the letters to keep the proportions: a box 500 wide
            // with a limit of 400 gives f = 0.8, so size 60 becomes 48.
            double f = maxWidth / box.width;
            style.size *= f;
            style.outlineWidth *= f;
            style.shadowDy *= f;
        }
    }
    cairo_save(cr);
    selectFace(cr, style.face, style.size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    // Bearings run from the pen to the ink. With x_bearing 2, width 100 and cx 200, the pen goes
    // to 148 and the ink covers 150 to 250.
    double x = cx - (e.x_bearing + e.width / 2);
    double y = cy - (e.y_bearing + e.height / 2);
    auto path = [&](double dy) {
        cairo_new_path(cr);
        cairo_move_to(cr, x, y + dy);
        cairo_text_path(cr, text.c_str());
    };
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (style.shadow.a > 0) {
        path(style.shadowDy);
        setColor(cr, style.shadow);
        if (style.outlineWidth > 0) {
            cairo_set_line_width(cr, style.outlineWidth * 2);
            cairo_stroke_preserve(cr);
        }
        cairo_fill(cr);
    }
    if (style.outline.a > 0 && style.outlineWidth > 0) {
        path(0);
        setColor(cr, style.outline);
        // Doubled because the inner half of the stroke lies under the letter's fill, which is
        // painted last.
        cairo_set_line_width(cr, style.outlineWidth * 2);
        cairo_stroke(cr);
    }
    path(0);
    if (style.fillBottom.r >= 0) {
        fillVertical(cr, y + e.y_bearing, y + e.y_bearing + e.height, style.fill, style.fillBottom);
    } else {
        setColor(cr, style.fill);
        cairo_fill_preserve(cr);
    }
    // cairo_restore does not bring back the earlier path, so the glyphs are cleared to keep them
    // out of the caller's next shape.
    cairo_new_path(cr);
    cairo_restore(cr);
}

std::unique_ptr<Picture> disabledCopy(const Picture& normal) {
    auto out = std::make_unique<Picture>(normal.width(), normal.height());
    cairo_surface_t* src = normal.surface();
    cairo_surface_t* dst = out->surface();
    // Pending drawing must reach memory before the pixels are read directly; the mark_dirty call
    // at the end tells Cairo they were changed.
    cairo_surface_flush(src);
    cairo_surface_flush(dst);
    int w = normal.width(), h = normal.height();
    // Rows may be padded, so they are stepped by stride in bytes, not by width.
    int ss = cairo_image_surface_get_stride(src), ds = cairo_image_surface_get_stride(dst);
    const unsigned char* sp = cairo_image_surface_get_data(src);
    unsigned char* dp = cairo_image_surface_get_data(dst);
    for (int y = 0; y < h; ++y) {
        const auto* s = reinterpret_cast<const uint32_t*>(sp + y * ss);
        auto* d = reinterpret_cast<uint32_t*>(dp + y * ds);
        for (int x = 0; x < w; ++x) {
            uint32_t p = s[x];
            uint32_t a = p >> 24;
            double r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
            // Premultiplied grey, pulled towards a flat mid grey so the picture reads as inactive.
            double l = 0.3 * r + 0.59 * g + 0.11 * b;
            // The grey target is scaled by alpha to stay premultiplied. Opaque white becomes 211,
            // opaque black 71, and transparent pixels stay 0.
            l = l * 0.55 + a * 0.62 * 0.45;
            auto v = static_cast<uint32_t>(std::clamp(l, 0.0, static_cast<double>(a)));
            d[x] = (a << 24) | (v << 16) | (v << 8) | v;
        }
    }
    cairo_surface_mark_dirty(dst);
    return out;
}

}  // namespace assetgen
