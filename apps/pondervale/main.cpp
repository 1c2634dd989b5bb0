// pondervale, the desktop player.
//
//   pondervale [--store DIR] [--scale F] [--assets DIR]
//   pondervale --screenshot FILE --after SECONDS [--script FILE] [--store DIR] [--scale F]
#include "apps/pondervale/AssetFolder.h"
#include "apps/pondervale/DesktopPlayer.h"
#include "apps/pondervale/Screenshot.h"
#include "engine/base/Log.h"
#include "engine/resources/AssetFiles.h"
#include "engine/services/KeyValueStore.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace {

const char* kUsage =
    "usage: pondervale [options]\n"
    "  --store DIR          keep the saved game in DIR (default $XDG_DATA_HOME/pondervale,\n"
    "                       else ~/.local/share/pondervale)\n"
    "  --scale F            window of 288F x 512F pixels (default: as large as fits the screen)\n"
    "  --assets DIR         the game's asset folder (default: the one this build was made from)\n"
    "  --screenshot FILE    render offscreen (no display needed) and write a PNG to FILE\n"
    "  --after SECONDS      ... after that much game time (default 0)\n"
    "  --script FILE        ... playing this scenario script first (the headless runner's format;\n"
    "                       its dumps are printed on stdout)\n"
    "  --help               this text\n";

std::string defaultStoreFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/pondervale";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/pondervale";
    return ".pondervale";
}

bool parseNumber(const char* text, float* out) {
    char* end = nullptr;
    const float value = std::strtof(text, &end);
    if (end == text || *end != '\0' || !(value >= 0.0f) || value > 1.0e6f) return false;
    *out = value;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    desktop::PlayerOptions player;
    desktop::ScreenshotOptions shot;
    player.assetFolder = desktop::defaultAssetFolder(PV_ASSETS_DIR);
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (arg == "--store" && hasValue) {
            player.storeFolder = argv[++i];
        } else if (arg == "--assets" && hasValue) {
            player.assetFolder = argv[++i];
        } else if (arg == "--scale" && hasValue) {
            if (!parseNumber(argv[++i], &player.scale) || player.scale < 0.25f || player.scale > 20.0f) {
                std::fprintf(stderr, "pondervale: --scale wants a number from 0.25 to 20\n");
                return 2;
            }
        } else if (arg == "--screenshot" && hasValue) {
            shot.outputFile = argv[++i];
        } else if (arg == "--after" && hasValue) {
            if (!parseNumber(argv[++i], &shot.afterSeconds)) {
                std::fprintf(stderr, "pondervale: --after wants a number of seconds\n");
                return 2;
            }
        } else if (arg == "--script" && hasValue) {
            shot.scriptFile = argv[++i];
        } else {
            std::fprintf(stderr, "pondervale: unknown or incomplete option '%s'\n%s", argv[i], kUsage);
            return 2;
        }
    }
    if (player.storeFolder.empty()) player.storeFolder = defaultStoreFolder();
    std::error_code error;
    std::filesystem::create_directories(player.storeFolder, error);
    if (error) {
        std::fprintf(stderr, "pondervale: cannot make the data folder '%s': %s\n", player.storeFolder.c_str(),
                     error.message().c_str());
        return 1;
    }
    engine::setAssetRoot(player.assetFolder);
    engine::KeyValueStore::getInstance().setFilePath(player.storeFolder + "/" + engine::kStoreFileName);

    if (!shot.outputFile.empty()) {
        shot.scale = player.scale > 0 ? player.scale : 2.0f;
        return desktop::renderScreenshot(shot);
    }
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        std::fprintf(stderr, "pondervale: no display found; render offscreen with --screenshot FILE --after SECONDS\n");
        return 1;
    }
    return desktop::runWindowed(player);
}
