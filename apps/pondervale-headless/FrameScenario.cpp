/*
 * Flattens a scenario into two lists, inputs and dump points, each keyed by the number of game
 * frames that must have run first. The two factories fill the lists from a parsed script or from
 * JSON, and write the store values straight away, so they must run before the game launches. The
 * frame loop then calls beforeGameFrame ahead of each game frame, which moves one cursor through
 * each list and reads the frame count from the Director. A scenario is finished when both cursors
 * have reached the end.
 */
#include "apps/pondervale-headless/FrameScenario.h"

#include "apps/pondervale-headless/StateDump.h"
#include "engine/director/Director.h"
#include "engine/services/KeyValueStore.h"

#include <nlohmann/json.hpp>

#include <cstdio>

namespace headless {

std::optional<FrameScenario> FrameScenario::fromScript(const ScenarioScript& script) {
    using Kind = ScenarioCommand::Kind;
    engine::KeyValueStore& store = engine::KeyValueStore::getInstance();
    FrameScenario scenario;
    std::uint64_t frame = 0;
    // Each input takes the current count and then uses up one frame, as the headless runner runs
    // one frame per input. After "frames 10", a tap gets Began at 10 and Ended at 11, and the next
    // command counts from 12.
    auto input = [&](bool back, engine::TouchPhase phase, engine::Vec2 at) {
        scenario.inputs_.push_back({frame++, back, phase, at});
    };
    for (const ScenarioCommand& c : script.commands) {
        switch (c.kind) {
            case Kind::Launch: break;
            case Kind::Wait:
            // The parser has already turned the seconds of a wait into frames, so both kinds only
            // move the count on.
            case Kind::Frames: frame += static_cast<std::uint64_t>(c.frames); break;
            case Kind::Down: input(false, engine::TouchPhase::Began, {c.x, c.y}); break;
            case Kind::Move: input(false, engine::TouchPhase::Moved, {c.x, c.y}); break;
            case Kind::Up: input(false, engine::TouchPhase::Ended, {c.x, c.y}); break;
            case Kind::Tap:
                input(false, engine::TouchPhase::Began, {c.x, c.y});
                input(false, engine::TouchPhase::Ended, {c.x, c.y});
                break;
            case Kind::Back: input(true, engine::TouchPhase::Began, {}); break;
            // A dump uses up no frame. Following the tap above it is due at 12, once the frame
            // that received Ended has run.
            case Kind::Dump: scenario.dumpsAfter_.push_back(frame); break;
            case Kind::StoreSet:
                if (c.value.kind == engine::StoreValue::Kind::Boolean) {
                    store.setBool(c.name, c.value.value != 0);
                } else {
                    store.setInteger(c.name, c.value.value);
                }
                break;
            // Background, foreground, host and java commands end up here and reject the whole
            // script.
            default:
                std::fprintf(stderr, "SCENARIO: line %d: a frame loop plays only frames, waits, touches, back, "
                             "store set and dump; not played\n", c.line);
                return std::nullopt;
        }
    }
    store.flush();
    return scenario;
}

std::optional<FrameScenario> FrameScenario::fromJson(const std::string& text) {
    // With exceptions off, malformed text gives a discarded value, which is not an object, so the
    // check below covers bad syntax as well as a wrong top-level type.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) {
        std::fprintf(stderr, "SCENARIO: not a JSON object; not played\n");
        return std::nullopt;
    }
    FrameScenario scenario;
    // Entries that are too short or hold the wrong type make at() or get() throw; the catch turns
    // that into nullopt. Absent keys are no error, as they read as empty lists.
    try {
        engine::KeyValueStore& store = engine::KeyValueStore::getInstance();
        for (const auto& entry : json.value("store", nlohmann::json::array())) {
            const nlohmann::json& value = entry.at(1);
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
            // The coordinates are read for "back" too, so its entry also needs four elements.
            scenario.inputs_.push_back({entry.at(0).get<std::uint64_t>(), kind == "back", phase,
                                        {entry.at(2).get<float>(), entry.at(3).get<float>()}});
        }
        for (const auto& frame : json.value("dumps", nlohmann::json::array())) {
            scenario.dumpsAfter_.push_back(frame.get<std::uint64_t>());
        }
    } catch (const nlohmann::json::exception& e) {
        std::fprintf(stderr, "SCENARIO: not a scenario (%s); not played\n", e.what());
        return std::nullopt;
    }
    return scenario;
}

void FrameScenario::beforeGameFrame(double step) {
    engine::Director& director = engine::Director::getInstance();
    const std::uint64_t frame = director.getFrameCount();
    // Dumps go before inputs, so a dump due now shows the state before the next frame's input is
    // queued. The cursors only move forward and stop at the first entry not yet due, so both lists
    // must be in ascending order.
    for (; nextDump_ < dumpsAfter_.size() && dumpsAfter_[nextDump_] <= frame; ++nextDump_) {
        headless::RunState run;
        run.time = static_cast<double>(frame) * step;
        // Bytes that are not valid UTF-8 are replaced, where the default handler would throw.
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

}  // namespace headless
