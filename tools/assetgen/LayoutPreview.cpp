/*
 * Turns each parsed .csb layout that has a timeline into a row of small pictures. layoutStrips
 * makes one Renderer per document and runs it twice: bounds walks sampled frames to find the area
 * they cover, then draw paints the chosen frames at one scale taken from that area. Both go
 * through the recursive visit, which poses a node from its tracks, then measures or paints it and
 * descends to its children. The finished cells are cairo surfaces owned by the caller, to be
 * released with freeStrips.
 */
#include "tools/assetgen/LayoutPreview.h"

#include "engine/layout/LayoutDocument.h"
#include "tools/assetgen/Widgets.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

namespace assetgen {

namespace {

// Read cursor over PNG bytes held in memory. It borrows the string, which must outlive the read;
// cairo does all its reading inside the create call, so a local reader is enough.
struct PngReader {
    const std::string* bytes;
    size_t at = 0;
};

// All or nothing: a request running past the end copies no bytes and leaves the cursor where it
// was, so a truncated file ends as a cairo read error.
cairo_status_t readBytes(void* closure, unsigned char* data, unsigned int length) {
    auto* r = static_cast<PngReader*>(closure);
    if (r->at + length > r->bytes->size()) return CAIRO_STATUS_READ_ERROR;
    std::copy_n(r->bytes->data() + r->at, length, data);
    r->at += length;
    return CAIRO_STATUS_SUCCESS;
}

class Renderer {
public:
    Renderer(const AssetSet& set, const engine::LayoutDocument& doc) : set_(set), doc_(doc) {}
    ~Renderer() {
        for (auto& [path, surface] : pictures_) cairo_surface_destroy(surface);
    }
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws the tree at `frame` with the root at the origin of the current matrix (y up).
    void draw(cairo_t* cr, float frame) { visit(cr, doc_.root, frame, 1.0); }

    // Grows the box (in the context's device space) by every sprite drawn at `frame`.
    void bounds(cairo_t* cr, float frame, double box[4]) {
        // visit writes straight into the caller's array, so repeated calls widen the same box. The
        // caller sets it to an inverted, empty box first.
        box_ = box;
        measuring_ = true;
        visit(cr, doc_.root, frame, 1.0);
        measuring_ = false;
    }

private:
    cairo_surface_t* picture(const std::string& path) {
        auto found = pictures_.find(path);
        if (found != pictures_.end()) return found->second;
        cairo_surface_t* surface = nullptr;
        auto file = set_.files().find(path);
        if (file != set_.files().end()) {
            PngReader reader{&file->second};
            surface = cairo_image_surface_create_from_png_stream(readBytes, &reader);
        }
        // A missing file is cached as null, so later frames don't look it up again. The destructor
        // may meet that null, which cairo_surface_destroy accepts.
        pictures_[path] = surface;
        return surface;
    }

    void visit(cairo_t* cr, const engine::LayoutNode& n, float frame, double alpha) {
        engine::Vec2 position = n.position, scale = n.scale;
        float rotation = n.rotation, opacity = n.opacity;
        bool visible = n.visible;
        // Tracks find nodes by name, so an unnamed node keeps its static pose. A sampled value
        // replaces the static one, and if two tracks drive the same property the later one wins.
        if (doc_.timeline && !n.name.empty()) {
            for (const engine::TimelineTrack& t : doc_.timeline->tracks) {
                if (t.node != n.name) continue;
                engine::Vec2 v = engine::sampleTrack(t, frame);
                switch (t.property) {
                    case engine::TrackProperty::Position: position = v; break;
                    case engine::TrackProperty::Scale: scale = v; break;
                    case engine::TrackProperty::Rotation: rotation = v.x; break;
                    case engine::TrackProperty::Opacity: opacity = v.x; break;
                    case engine::TrackProperty::Visible: visible = v.x > 0.5f; break;
                }
            }
        }
        // A node scaled to nothing shows nothing (and a zero scale would break the context).
        if (!visible || std::fabs(scale.x) < 1e-6f || std::fabs(scale.y) < 1e-6f) return;
        // Opacity runs from 0 to 255 and multiplies down the tree: a node at 128 under a parent at
        // 128 is painted at about 0.25.
        alpha *= opacity / 255.0;
        double w = n.size.width, h = n.size.height;
        cairo_surface_t* pic = nullptr;
        if (n.kind == engine::LayoutKind::Sprite) {
            pic = picture(n.picture);
            if (pic) {
                w = cairo_image_surface_get_width(pic);
                h = cairo_image_surface_get_height(pic);
            }
        } else if (n.kind == engine::LayoutKind::Label) {
            // A rough box for text, 36 units per byte and 60 high: "SLIDE" gets 180 x 60.
            w = 60.0 * static_cast<double>(n.text.size()) * 0.6;
            h = 60;
        }
        cairo_save(cr);
        // The node's transform in y-up space: move, turn clockwise, scale, then the anchor.
        cairo_translate(cr, position.x, position.y);
        // Positive angles turn counter-clockwise in y-up space, hence the minus sign.
        cairo_rotate(cr, -rotation * M_PI / 180.0);
        cairo_scale(cr, scale.x, scale.y);
        // This shift stays in force for the children, so a child at (0, 0) sits on the lower left
        // corner of its parent's box, not on the parent's anchor.
        cairo_translate(cr, -n.anchor.x * w, -n.anchor.y * h);
        if (measuring_ && (pic || n.kind == engine::LayoutKind::Label)) {
            // Rotation can make any corner the outermost, so all four are mapped. Opacity is not
            // looked at here: a sprite faded to zero still counts towards the box.
            for (double cx : {0.0, w}) {
                for (double cy : {0.0, h}) {
                    double x = cx, y = cy;
                    cairo_user_to_device(cr, &x, &y);
                    box_[0] = std::min(box_[0], x);
                    box_[1] = std::min(box_[1], y);
                    box_[2] = std::max(box_[2], x);
                    box_[3] = std::max(box_[3], y);
                }
            }
        } else if (!measuring_ && alpha > 0) {
            if (pic) {
                // Picture rows run downwards while this space runs up, so the image is flipped
                // about its own height to stand upright.
                cairo_save(cr);
                cairo_translate(cr, 0, h);
                cairo_scale(cr, 1, -1);
                cairo_set_source_surface(cr, pic, 0, 0);
                cairo_paint_with_alpha(cr, alpha);
                cairo_restore(cr);
            } else if (n.kind == engine::LayoutKind::Label) {
                cairo_save(cr);
                cairo_translate(cr, w / 2, h / 2);
                cairo_scale(cr, 1, -1);
                TextStyle t = titleText(56, ink::outline);
                t.fill = Rgb{n.tint.r / 255.0, n.tint.g / 255.0, n.tint.b / 255.0, alpha};
                t.outline = t.outline.withAlpha(alpha);
                t.shadow = t.shadow.withAlpha(t.shadow.a * alpha);
                drawText(cr, n.text, 0, 0, t);
                cairo_restore(cr);
            }
        }
        for (const engine::LayoutNode& child : n.children) visit(cr, child, frame, alpha);
        cairo_restore(cr);
    }

