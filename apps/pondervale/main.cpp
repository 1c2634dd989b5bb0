// pondervale, the desktop player.
//
//   pondervale [--store DIR] [--scale F | --window WxH] [--fullscreen | --windowed] [--mute] [--assets DIR]
//   pondervale --screenshot FILE [--after SECONDS] [--script FILE] [--store DIR] [--scale F | --window WxH]
//   pondervale [options] --replay FILE | CODE
//   pondervale [--store DIR] --export-save FILE | --import-save FILE
#include "apps/pondervale/AssetFolder.h"
#include "apps/pondervale/DesktopPlayer.h"
#include "apps/pondervale/Screenshot.h"
#include "apps/pondervale/Settings.h"
#include "engine/base/Log.h"
#include "engine/resources/AssetFiles.h"
#include "engine/services/KeyValueStore.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "game/popups/Notice.h"
#include "game/replay/ShotSharing.h"
#include "game/scenes/OpeningReplay.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

// Printed on stdout for --help and on stderr after an unknown option. The text is separate from
// the option loop in main(), so an option added or changed there has to be changed here too.
const char* kUsage =
    "usage: pondervale [options]\n"
    "  --store DIR          keep the saved game in DIR (default $XDG_DATA_HOME/pondervale,\n"
    "                       else ~/.local/share/pondervale)\n"
    "  --scale F            a window F times the game's size (288 x 512)\n"
    "  --window WxH         a window of W x H points (the picture keeps its shape, with bars)\n"
    "  --fullscreen         start fullscreen      --windowed   start in a window\n"
    "  --mute               no sound this time (the saved volumes stay as they are)\n"
    "  --assets DIR         the game's asset folder (default: ../share/games/pondervale beside the\n"
    "                       program's folder; the build's own program reads its source tree's)\n"
    "  --screenshot FILE    render offscreen (no display needed) and write a PNG to FILE; the\n"
    "                       saved game is a throw-away copy unless --store is given\n"
    "  --after SECONDS      ... after that much game time (default 0)\n"
    "  --script FILE        ... playing this scenario script first (the headless runner's format;\n"
    "                       its dumps are printed on stdout)\n"
    "  --bench SECONDS      run that long, then print what the start cost (make bench)\n"
    "  --replay FILE|CODE   play a shot first: a replay code (also alone on the command line) or\n"
    "                       a replay file (docs/replay-file.md: its first stage's shot)\n"
    "  --play SCRIPT        play a scenario script's input in the window at its game frames,\n"
    "                       print its dumps and end (docs/scenarios.md)\n"
    "  --export-save FILE   write the saved game to FILE (to carry it to another machine or the\n"
    "                       web page) and end\n"
    "  --import-save FILE   replace the saved game with FILE's, with the game closed, and end; a\n"
    "                       file that is not a good saved game is refused and nothing changes\n"
    "  --verbose            log every line on stderr (by default only warnings and errors)\n"
    "  --version            the version      --help   this text\n"
    "\n"
    "keys, gamepad and mouse:\n"
    "  left button / touch  the finger: press, drag and release\n"
    "  Left Right, A D      slide the ball; while aiming, turn the arrow\n"
    "  Up Down, W S         while aiming, turn it finely (higher, lower)\n"
    "  Space, Enter         fix the ball; hold to charge, let go to launch\n"
    "  arrows, Enter        in menus and popups: move the ring, press its button\n"
    "  Escape, Backspace    the phone's back key (pause in a stage, close a popup)\n"
    "  gamepad              d-pad or left stick, A as Space and Enter, B as the back key\n"
    "  F1                   settings: music and effects volume, fullscreen, pause on focus loss,\n"
    "                       copying the last shot's code\n"
    "  F11                  fullscreen on and off (remembered)\n"
    "  F12                  a screenshot into the pictures folder (XDG_PICTURES_DIR, else ~/Pictures)\n"
    "  H                    the keys card\n"
    "  when the window loses the focus or is minimised the game pauses; click or press a key\n"
    "  to go on\n"
    "\n"
    "settings live in $XDG_CONFIG_HOME/pondervale/settings.json (else ~/.config/pondervale/).\n";

// A variable that is set but empty counts as unset. With neither variable the folder is relative,
// so it depends on the directory the program is started from.
std::string defaultStoreFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/pondervale";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/pondervale";
    return ".pondervale";
}

// Takes the whole text or nothing: "1.5" gives 1.5, while "1.5x" and an empty text are refused. On
// failure *out keeps its value.
bool parseNumber(const char* text, float* out) {
    char* end = nullptr;
    const float value = std::strtof(text, &end);
    // Written as !(value >= 0) because NaN fails every comparison and would slip through value <
    // 0. The upper limit also refuses infinity.
    if (end == text || *end != '\0' || !(value >= 0.0f) || value > 1.0e6f) return false;
    *out = value;
    return true;
}

