/*
 * Carries out a parsed script command by command on a headless backend, writing each dump as one
 * line of JSON and errors as "name:line: message". Input commands queue their event and run one
 * frame, waits run many, and the rest act between frames. Guard objects on the stack undo the
 * global log sink and Director state on every return path, so the order of the local variables
 * matters. Failed saves are gathered along the way and decide the status only at the end, except
 * that a failed "store set" stops the run at once.
 */
#include "apps/pondervale-headless/ScenarioRunner.h"

#include "backends/headless/HeadlessBackend.h"
#include "apps/pondervale-headless/StateDump.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/platform/Platform.h"
#include "engine/services/KeyValueStore.h"

#include <optional>
#include <utility>

namespace headless {
namespace {

using Kind = ScenarioCommand::Kind;

// Input reaches the game at the start of the next frame; each input command runs that frame.
void inject(HeadlessBackend& backend, engine::TouchPhase phase, const ScenarioCommand& c) {
    engine::Director::getInstance().queueTouch(phase, {c.x, c.y});
    backend.runFrames(1);
}

// Restores the log as it was, whatever way the run ends.
struct LogCollector {
    explicit LogCollector(std::vector<std::string>& lines) {
        // The sink holds a reference to the caller's vector, which must therefore outlive this
        // object.
        engine::setLogSink([&lines](const std::string& line) { lines.push_back(line); });
    }
    ~LogCollector() { engine::setLogSink({}); }
    // A copy would clear the sink in its own destructor while the original still relied on it.
    LogCollector(const LogCollector&) = delete;
    LogCollector& operator=(const LogCollector&) = delete;
};

// Ends the run's scenes while the backend they may still call is installed.
struct DirectorReset {
    DirectorReset() = default;
    ~DirectorReset() { engine::Director::getInstance().reset(); }
    DirectorReset(const DirectorReset&) = delete;
    DirectorReset& operator=(const DirectorReset&) = delete;
};

}  // namespace

int runScenario(const ScenarioScript& script, const ScenarioSetup& setup, std::ostream& dumps, std::ostream& errors) {
    auto fail = [&](int status, int line, const std::string& message) {
        errors << setup.scriptName << ":" << line << ": " << message << "\n";
        return status;
    };
    // A script that did not parse is reported before any backend is made or the store is touched.
    if (script.error) return fail(kScriptError, script.error->line, script.error->message);

    HeadlessBackend backend(setup.date);
    backend.setDisplay(setup.display);
    if (setup.host) engine::Platform::installHostMethods(setup.host);
    RunState run;
    // Declared after `run`, so the sink is gone before the log it writes to is destroyed.
    LogCollector collector(run.log);
    engine::KeyValueStore& store = engine::KeyValueStore::getInstance();
    store.setFilePath(setup.storeFile);
    engine::Director& director = engine::Director::getInstance();
    std::unique_ptr<engine::Application> app;
    // Declared last of the guards and so destroyed first: the scenes end while the application,
    // the log and the backend still exist.
    DirectorReset resetAtEnd;
    // A save that failed anywhere fails the run at its end, so a script cannot pass on progress
    // that only lived in memory.
    std::uint64_t failedCommitsSeen = store.failedCommits();
    std::optional<std::pair<int, std::string>> firstFailedSave;
    int failedSaves = 0;
    auto noteFailedSaves = [&](int line) {
        if (store.failedCommits() == failedCommitsSeen) return;
        failedSaves += static_cast<int>(store.failedCommits() - failedCommitsSeen);
        failedCommitsSeen = store.failedCommits();
        if (!firstFailedSave) {
            const std::string& reason = store.commitFailure();
            // The reason is empty when another commit went through after the failed one, within
            // the same command.
            firstFailedSave.emplace(line, reason.empty() ? "a later commit succeeded" : reason);
        }
    };

    for (const ScenarioCommand& c : script.commands) {
        switch (c.kind) {
            case Kind::Launch:
                // The application is made only now, so values from a "store set" above the launch
                // line are in the store before it starts.
                app = setup.makeApplication();
                app->initGLContextAttrs();
                if (!app->applicationDidFinishLaunching()) {
                    return fail(kRunFailed, c.line, "the application did not finish launching");
                }
                break;
            case Kind::Wait:
            case Kind::Frames:
                backend.runFrames(c.frames);
                break;
            case Kind::Down:
                inject(backend, engine::TouchPhase::Began, c);
                break;
            case Kind::Move:
                inject(backend, engine::TouchPhase::Moved, c);
                break;
            case Kind::Up:
                inject(backend, engine::TouchPhase::Ended, c);
                break;
            case Kind::Tap:
                // Press and release get a frame each, so a tap takes two frames.
                inject(backend, engine::TouchPhase::Began, c);
                inject(backend, engine::TouchPhase::Ended, c);
                break;
            case Kind::Back:
                director.queueKeyReleased(engine::KeyCode::Back);
                backend.runFrames(1);
                break;
            case Kind::Background:
                // `app` is set here because the parser rejects this command, like the other ones
                // that need the application, before "launch".
                app->applicationDidEnterBackground();
                break;
            case Kind::Foreground:
                app->applicationWillEnterForeground();
                break;
            case Kind::StoreSet:
                if (c.value.kind == engine::StoreValue::Kind::Boolean) {
                    store.setBool(c.name, c.value.value != 0);
                } else {
                    store.setInteger(c.name, c.value.value);
                }
                if (!store.flush()) return fail(kRunFailed, c.line, "the store could not be saved");
                break;
            case Kind::HostAnswer:
                backend.host().setAnswer(c.name, c.answer);
                break;
            case Kind::HostMissing:
                backend.host().setMissing(c.name);
                break;
            case Kind::Java: {
                const engine::Platform::HostEntryPoint* entry = engine::Platform::hostEntryPoint(c.name);
                if (entry == nullptr) {
                    return fail(kRunFailed, c.line,
                                "no host entry point '" + c.name + "' (the game's bridge registers them)");
                }
                // The parser cannot check this count, since it is known only from the registered
                // entry point. A wrong count is a script error, while an unknown name is a failed
                // run.
                if (static_cast<std::size_t>(entry->argumentCount) != c.arguments.size()) {
                    return fail(kScriptError, c.line,
                                "'java " + c.name + "' takes " + std::to_string(entry->argumentCount) +
                                    " argument(s)");
                }
                // Like the host on a phone: on the main thread, between frames.
                entry->call(c.arguments);
                break;
            }
            case Kind::Dump:
                run.time = backend.seconds();
                run.audio = backend.audio().takeRequests();
                run.hostCalls = backend.host().takeCalls();
                dumps << dumpState(run).dump(-1, ' ', false, Json::error_handler_t::replace) << "\n";
                // Each dump carries only the lines logged since the one before.
                run.log.clear();
                break;
        }
        noteFailedSaves(c.line);
    }
    // Runs before the guards above are destroyed, so the scenes are still there. A run that failed
    // earlier returns without reaching it.
    if (setup.afterScript) setup.afterScript(backend);
    dumps.flush();
    // Comes after the dumps are written, so they are complete even when the status is kRunFailed.
    if (firstFailedSave) {
        return fail(kRunFailed, firstFailedSave->first,
                    "the store could not be saved: " + firstFailedSave->second +
                        (failedSaves > 1 ? " (" + std::to_string(failedSaves) + " commits failed in all)" : ""));
    }
    return kRunOk;
}

}  // namespace headless
