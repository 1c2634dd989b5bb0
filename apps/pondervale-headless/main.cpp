// pondervale-headless --store DIR [--date YYYY-MM-DD] [--assets DIR]
//                     [--display-hz HZ] [--display-jitter FRACTION] [--stall-ms MS] [--replay CODE] SCRIPT
// Plays a scenario script against the application and prints one JSON object per "dump".
// Scripts and dumps: docs/scenarios.md.
#include "apps/pondervale-headless/ScenarioApplication.h"
#include "apps/pondervale-headless/ScenarioRunner.h"
#include "apps/pondervale-headless/ScenarioScript.h"
#include "engine/resources/AssetFiles.h"
#include "engine/services/KeyValueStore.h"

#include <charconv>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

namespace {

// Equals 1,048,576 bytes; a script of exactly this size is still accepted, because the test below
// is a strict greater-than.
constexpr std::uintmax_t kMaxScriptBytes = 1u << 20;

// Writes to stderr, which keeps stdout for the dumps, and hands back the exit code so that a
// caller can refuse with a single return statement.
int usage(const std::string& problem) {
    std::cerr << "pondervale-headless: " << problem << "\n"
              << "usage: pondervale-headless --store DIR [--date YYYY-MM-DD] [--assets DIR]\n"
              << "                           [--display-hz HZ] [--display-jitter FRACTION] [--stall-ms MS]\n"
              << "                           [--replay CODE] SCRIPT\n";
    return headless::kScriptError;
}

// Reads three integers with a dash between them and nothing after the last. Leading zeros are
// optional: "2025-1-5" gives the same date as "2025-01-05".
std::optional<engine::LocalDate> parseDate(const std::string& text) {
    int parts[3] = {};
    const char* at = text.data();
    const char* end = text.data() + text.size();
    for (int i = 0; i < 3; ++i) {
        // The end test has to come before the read: for "2025" the second round finds no dash left
        // and stops there.
        if (i > 0 && (at == end || *at++ != '-')) return std::nullopt;
        auto [next, error] = std::from_chars(at, end, parts[i]);
        if (error != std::errc{}) return std::nullopt;
        at = next;
    }
    std::chrono::year_month_day date{std::chrono::year(parts[0]), std::chrono::month(static_cast<unsigned>(parts[1])),
                                     std::chrono::day(static_cast<unsigned>(parts[2]))};
    // from_chars accepts a minus sign, so "2025--1-05" arrives here as month -1 and fails the sign
    // test; date.ok() turns down days the month lacks, such as 2025-02-30.
    if (at != end || parts[0] < 1 || parts[0] > 9999 || parts[1] < 1 || parts[2] < 1 || !date.ok()) return std::nullopt;
    return engine::LocalDate{parts[0], parts[1], parts[2]};
}

// The whole text has to be the number: "60hz" fails because parsing stops before its end, and
// empty text fails with an error code. Limits on the value are left to display.problem().
std::optional<double> parseNumber(const std::string& text) {
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

// The command line and the script's size are checked before the store folder is made, so a call
// refused by those checks leaves no new folder behind. Each refusal goes through usage() and thus
// returns kScriptError.
int main(int argc, char** argv) {
    std::string storeDir;
    std::string scriptPath;
    std::string assetsDir = PV_ASSETS_DIR;
    engine::LocalDate date{2025, 1, 1};
    headless::DisplayTiming display;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // An option given last has no value, so it matches none of the branches that need one and
        // ends up as an unexpected argument.
        bool hasValue = i + 1 < argc;
        if (arg == "--store" && hasValue) {
            storeDir = argv[++i];
        } else if (arg == "--assets" && hasValue) {
            assetsDir = argv[++i];
        } else if (arg == "--date" && hasValue) {
            auto parsed = parseDate(argv[++i]);
            if (!parsed) return usage(std::string("bad date '") + argv[i] + "' (YYYY-MM-DD)");
            date = *parsed;
        } else if ((arg == "--display-hz" || arg == "--display-jitter" || arg == "--stall-ms") && hasValue) {
            auto value = parseNumber(argv[++i]);
            if (!value) return usage("bad number '" + std::string(argv[i]) + "' for " + arg);
            double& field = arg == "--display-hz" ? display.hz : arg == "--display-jitter" ? display.jitter : display.stallMs;
            field = *value;
        } else if (arg == "--replay" && hasValue) {
            if (!playShotFirst(argv[++i])) return usage("this runner plays no shots (--replay)");
        } else if (!arg.starts_with("--") && scriptPath.empty()) {
            // Only the first bare argument becomes the script; a second one finds scriptPath
            // filled and is refused below.
            scriptPath = arg;
        } else {
            return usage("unexpected argument '" + arg + "'");
        }
    }
    if (storeDir.empty() || scriptPath.empty()) return usage("--store DIR and SCRIPT are required");
    if (auto problem = display.problem()) return usage(*problem);

    std::error_code error;
    std::uintmax_t size = std::filesystem::file_size(scriptPath, error);
    // The error_code overload reports a missing file without throwing, and the message mentions
    // the size limit only when the size could be read.
    if (error || size > kMaxScriptBytes) {
        return usage("cannot read script '" + scriptPath + "'" + (error ? "" : " (larger than 1 MiB)"));
    }
    std::ifstream in(scriptPath, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // A folder that already exists is no error here, so runs can share one.
    std::filesystem::create_directories(storeDir, error);
    if (error) return usage("cannot make the store folder '" + storeDir + "': " + error.message());

    engine::setAssetRoot(assetsDir);
    headless::ScenarioSetup setup{scriptPath, (std::filesystem::path(storeDir) / engine::kStoreFileName).string(), date,
                                  makeScenarioApplication, {}};
    setup.display = display;
    return headless::runScenario(headless::parseScenario(text.str(), scenarioWindow()), setup, std::cout, std::cerr);
}