// For "800x600" the first strtol stops at the x and the second starts just after it. Both outputs
// are written only once both numbers have passed.
bool parseSize(const char* text, int* width, int* height) {
    char* end = nullptr;
    const long w = std::strtol(text, &end, 10);
    if (end == text || (*end != 'x' && *end != 'X')) return false;
    const char* second = end + 1;
    const long h = std::strtol(second, &end, 10);
    // A number too large for long comes back from strtol as its largest value and fails the limit
    // here, so the casts to int below cannot overflow.
    if (end == second || *end != '\0' || w < 64 || h < 64 || w > 16384 || h > 16384) return false;
    *width = static_cast<int>(w);
    *height = static_cast<int>(h);
    return true;
}

// A fresh folder for a screenshot's saved game, gone when the run ends.
struct ThrowAwayFolder {
    // Stays empty when no folder could be made; main() tests for that before it uses the path.
    std::string path;
    ThrowAwayFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "pondervale-shot-XXXXXX").string();
        // mkdtemp replaces the X's in the string itself, so pattern holds the real folder name
        // afterwards.
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~ThrowAwayFolder() {
        std::error_code ignored;
        // The error_code form reports a failure instead of throwing, since an exception leaving a
        // destructor would end the program.
        if (!path.empty()) std::filesystem::remove_all(path, ignored);
    }
};

// --export-save and --import-save: done at once, without a window.
int transferSave(const std::string& storeFolder, bool importing, const std::string& file) {
    engine::KeyValueStore& store = engine::KeyValueStore::getInstance();
    // The store is shared by the whole program and must be pointed at its file before it can
    // import or export.
    store.setFilePath(storeFolder + "/" + engine::kStoreFileName);
    std::string why;  // the store has said it in its one line
    if (!(importing ? store.importFile(file, why) : store.exportFile(file, why))) return 1;
    std::printf("pondervale: %s '%s'\n", importing ? "imported the saved game from" : "exported the saved game to",
                file.c_str());
    return 0;
}

}  // namespace

