/*
 * Loads and saves the player's settings as one JSON object. Loading starts from the defaults and
 * takes over the values that have the right type, so a missing or mistyped entry does not cost the
 * others; only the window's width and height stand or fall together. The key strings are spelled
 * out in both directions and have to match.
 */
#include "apps/pondervale/Settings.h"

#include "apps/pondervale/JsonFile.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace desktop {

namespace {
constexpr int kLargestWindow = 16384;

float volume(const nlohmann::json& json, const char* key, float fallback) {
    if (!json.contains(key) || !json[key].is_number()) return fallback;
    return std::clamp(json[key].get<float>(), 0.0f, 1.0f);
}

// Only a JSON true or false counts; a number such as 1 gives the fallback.
bool flag(const nlohmann::json& json, const char* key, bool fallback) {
    return json.contains(key) && json[key].is_boolean() ? json[key].get<bool>() : fallback;
}

// Zero stands for no usable length: missing, negative or not an integer. At the other end, 20000
// is cut to 16384.
int length(const nlohmann::json& json, const char* key) {
    if (!json.contains(key) || !json[key].is_number_integer()) return 0;
    return std::clamp(json[key].get<int>(), 0, kLargestWindow);
}
}  // namespace

std::string defaultSettingsPath() {
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) return std::string(xdg) + "/pondervale/settings.json";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.config/pondervale/settings.json";
    // With neither variable set, the file lies in the working directory.
    return ".pondervale-settings.json";
}

Settings loadSettings(const std::string& path) {
    Settings s;
    nlohmann::json json;
    if (readJsonObject(path, "SETTINGS", &json) != JsonRead::Ok) return s;
    s.musicVolume = volume(json, "music_volume", s.musicVolume);
    s.effectsVolume = volume(json, "effects_volume", s.effectsVolume);
    s.fullscreen = flag(json, "fullscreen", s.fullscreen);
    s.pauseOnFocusLoss = flag(json, "pause_on_focus_loss", s.pauseOnFocusLoss);
    s.windowWidth = length(json, "window_width");
    s.windowHeight = length(json, "window_height");
    s.maximised = flag(json, "maximised", s.maximised);
    if (s.windowWidth == 0 || s.windowHeight == 0) s.windowWidth = s.windowHeight = 0;
    return s;
}

bool saveSettings(const std::string& path, const Settings& s) {
    // Hundredths: what a slider sets, without a float's tail in the file.
    auto hundredths = [](float v) { return std::round(static_cast<double>(v) * 100.0) / 100.0; };
    // A float 0.7 is about 0.699999988 as a double; times 100 and rounded it is 70, and divided by
    // 100 it goes into the file as 0.7.
    const nlohmann::json json = {
        {"music_volume", hundredths(s.musicVolume)},  {"effects_volume", hundredths(s.effectsVolume)},
        {"fullscreen", s.fullscreen},     {"pause_on_focus_loss", s.pauseOnFocusLoss},
        {"window_width", s.windowWidth},  {"window_height", s.windowHeight},
        {"maximised", s.maximised},
    };
    return writeJsonObject(path, json, "SETTINGS");
}

}  // namespace desktop
