// The desktop icon: the ball character on a sky tile, at the sizes desktops look for
// (hicolor/NxN/apps/ID.png). Drawn per size rather than scaled, so small ones stay crisp.
#include "tools/assetgen/AssetSet.h"
#include "tools/assetgen/Widgets.h"

#include <algorithm>
#include <string>

namespace assetgen {

void makeAppIcons(AssetSet& out, const std::string& appId) {
    for (int size : {16, 32, 48, 64, 128, 256, 512}) {
        Picture pic(size, size);
        cairo_t* cr = pic.cr();
        const double s = size;
        // Desktops show icons on light and dark panels alike: a tile with a dark rim reads on both.
        roundedRect(cr, s * 0.04, s * 0.04, s * 0.92, s * 0.92, s * 0.22);
        outlineKeep(cr, std::max(1.0, s * 0.03));
        fillVertical(cr, s * 0.04, s * 0.96, hex(0xc9f5b8), hex(0x5cc24a));
        cairo_new_path(cr);
        if (size >= 48) drawStar(cr, s * 0.76, s * 0.25, s * 0.13);
        drawCharacter(cr, Character::Man, s * 0.47, s * 0.56, s * 0.3, Mood::Happy);
        const std::string folder = std::to_string(size) + "x" + std::to_string(size);
        out.addPicture("hicolor/" + folder + "/apps/" + appId + ".png", pic);
    }
}

}  // namespace assetgen