// Reads the options, then settles the folders, then takes one of three ways: transfer a save,
// render a screenshot or open the window. Misused options end with 2, a failed preparation with 1,
// and the screenshot and the window return their own results. The checks are ordered so that each
// way needs only what it uses.
int main(int argc, char** argv) {
    desktop::PlayerOptions player;
    // Taken before anything else, so that reading the options and making the folders count as part
    // of the start.
    player.startedAt = SDL_GetPerformanceCounter();
    desktop::ScreenshotOptions shot;
    const desktop::DataFiles data = desktop::defaultDataFiles(PV_BUILD_PROGRAM, {PV_ASSETS_DIR, PV_ICON_FILE});
    // Set before the loop, so that --assets can replace it.
    player.assetFolder = data.assets;
    player.iconFile = data.icon;
    bool verbose = false;
    std::string saveFile;  // --export-save or --import-save
    bool importingSave = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // An option lacking its value as the last argument fails its own test, falls through to
        // the final branch and is reported there as incomplete.
        const bool hasValue = i + 1 < argc;
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (arg == "--version") {
            std::printf("pondervale %s\n", PV_VERSION);
            return 0;
        } else if (arg == "--store" && hasValue) {
            player.storeFolder = argv[++i];
        } else if (arg == "--assets" && hasValue) {
            player.assetFolder = argv[++i];
        } else if (arg == "--scale" && hasValue) {
            // parseNumber() accepts 0, so the lower limit has to be tested here.
            if (!parseNumber(argv[++i], &player.scale) || player.scale < 0.25f || player.scale > 20.0f) {
                std::fprintf(stderr, "pondervale: --scale wants a number from 0.25 to 20\n");
                return 2;
            }
        } else if (arg == "--window" && hasValue) {
            if (!parseSize(argv[++i], &player.windowWidth, &player.windowHeight)) {
                std::fprintf(stderr, "pondervale: --window wants WIDTHxHEIGHT, each from 64 to 16384\n");
                return 2;
            }
        } else if (arg == "--fullscreen" || arg == "--windowed") {
            // When both are given, the last one counts.
            player.fullscreen = arg == "--fullscreen";
        } else if (arg == "--bench" && hasValue) {
            float seconds = 0;
            // Unlike --after, which accepts 0, this needs a time above zero.
            if (!parseNumber(argv[++i], &seconds) || seconds <= 0) {
                std::fprintf(stderr, "pondervale: --bench wants a number of seconds\n");
                return 2;
            }
            player.benchSeconds = seconds;
        } else if (arg == "--play" && hasValue) {
            player.playScript = argv[++i];
        } else if ((arg == "--export-save" || arg == "--import-save") && hasValue) {
            // Set together with the file name, so if both transfers are asked for, only the last
            // one is done.
            importingSave = arg == "--import-save";
            saveFile = argv[++i];
        } else if (arg == "--mute") {
            player.mute = true;
        } else if (arg == "--verbose") {
            verbose = true;
        } else if (arg == "--screenshot" && hasValue) {
            shot.outputFile = argv[++i];
        } else if (arg == "--after" && hasValue) {
            if (!parseNumber(argv[++i], &shot.afterSeconds)) {
                std::fprintf(stderr, "pondervale: --after wants a number of seconds\n");
                return 2;
            }
        } else if (arg == "--script" && hasValue) {
            shot.scriptFile = argv[++i];
        } else if ((arg == "--replay" && hasValue) || (!arg.empty() && arg[0] != '-')) {
            // A file's bytes (a replay file is small: more is not one) or the code itself.
            const std::string given = arg == "--replay" ? argv[++i] : argv[i];
            std::ifstream file(given, std::ios::binary);
            std::string text(16 * 1024 + 1, '\0');
            text.resize(file ? static_cast<std::size_t>(file.read(text.data(), static_cast<std::streamsize>(text.size())).gcount()) : 0);
            setOpeningReplay(file ? text : given);
        } else {
            std::fprintf(stderr, "pondervale: unknown or incomplete option '%s'\n%s", argv[i], kUsage);
            return 2;
        }
    }
    // The game's progress lines ("AudioManager playSoundEffect() call", ...) would flood the terminal.
    engine::setStderrLevel(verbose ? engine::LogLevel::Debug : engine::LogLevel::Warning);
    const bool screenshot = !shot.outputFile.empty();
    // Made in every run that gets this far, and declared at this level so that it lasts until
    // main() returns, after the screenshot has been rendered.
    ThrowAwayFolder throwAway;
    // A folder named with --store is used as it is, for a screenshot too.
    if (player.storeFolder.empty()) {
        // A picture must not read or change the real saved game.
        if (screenshot && throwAway.path.empty()) {
            std::fprintf(stderr, "pondervale: cannot make a temporary folder for the screenshot's saved game\n");
            return 1;
        }
        player.storeFolder = screenshot ? throwAway.path : defaultStoreFolder();
    }
    std::error_code error;
    // Makes missing parent folders as well, and a folder that already exists is no error.
    std::filesystem::create_directories(player.storeFolder, error);
    if (error) {
        std::fprintf(stderr, "pondervale: cannot make the data folder '%s': %s\n", player.storeFolder.c_str(),
                     error.message().c_str());
        return 1;
    }
    // Comes after the folder is made, so an import has somewhere to write, and before the asset
    // and display checks, so a save can be carried over without either.
    if (!saveFile.empty()) return transferSave(player.storeFolder, importingSave, saveFile);
    // Without its assets the game would only draw nothing: say where they were looked for.
    if (!std::filesystem::is_directory(player.assetFolder, error)) {
        std::fprintf(stderr, "pondervale: no game assets at '%s' (pass --assets DIR)\n", player.assetFolder.c_str());
        return 1;
    }
    // The asset root and the store's file are set before the ways part, as both the screenshot and
    // the window run with them.
    engine::setAssetRoot(player.assetFolder);
    engine::KeyValueStore::getInstance().setFilePath(player.storeFolder + "/" + engine::kStoreFileName);

    if (screenshot) {
        // A size from --window wins over --scale, whichever came first on the command line.
        if (player.windowWidth > 0) {
            shot.width = player.windowWidth;
            shot.height = player.windowHeight;
        } else {
            // With no scale above zero the picture is twice the game's size: 576 x 1024 from 288 x
            // 512.
            shot.scale = player.scale > 0 ? player.scale : 2.0f;
        }
        shot.storeFolder = player.storeFolder;
        // Returns ahead of the display check, so a picture can be made where there is no display.
        return desktop::renderScreenshot(shot);
    }
    const auto named = [](const char* variable) {
        const char* value = std::getenv(variable);
        // A variable that is set but empty counts as no display.
        return value && *value;
    };
    // Either variable is enough; only when both are missing does the run end here, with a hint at
    // the way that needs no display.
    if (!named("DISPLAY") && !named("WAYLAND_DISPLAY")) {
        std::fprintf(stderr, "pondervale: no display found; render offscreen with --screenshot FILE --after SECONDS\n");
        return 1;
    }
    // Only a run in the window is given the settings file; a transfer or a screenshot has returned
    // by now.
    player.settingsFile = desktop::defaultSettingsPath();
    // "share" on the clear card copies the shot's code, for a link or another player's command line.
    replay::setShotSharing([](const std::string& code) {
        // Without the clipboard it ends quietly, so the notice appears only when the code was
        // really copied.
        if (SDL_SetClipboardText(code.c_str()) != 0) return;
        // With no scene running the code is still copied, just without a notice.
        if (engine::Scene* scene = engine::Director::getInstance().getRunningScene()) showNotice(scene, "the shot's code is copied");
    });
    return desktop::runWindowed(player);
}