    const AssetSet& set_;
    const engine::LayoutDocument& doc_;
    std::map<std::string, cairo_surface_t*> pictures_;
    // Points at the caller's array and is read just while measuring_ is set.
    double* box_ = nullptr;
    bool measuring_ = false;
};

}  // namespace

std::vector<LayoutStrip> layoutStrips(const AssetSet& set, int cell, int framesPerStrip) {
    std::vector<LayoutStrip> strips;
    for (const auto& [path, bytes] : set.files()) {
        // The length test comes first because size() - 4 would wrap round on a shorter path.
        if (path.size() < 4 || path.compare(path.size() - 4, 4, ".csb") != 0) continue;
        auto doc = engine::parseLayoutDocument(bytes, path);
        if (!doc || !doc->timeline) continue;
        LayoutStrip strip;
        strip.path = path;
        strip.length = doc->timeline->length;
        // Spreads the cells from frame 0 to the last frame: length 60 with five cells gives 0, 15,
        // 30, 45 and 60.
        for (int i = 0; i < framesPerStrip; ++i) strip.frames.push_back(strip.length * i / (framesPerStrip - 1));
        Renderer renderer(set, *doc);

        // One scale for the whole strip, from everything any of its frames shows.
        double box[4] = {std::numeric_limits<double>::max(), std::numeric_limits<double>::max(),
                         std::numeric_limits<double>::lowest(), std::numeric_limits<double>::lowest()};
        Picture scratch(4, 4);
        // About 24 samples are enough for the box. The step is at least 1, or a timeline shorter
        // than 24 frames would never advance; length 60 steps by 2.
        for (int f = 0; f <= strip.length; f += std::max(1, strip.length / 24)) {
            renderer.bounds(scratch.cr(), static_cast<float>(f), box);
        }
        // If nothing was measured the box is still inverted and the layout gets no strip. This
        // also keeps the extent above zero for the division below.
        if (box[2] <= box[0] || box[3] <= box[1]) continue;
        const double extent = std::max(box[2] - box[0], box[3] - box[1]);
        // Leaves four pixels free at each side along the longer dimension: a 200 pixel cell and an
        // extent of 480 give 0.4.
        const double k = (cell - 8) / extent;
        for (int frame : strip.frames) {
            Picture pic(cell, cell);
            cairo_t* cr = pic.cr();
            cairo_set_source_rgb(cr, 0.93, 0.95, 1.0);
            cairo_paint(cr);
            // y up, the strip's box centred in the cell.
            cairo_translate(cr, cell / 2.0, cell / 2.0);
            cairo_scale(cr, k, -k);
            cairo_translate(cr, -(box[0] + box[2]) / 2, -(box[1] + box[3]) / 2);
            renderer.draw(cr, static_cast<float>(frame));
            cairo_surface_flush(pic.surface());
            // pic lasts for one pass of the loop, so its pixels are copied to a surface the strip
            // can keep.
            cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cell, cell);
            cairo_t* c2 = cairo_create(copy);
            cairo_set_source_surface(c2, pic.surface(), 0, 0);
            cairo_paint(c2);
            cairo_destroy(c2);
            strip.cells.push_back(copy);
        }
        strips.push_back(std::move(strip));
    }
    return strips;
}

void freeStrips(std::vector<LayoutStrip>& strips) {
    for (LayoutStrip& s : strips) {
        for (cairo_surface_t* c : s.cells) cairo_surface_destroy(c);
        // Emptying the list means a second call cannot destroy the same surfaces again.
        s.cells.clear();
    }
}

}  // namespace assetgen
