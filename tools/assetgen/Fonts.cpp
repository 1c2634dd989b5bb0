// fonts/: three bitmap fonts in the BMFont text format, each with one page picture holding the
// printable ASCII characters (digits, signs and every letter the labels show).
//   basic: white with a dark outline, so the game's yellow and red tints colour it.
//   white: plain white glyphs for tinting, the stage buttons' numbers.
//   color: gold with an outline, the big stage number and the page number (drawn unscaled).
#include "tools/assetgen/AssetSet.h"
#include "tools/assetgen/Widgets.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace assetgen {

namespace {

enum class GlyphLook { Outlined, PlainWhite, Gold };

struct FontSpec {
    const char* name;
    const char* faceName;
    Face face;
    double size;
    GlyphLook look;
    double outline;  // outline width in pixels (0 for none)
};

struct Glyph {
    int id, x, y, w, h, xoffset, yoffset, xadvance;
};

constexpr int kPageWidth = 512;
constexpr int kSpacing = 2;

void paintGlyph(cairo_t* cr, const FontSpec& spec, const std::string& ch, double penX, double baseline,
                double ascent) {
    cairo_new_path(cr);
    cairo_move_to(cr, penX, baseline);
    cairo_text_path(cr, ch.c_str());
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    switch (spec.look) {
        case GlyphLook::PlainWhite:
            cairo_set_source_rgb(cr, 1, 1, 1);
            cairo_fill(cr);
            break;
        case GlyphLook::Outlined:
            outlineKeep(cr, spec.outline * 2);
            cairo_set_source_rgb(cr, 1, 1, 1);
            cairo_fill(cr);
            break;
        case GlyphLook::Gold:
            outlineKeep(cr, spec.outline * 2);
            fillVertical(cr, baseline - ascent * 0.75, baseline, hex(0xfff7b8), hex(0xffa21f));
            cairo_new_path(cr);
            break;
    }
}

void makeFont(AssetSet& out, const FontSpec& spec) {
    Picture measure(4, 4);
    cairo_t* mcr = measure.cr();
    selectFace(mcr, spec.face, spec.size);
    cairo_font_extents_t fe;
    cairo_font_extents(mcr, &fe);
    const int base = static_cast<int>(std::ceil(fe.ascent));
    const int lineHeight = static_cast<int>(std::ceil(fe.ascent + fe.descent));
    const double pad = spec.outline + 1;

    // Shelf packing in character order.
    std::vector<Glyph> glyphs;
    std::vector<double> bearingX, bearingY;
    int x = kSpacing, y = kSpacing, shelf = 0;
    for (int id = 32; id <= 126; ++id) {
        std::string ch(1, static_cast<char>(id));
        cairo_text_extents_t e;
        cairo_text_extents(mcr, ch.c_str(), &e);
        Glyph g{id, 0, 0, 0, 0, 0, 0, static_cast<int>(std::lround(e.x_advance))};
        if (id != ' ') {
            int left = static_cast<int>(std::floor(e.x_bearing - pad));
            int top = static_cast<int>(std::floor(e.y_bearing - pad));
            int right = static_cast<int>(std::ceil(e.x_bearing + e.width + pad));
            int bottom = static_cast<int>(std::ceil(e.y_bearing + e.height + pad));
            g.w = right - left;
            g.h = bottom - top;
            g.xoffset = left;
            g.yoffset = base + top;
            if (x + g.w + kSpacing > kPageWidth) {
                x = kSpacing;
                y += shelf + kSpacing;
                shelf = 0;
            }
            g.x = x;
            g.y = y;
            x += g.w + kSpacing;
            shelf = std::max(shelf, g.h);
        }
        glyphs.push_back(g);
    }
    int used = y + shelf + kSpacing;
    int pageHeight = 64;
    while (pageHeight < used) pageHeight *= 2;

    Picture page(kPageWidth, pageHeight);
    cairo_t* cr = page.cr();
    selectFace(cr, spec.face, spec.size);
    for (const Glyph& g : glyphs) {
        if (g.w == 0) continue;
        std::string ch(1, static_cast<char>(g.id));
        cairo_save(cr);
        cairo_rectangle(cr, g.x, g.y, g.w, g.h);
        cairo_clip(cr);
        // Pen position: the glyph box's left edge is xoffset from the pen, its top yoffset from
        // the line's top.
        double penX = g.x - g.xoffset;
        double baseline = g.y - g.yoffset + base;
        paintGlyph(cr, spec, ch, penX, baseline, fe.ascent);
        cairo_restore(cr);
    }
    const std::string pageFile = std::string(spec.name) + ".png";
    out.addPicture("fonts/" + pageFile, page);

    std::string text;
    char line[256];
    std::snprintf(line, sizeof line,
                  "info face=\"%s\" size=%d bold=1 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 "
                  "padding=0,0,0,0 spacing=%d,%d\n",
                  spec.faceName, static_cast<int>(spec.size), kSpacing, kSpacing);
    text += line;
    std::snprintf(line, sizeof line, "common lineHeight=%d base=%d scaleW=%d scaleH=%d pages=1 packed=0\n", lineHeight,
                  base, kPageWidth, pageHeight);
    text += line;
    std::snprintf(line, sizeof line, "page id=0 file=\"%s\"\n", pageFile.c_str());
    text += line;
    std::snprintf(line, sizeof line, "chars count=%zu\n", glyphs.size());
    text += line;
    for (const Glyph& g : glyphs) {
        std::snprintf(line, sizeof line,
                      "char id=%d x=%d y=%d width=%d height=%d xoffset=%d yoffset=%d xadvance=%d page=0 chnl=15\n",
                      g.id, g.x, g.y, g.w, g.h, g.xoffset, g.yoffset, g.xadvance);
        text += line;
    }
    text += "kernings count=0\n";
    out.addFile(std::string("fonts/") + spec.name + ".fnt", std::move(text));
}

}  // namespace

void makeFonts(AssetSet& out) {
    // Sizes follow the scales the game draws them at: basic at 1.3 to 3 x 0.2 in the top bars and
    // popups, white at 1.8 x 0.2 on the stage buttons, color at 4 x 0.2 for the stage number and
    // unscaled for the page number of the stage select.
    makeFont(out, {"basic", "DejaVu Sans Condensed Bold", Face::CondensedBold, 64, GlyphLook::Outlined, 5});
    makeFont(out, {"white", "DejaVu Sans Bold", Face::Bold, 60, GlyphLook::PlainWhite, 0});
    makeFont(out, {"color", "DejaVu Sans Bold", Face::Bold, 50, GlyphLook::Gold, 4});
}

}  // namespace assetgen
