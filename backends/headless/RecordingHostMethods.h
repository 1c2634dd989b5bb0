// The headless host: has every static method (unless told otherwise), records every call that
// reaches it, and answers boolean methods as the script sets (false until then).
// Required for: HostMethods.
#pragma once

#include "engine/platform/HostMethods.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace headless {

struct HostCall {
    std::string className;
    std::string methodName;
    std::string signature;
    std::vector<engine::HostValue> arguments;
    std::optional<bool> result;  // what the call returned ("Z" methods)
};

class RecordingHostMethods : public engine::HostMethods {
public:
    bool hasStaticMethod(const engine::HostMethod& method) override;
    std::optional<bool> callStaticMethod(const engine::HostMethod& method,
                                         const std::vector<engine::HostValue>& arguments) override;

    // By method name, whatever the class.
    void setAnswer(const std::string& methodName, bool answer);
    void setMissing(const std::string& methodName);

    const std::vector<HostCall>& calls() const { return calls_; }
    std::vector<HostCall> takeCalls();
    void reset();

private:
    std::vector<HostCall> calls_;
    std::map<std::string, bool> answers_;
    std::set<std::string> missing_;
};

}  // namespace headless
