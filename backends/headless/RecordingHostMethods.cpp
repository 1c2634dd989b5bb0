/*
 * Answers host calls from tables keyed by method name and logs each call with the answer it got,
 * so a script must set its answers before the game asks.
 */
#include "backends/headless/RecordingHostMethods.h"

namespace headless {

bool RecordingHostMethods::hasStaticMethod(const engine::HostMethod& method) {
    return missing_.count(method.methodName) == 0;
}

std::optional<bool> RecordingHostMethods::callStaticMethod(const engine::HostMethod& method,
                                                           const std::vector<engine::HostValue>& arguments) {
    // Stays empty for methods that are not Boolean, which keeps "no result" apart from a false
    // answer.
    std::optional<bool> result;
    if (method.result == engine::HostType::Boolean) {
        auto it = answers_.find(method.methodName);
        // Looked up with find, so asking never adds an entry to answers_.
        result = it != answers_.end() && it->second;
    }
    calls_.push_back({method.className, method.methodName, method.signature, arguments, result});
    return result;
}

void RecordingHostMethods::setAnswer(const std::string& methodName, bool answer) { answers_[methodName] = answer; }

void RecordingHostMethods::setMissing(const std::string& methodName) { missing_.insert(methodName); }

std::vector<HostCall> RecordingHostMethods::takeCalls() {
    std::vector<HostCall> taken;
    taken.swap(calls_);
    return taken;
}

void RecordingHostMethods::reset() { *this = RecordingHostMethods(); }

}  // namespace headless
