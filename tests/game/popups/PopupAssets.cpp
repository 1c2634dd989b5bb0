/*
 * Builds a temporary asset folder for the popup tests and hands out its path. The first request
 * walks the popup rows and writes each one's pictures and layouts, then the shared part picture
 * and the bitmap font. Later requests return the stored path without writing again. The folder
 * belongs to a static object, so it outlives the tests that read it.
 */
#include "tests/game/popups/PopupAssets.h"

#include "game/popups/PopupSpecs.h"
#include "tests/engine/resources/ContentFixtures.h"

#include <map>
#include <utility>

namespace popuptest {
namespace {

// A root with one animated picture; the timeline finds the part by name.
std::string layoutFile(int frames) {
    // The same part name goes in as the child's name and as the track's node, which ties the two
    // together. The last key sits on the final frame, so 30 frames at 60 a second grow the part
    // for half a second.
    return std::string(R"({"layout": 1,
  "root": {"name": "root", "kind": "node", "children": [
    {"name": ")") + kAnimatedPart + R"(", "kind": "sprite", "picture": "layout_part.png"}]},
  "timeline": {"fps": 60, "length": )" + std::to_string(frames) + R"(, "tracks": [
    {"node": ")" + kAnimatedPart + R"(", "property": "scale",
     "keys": [{"frame": 0, "value": [1, 1]}, {"frame": )" + std::to_string(frames) + R"(, "value": [2, 2]}]}]}})";
}

// Printable ASCII in a 16-column grid of 20 × 30 cells.
std::string fontFile() {
    std::string fnt = "info face=\"basic\" size=30\ncommon lineHeight=30 base=24 scaleW=320 scaleH=180 pages=1\n"
                      "page id=0 file=\"basic.png\"\n";
    // Codes 32 to 126 fill 95 cells in six rows, which fits the 320 x 180 page. 'A' is 65, so cell
    // 33, at x = 33 % 16 * 20 = 20 and y = 33 / 16 * 30 = 60.
    for (int c = 32; c < 127; ++c) {
        const int cell = c - 32;
        fnt += "char id=" + std::to_string(c) + " x=" + std::to_string(cell % 16 * 20) + " y=" +
               std::to_string(cell / 16 * 30) + " width=20 height=30 xoffset=0 yoffset=0 xadvance=20 page=0\n";
    }
    return fnt;
}

class Writer {
public:
    explicit Writer(const testing_assets::TempAssets& assets) : assets_(assets) {}
    // One encoding per size. The tests read sizes, never colours, so a flat one-bit picture
    // does: each test program makes its full-canvas pictures in milliseconds.
    void picture(const std::string& path, int width, int height) {
        // Looking up a new size inserts an empty string, which marks it as not encoded yet.
        auto& bytes = encoded_[{width, height}];
        if (bytes.empty()) bytes = testing_assets::flatPngBytes(width, height);
        assets_.write(path, bytes);
    }

private:
    const testing_assets::TempAssets& assets_;
    std::map<std::pair<int, int>, std::string> encoded_;
};

testing_assets::TempAssets& writeAll() {
    static testing_assets::TempAssets assets;
    Writer writer(assets);
    for (const PopupSpec& popup : popupSpecs()) {
        const std::string folder = popup.folder();
        writer.picture(folder + "base_0.png", 1440, 2560);
        writer.picture(folder + "base_1.png", 1440, 2560);
        for (const std::string& stem : popup.buttons) {
            writer.picture(folder + stem + "_0.png", kButtonWidth, kButtonHeight);
            writer.picture(folder + stem + "_1.png", kButtonWidth, kButtonHeight);
        }
        for (const std::string& card : popup.cards) writer.picture(folder + card, kCardWidth, kCardHeight);
        for (const std::string& picture : popup.pictures) writer.picture(folder + picture, 200, 200);
        for (const std::string& layout : popup.layouts) {
            assets.write(folder + layout, layoutFile(popup.name == "Pop_intro" ? kIntroFrames : 30));
        }
    }
    writer.picture("layout_part.png", 100, 100);
    assets.write("fonts/basic.fnt", fontFile());
    writer.picture("fonts/basic.png", 320, 180);
    return assets;
}

}  // namespace

const std::string& popupAssetRoot() {
    static const std::string root = writeAll().root().string();
    return root;
}

}  // namespace popuptest
