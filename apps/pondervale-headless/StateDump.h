// The state of a headless run as JSON: the running scene's node tree, the store, and what
// reached the audio player and the host. The one place that knows the dump format
// (docs/scenarios.md), so the runner and any tool print the same thing.
// Required for: nlohmann-json, the scene classes it reports on, the headless recordings.
#pragma once

#include "backends/headless/RecordingAudioPlayer.h"
#include "backends/headless/RecordingHostMethods.h"
#include "engine/scene/Node.h"
#include "engine/services/StoreFile.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace headless {

using Json = nlohmann::ordered_json;

// A node and everything below it.
Json dumpNode(const engine::Node& node);
// The class name without its namespace ("engine::Sprite" -> "Sprite").
std::string className(const engine::Node& node);

Json dumpStore(const engine::StoreEntries& entries);
Json dumpAudio(const std::vector<AudioRequest>& requests);
Json dumpHostCalls(const std::vector<HostCall>& calls);

struct RunState {
    double time = 0.0;
    std::vector<AudioRequest> audio;
    std::vector<HostCall> hostCalls;
    std::vector<std::string> log;
};
// One whole dump: the director's scene and state, the shared store, and `run`.
Json dumpState(const RunState& run);

}  // namespace headless
