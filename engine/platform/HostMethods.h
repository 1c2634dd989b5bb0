// Static methods of the host application (the Java activity on a phone), found by class name,
// method name and JNI-style signature, and called with int/boolean arguments.
// Required for: Platform (the installed backend), Log.
//
// Supported signatures take any number of "I" (int) and "Z" (boolean) parameters and return "Z"
// (a boolean) or "V" (nothing): "()Z", "(I)V", "(IZ)V". Class names may use "/" or "." between
// their parts; both name the same class. Failures log one "HOST: ..." line and return nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

enum class HostType { Void, Int, Boolean };
using HostValue = std::variant<std::int32_t, bool>;

// A method the host has; made only by findStaticHostMethod.
struct HostMethod {
    std::string className;  // "/" between the parts
    std::string methodName;
    std::string signature;
    std::vector<HostType> parameters;
    HostType result = HostType::Void;
};

// What a backend implements. The engine has already validated the names and the signature, and
// the arguments always match the method's parameters.
class HostMethods {
public:
    virtual ~HostMethods() = default;
    virtual bool hasStaticMethod(const HostMethod& method) = 0;
    // The method's boolean result for "Z", nothing for "V" (or when the call failed).
    virtual std::optional<bool> callStaticMethod(const HostMethod& method, const std::vector<HostValue>& arguments) = 0;
};

// Nothing (and one log line) when the signature is unsupported, no host is installed or the host
// has no such method.
std::optional<HostMethod> findStaticHostMethod(std::string_view className, std::string_view methodName,
                                               std::string_view signature);

// Calls a found method. Arguments that do not match its parameters are refused with a log line.
// Returns the boolean result of a "Z" method; nothing for "V" or a refused call.
std::optional<bool> callHostMethod(const HostMethod& method, const std::vector<HostValue>& arguments = {});

}  // namespace engine
