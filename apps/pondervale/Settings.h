// The desktop player's own settings, kept apart from the saved game in
// $XDG_CONFIG_HOME/pondervale/settings.json (else ~/.config/pondervale/settings.json).
// A missing file gives the defaults; a damaged one is logged and gives the defaults; a value out
// of its range is brought into it. The game's sound switch is not here: it stays in the saved
// game and mutes everything, the volumes scale under it.
#pragma once

#include <string>

namespace desktop {

struct Settings {
    float musicVolume = 1.0f;    // 0 to 1
    float effectsVolume = 1.0f;  // 0 to 1
    bool fullscreen = false;
    bool pauseOnFocusLoss = true;
    int windowWidth = 0;  // in screen points; 0: as large as fits the screen
    int windowHeight = 0;
    bool maximised = false;  // the size above is the one to restore to

    bool operator==(const Settings&) const = default;
};

std::string defaultSettingsPath();
Settings loadSettings(const std::string& path);
bool saveSettings(const std::string& path, const Settings& settings);

}  // namespace desktop
