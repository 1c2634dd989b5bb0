/*
 * Plays a prepared list of store values, input and dump requests, timed by the director's frame
 * count and not by a clock. fromJson reads the whole text up front and writes the store values
 * straight away. beforeGameFrame then works through the input and the dumps, each with an index
 * that only moves forward, so both lists must be sorted: an entry behind one with a later frame
 * waits for it.
 */
#include "apps/pondervale-web/PageScenario.h"

#include "apps/pondervale-headless/StateDump.h"
#include "engine/director/Director.h"
#include "engine/services/KeyValueStore.h"

#include <nlohmann/json.hpp>

#include <cstdio>

namespace webapp {

std::optional<PageScenario> PageScenario::fromJson(const std::string& text) {
    // With exceptions off, malformed text yields a discarded value, which the object test refuses
    // too.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) {
        std::printf("WEB: the page's scenario is not a JSON object; not played\n");
        return std::nullopt;
    }
    PageScenario scenario;
    try {
        engine::KeyValueStore& store = engine::KeyValueStore::getInstance();
        for (const auto& entry : json.value("store", nlohmann::json::array())) {
            const nlohmann::json& value = entry.at(1);
            // Booleans are tested first because get<std::int32_t>() would accept true and turn it
            // into 1.
            if (value.is_boolean()) {
                store.setBool(entry.at(0).get<std::string>(), value.get<bool>());
            } else {
                store.setInteger(entry.at(0).get<std::string>(), value.get<std::int32_t>());
            }
        }
        store.flush();
        for (const auto& entry : json.value("input", nlohmann::json::array())) {
            const std::string kind = entry.at(1).get<std::string>();
            const engine::TouchPhase phase = kind == "down" ? engine::TouchPhase::Began
                                             : kind == "up" ? engine::TouchPhase::Ended
                                                            : engine::TouchPhase::Moved;
            // A "back" entry gets the fallback phase Moved, which is not used, but it still needs
            // X and Y since at() throws without them.
            scenario.inputs_.push_back({entry.at(0).get<std::uint64_t>(), kind == "back", phase,
                                        {entry.at(2).get<float>(), entry.at(3).get<float>()}});
        }
        for (const auto& frame : json.value("dumps", nlohmann::json::array())) {
            scenario.dumpsAfter_.push_back(frame.get<std::uint64_t>());
        }
    } catch (const nlohmann::json::exception& e) {
        std::printf("WEB: the page's scenario is not one: %s; not played\n", e.what());
        return std::nullopt;
    }
    return scenario;
}

void PageScenario::beforeGameFrame(double step) {
    engine::Director& director = engine::Director::getInstance();
    const std::uint64_t frame = director.getFrameCount();
    // Dumps come before input: with both set to 10, the dump shows the state after ten frames,
    // before that touch is queued.
    for (; nextDump_ < dumpsAfter_.size() && dumpsAfter_[nextDump_] <= frame; ++nextDump_) {
        headless::RunState run;
        run.time = static_cast<double>(frame) * step;
        // The replace handler puts a substitute character where a string is not valid UTF-8; the
        // default would throw.
        dumps_.push_back(headless::dumpState(run).dump(-1, ' ', false, headless::Json::error_handler_t::replace));
    }
    for (; nextInput_ < inputs_.size() && inputs_[nextInput_].afterFrame <= frame; ++nextInput_) {
        const Input& in = inputs_[nextInput_];
        if (in.back) {
            director.queueKeyReleased(engine::KeyCode::Back);
        } else {
            director.queueTouch(in.phase, in.at);
        }
    }
}

}  // namespace webapp
