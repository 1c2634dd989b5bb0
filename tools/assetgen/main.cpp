// assetgen: draws every asset of the game into a folder, or a contact sheet of all its pictures.
//   assetgen --out DIR            write every file of the inventory under DIR
//   assetgen --sheet FILE.png     one page showing every picture small with its name
//   assetgen --filter PREFIX      (with --sheet) only pictures whose path starts with PREFIX
//   assetgen --list               print the inventory
//   assetgen --icons DIR          write the desktop icon's sizes under DIR (hicolor/NxN/apps/)
// The output is the same, byte for byte, on every run: fixed seeds, no timestamps.
#include "tools/assetgen/AssetSet.h"
#include "tools/assetgen/Inventory.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

const char* kindName(assetgen::AssetKind kind) {
    switch (kind) {
        case assetgen::AssetKind::Picture: return "picture";
        case assetgen::AssetKind::Layout: return "layout";
        case assetgen::AssetKind::Font: return "font";
        case assetgen::AssetKind::FontPage: return "font page";
        case assetgen::AssetKind::Effect: return "effect";
        case assetgen::AssetKind::Music: return "music";
    }
    return "?";
}

int usage() {
    std::fprintf(stderr, "usage: assetgen [--out DIR] [--sheet FILE.png [--filter PREFIX]] [--icons DIR] [--list]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string outDir, sheet, filter, iconDir;
    bool list = false;
    for (int i = 1; i < argc; ++i) {
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) return false;
            into = argv[++i];
            return true;
        };
        if (std::strcmp(argv[i], "--out") == 0) {
            if (!value(outDir)) return usage();
        } else if (std::strcmp(argv[i], "--sheet") == 0) {
            if (!value(sheet)) return usage();
        } else if (std::strcmp(argv[i], "--filter") == 0) {
            if (!value(filter)) return usage();
        } else if (std::strcmp(argv[i], "--icons") == 0) {
            if (!value(iconDir)) return usage();
        } else if (std::strcmp(argv[i], "--list") == 0) {
            list = true;
        } else {
            return usage();
        }
    }
    if (outDir.empty() && sheet.empty() && iconDir.empty() && !list) return usage();

    if (!iconDir.empty()) {
        assetgen::AssetSet icons;
        assetgen::makeAppIcons(icons, "org.pondervale.Pondervale");
        if (!icons.write(iconDir)) return 1;
        std::printf("assetgen: wrote %zu icons under %s\n", icons.files().size(), iconDir.c_str());
        if (outDir.empty() && sheet.empty() && !list) return 0;
    }

    if (list) {
        for (const assetgen::AssetEntry& e : assetgen::inventory()) {
            if (e.width || e.height) {
                std::printf("%s\t%s\t%d x %d\n", e.path.c_str(), kindName(e.kind), e.width, e.height);
            } else {
                std::printf("%s\t%s\n", e.path.c_str(), kindName(e.kind));
            }
        }
        if (outDir.empty() && sheet.empty()) return 0;
    }

    assetgen::AssetSet set;
    assetgen::makeGameArt(set);
    assetgen::makeMenuArt(set);
    assetgen::makeStageArt(set);
    assetgen::makePopupArt(set);
    assetgen::makeDesktopArt(set);
    assetgen::makeFonts(set);
    assetgen::makeLayouts(set);
    if (!outDir.empty()) {
        // Sounds take the longest (the music goes through lame); the sheet does not need them.
        assetgen::makeSounds(set);
        assetgen::makeMusic(set);
    }

    if (!sheet.empty() && !assetgen::writeContactSheet(set, sheet, filter)) return 1;
    if (!outDir.empty()) {
        if (!set.write(outDir)) return 1;
        std::printf("assetgen: wrote %zu files under %s\n", set.files().size(), outDir.c_str());
        if (!set.matchesInventory()) return 1;
    }
    return 0;
}
