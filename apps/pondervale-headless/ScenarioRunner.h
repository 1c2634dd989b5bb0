// Plays a scenario script against an application on the headless backend and prints one JSON
// object per "dump". Format of scripts and dumps: docs/scenarios.md.
// Required for: ScenarioScript, HeadlessBackend, StateDump, Application, KeyValueStore.
#pragma once

#include "backends/headless/HeadlessBackend.h"
#include "apps/pondervale-headless/ScenarioScript.h"
#include "engine/director/Application.h"
#include "engine/platform/HostMethods.h"
#include "engine/platform/LocalClock.h"

#include <functional>
#include <memory>
#include <ostream>
#include <string>

namespace headless {

// Exit statuses of a run.
inline constexpr int kRunOk = 0;
inline constexpr int kRunFailed = 1;    // the run could not go on (launch failed, no entry point)
inline constexpr int kScriptError = 2;  // bad arguments or a bad script line

struct ScenarioSetup {
    std::string scriptName;  // for messages: "<scriptName>:<line>: ..."
    std::string storeFile;   // the key-value store's file
    engine::LocalDate date;
    std::function<std::unique_ptr<engine::Application>()> makeApplication;
    // Optional: runs after the last command, while the game is still up (the desktop player's
    // screenshots draw their frame here).
    std::function<void(HeadlessBackend& backend)> afterScript;
    // Optional: answers the host methods in place of the recording host (the desktop player's
    // screenshots show its own screens); its calls are then not in the dumps.
    engine::HostMethods* host = nullptr;
    // The display that paces the frames; the script's frames are game frames on any of them.
    DisplayTiming display{};
};

int runScenario(const ScenarioScript& script, const ScenarioSetup& setup, std::ostream& dumps, std::ostream& errors);

}  // namespace headless
