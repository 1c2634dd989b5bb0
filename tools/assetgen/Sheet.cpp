// The contact sheet: every picture small on a checkerboard (so transparency shows), with its path
// and size, one row of cells after another, folder by folder.
#include "tools/assetgen/AssetSet.h"
#include "tools/assetgen/LayoutPreview.h"
#include "tools/assetgen/Widgets.h"

#include <algorithm>
#include <cstdio>

namespace assetgen {

namespace {

// Sizes in pixels. The sheet is 12 * 176 + 2 * 16 = 2144 wide, which leaves 1056 for each of the
// two strips in a row.
constexpr int kCell = 176, kCellH = 206, kColumns = 12, kMargin = 16;
// Layout strips: two to a row, a name column and five frames each.
constexpr int kFrames = 5, kFrameCell = 150, kStripName = 200, kStripH = 190;

// Tiles are 12 pixels, counted from the top left of the box. The clip trims the last ones: a 160
// wide box gets 14 columns, and the last shows only 4 pixels.
void checkerboard(cairo_t* cr, double x, double y, double w, double h) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    for (int row = 0; row * 12 < h; ++row) {
        for (int col = 0; col * 12 < w; ++col) {
            cairo_rectangle(cr, x + col * 12, y + row * 12, 12, 12);
            double v = (row + col) % 2 ? 0.78 : 0.9;
            cairo_set_source_rgb(cr, v, v, v);
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
}

}  // namespace

// `filter` is a path prefix, and an empty one keeps everything. Pictures and strips are chosen
// first, because their counts fix the height of the sheet before it can be created. Returns false
// only when the PNG can't be written.
bool writeContactSheet(const AssetSet& set, const std::string& file, const std::string& filter) {
    std::vector<const Preview*> shown;
    for (const Preview& p : set.previews()) {
        // Pointers are collected instead of copies, so the previews must stay in place until the
        // drawing loop is done.
        if (filter.empty() || p.path.compare(0, filter.size(), filter) == 0) shown.push_back(&p);
    }
    // Sorting by path brings the pictures of a folder together. Entries with equal paths keep the
    // order they had in the set.
    std::stable_sort(shown.begin(), shown.end(), [](const Preview* a, const Preview* b) { return a->path < b->path; });
    std::vector<LayoutStrip> strips;
    for (LayoutStrip& strip : layoutStrips(set, kFrameCell, kFrames)) {
        if (filter.empty() || strip.path.compare(0, filter.size(), filter) == 0) {
            strips.push_back(std::move(strip));
        } else {
            // A strip that is filtered out still has its frames to release. freeStrips works on a
            // vector, so the strip is moved into one of its own.
            std::vector<LayoutStrip> drop{std::move(strip)};
            freeStrips(drop);
        }
    }
    // Rounds up, so 13 pictures take (13 + 11) / 12 = 2 rows. With no picture at all one empty row
    // remains.
    int rows = std::max(1, static_cast<int>((shown.size() + kColumns - 1) / kColumns));
    int stripRows = static_cast<int>((strips.size() + 1) / 2);
    int width = kColumns * kCell + 2 * kMargin;
    int picturesHeight = rows * kCellH + 2 * kMargin + 60;
    // The extra 60 holds the heading of the strips, and is left out together with them.
    int height = picturesHeight + (strips.empty() ? 0 : 60 + stripRows * kStripH);
    Picture sheet(width, height);
    cairo_t* cr = sheet.cr();
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    TextStyle heading = bodyText(30);
    char title[96];
    std::snprintf(title, sizeof title, "pondervale assets: %zu pictures", shown.size());
    drawText(cr, title, width / 2.0, kMargin + 22, heading);
    TextStyle small = bodyText(12);
    small.face = Face::CondensedBold;
    for (size_t i = 0; i < shown.size(); ++i) {
        const Preview& p = *shown[i];
        // Picture 12 is the first of the second row: x = 16, y = 16 + 60 + 206 = 282.
        double x = kMargin + static_cast<double>(i % kColumns) * kCell;
        double y = kMargin + 60 + static_cast<double>(i / kColumns) * kCellH;
        int tw = cairo_image_surface_get_width(p.thumb), th = cairo_image_surface_get_height(p.thumb);
        double boxX = x + 8, boxY = y + 4, box = kCell - 16;
        checkerboard(cr, boxX, boxY, box, box);
        cairo_set_source_surface(cr, p.thumb, boxX + (box - tw) / 2.0, boxY + (box - th) / 2.0);
        cairo_paint(cr);
        cairo_rectangle(cr, boxX, boxY, box, box);
        cairo_set_source_rgb(cr, 0.6, 0.6, 0.6);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        drawText(cr, p.path, x + kCell / 2.0, y + box + 16, small, kCell - 6);
        char size[32];
        std::snprintf(size, sizeof size, "%d x %d", p.width, p.height);
        drawText(cr, size, x + kCell / 2.0, y + box + 32, small);
    }
    if (!strips.empty()) {
        drawText(cr, "layout files: frames from the first to the last", width / 2.0, picturesHeight + 24, heading);
    }
    TextStyle name = bodyText(16);
    name.face = Face::CondensedBold;
    for (size_t i = 0; i < strips.size(); ++i) {
        const LayoutStrip& strip = strips[i];
        double x = kMargin + static_cast<double>(i % 2) * (width - 2 * kMargin) / 2.0;
        double y = picturesHeight + 60 + static_cast<double>(i / 2) * kStripH;
        drawText(cr, strip.path, x + kStripName / 2.0, y + kFrameCell / 2.0 - 10, name, kStripName - 10);
        char length[32];
        std::snprintf(length, sizeof length, "%d frames", strip.length);
        drawText(cr, length, x + kStripName / 2.0, y + kFrameCell / 2.0 + 14, small);
        for (size_t f = 0; f < strip.cells.size(); ++f) {
            // Frames are 6 apart. The fifth starts 200 + 4 * 156 = 824 into the strip and ends at
            // 974, inside the 1056 it has.
            double cx = x + kStripName + static_cast<double>(f) * (kFrameCell + 6);
            cairo_set_source_surface(cr, strip.cells[f], cx, y);
            cairo_paint(cr);
            char label[16];
            std::snprintf(label, sizeof label, "%d", strip.frames[f]);
            drawText(cr, label, cx + kFrameCell / 2.0, y + kFrameCell + 14, small);
        }
    }
    // The frames are already painted into the sheet, so they can go before either return.
    freeStrips(strips);
    cairo_surface_flush(sheet.surface());
    if (cairo_surface_write_to_png(sheet.surface(), file.c_str()) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "assetgen: cannot write the contact sheet %s\n", file.c_str());
        return false;
    }
    return true;
}

}  // namespace assetgen
