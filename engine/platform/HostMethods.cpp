/*
 * Checks class names, method names and signatures as text before a host backend sees them, then
 * routes calls to whichever backend is installed in Platform. A lookup turns its three strings
 * into a HostMethod holding the slash-separated class name and the parsed types, and asks the host
 * whether it has that method. A call takes that HostMethod back and compares the arguments with
 * the stored types, so the signature is parsed once per lookup and not per call. The host is
 * fetched from Platform anew each time, so a method found earlier is refused if the host has been
 * removed since.
 */
#include "engine/platform/HostMethods.h"

#include "engine/base/Log.h"
#include "engine/platform/Platform.h"

#include <algorithm>

namespace engine {
namespace {

struct ParsedSignature {
    std::vector<HostType> parameters;
    HostType result = HostType::Void;
};

std::optional<ParsedSignature> parseSignature(std::string_view signature) {
    // The first ')' must be the last character but one: in "(IZ)V" it is at 3 and the size is 5,
    // so 3 + 2 == 5. This leaves exactly one character for the result, and the front check means
    // close is at least 1 below.
    std::size_t close = signature.find(')');
    if (signature.empty() || signature.front() != '(' || close == std::string_view::npos ||
        close + 2 != signature.size()) {
        return std::nullopt;
    }
    ParsedSignature parsed;
    for (char c : signature.substr(1, close - 1)) {
        if (c == 'I') {
            parsed.parameters.push_back(HostType::Int);
        } else if (c == 'Z') {
            parsed.parameters.push_back(HostType::Boolean);
        } else {
            return std::nullopt;
        }
    }
    char result = signature.back();
    if (result == 'V') {
        parsed.result = HostType::Void;
    } else if (result == 'Z') {
        parsed.result = HostType::Boolean;
    } else {
        return std::nullopt;
    }
    return parsed;
}

// ASCII letters, digits, '_' and '$' only, and never empty. Separators are not allowed, so class
// names are checked part by part.
bool isName(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$';
    });
}

// "com.example.App" and "com/example/App" alike; every part must be a plain name.
std::optional<std::string> normaliseClassName(std::string_view className) {
    std::string name(className);
    std::replace(name.begin(), name.end(), '.', '/');
    std::string_view rest = name;
    // Checks one part per turn. A leading, trailing or doubled separator leaves an empty part,
    // which isName refuses: "com//App" fails at its second part. On the last part slash is npos,
    // so substr takes all that remains.
    while (true) {
        std::size_t slash = rest.find('/');
        if (!isName(rest.substr(0, slash))) return std::nullopt;
        if (slash == std::string_view::npos) break;
        rest.remove_prefix(slash + 1);
    }
    return name;
}

// HostValue has two alternatives, so whatever is not bool is an int; a third alternative would
// need its own case here.
HostType typeOf(const HostValue& value) {
    return std::holds_alternative<bool>(value) ? HostType::Boolean : HostType::Int;
}

}  // namespace

std::optional<HostMethod> findStaticHostMethod(std::string_view className, std::string_view methodName,
                                               std::string_view signature) {
    // Builds the text for log lines from the caller's own spelling, before dots become slashes,
    // and runs only when a lookup fails.
    auto describe = [&] {
        return std::string(className) + "." + std::string(methodName) + std::string(signature);
    };
    std::optional<std::string> normalised = normaliseClassName(className);
    if (!normalised || !isName(methodName)) {
        log("HOST: bad class or method name in '%s'", describe().c_str());
        return std::nullopt;
    }
    std::optional<ParsedSignature> parsed = parseSignature(signature);
    if (!parsed) {
        log("HOST: unsupported signature in '%s' (int/boolean parameters, Z or V result)", describe().c_str());
        return std::nullopt;
    }
    HostMethod method{*normalised, std::string(methodName), std::string(signature), parsed->parameters,
                      parsed->result};
    HostMethods* host = Platform::hostMethods();
    if (host == nullptr) {
        log("HOST: no host installed; cannot find '%s'", describe().c_str());
        return std::nullopt;
    }
    if (!host->hasStaticMethod(method)) {
        log("HOST: no static method '%s'", describe().c_str());
        return std::nullopt;
    }
    return method;
}

std::optional<bool> callHostMethod(const HostMethod& method, const std::vector<HostValue>& arguments) {
    // The size comparison must come first: std::equal walks the parameters for as long as there
    // are arguments and would run past their end if there were more arguments.
    bool matches = arguments.size() == method.parameters.size() &&
                   std::equal(arguments.begin(), arguments.end(), method.parameters.begin(),
                              [](const HostValue& value, HostType type) { return typeOf(value) == type; });
    HostMethods* host = Platform::hostMethods();
    if (!matches || host == nullptr) {
        log("HOST: refused call of '%s.%s%s': %s", method.className.c_str(), method.methodName.c_str(),
            method.signature.c_str(), matches ? "no host installed" : "arguments do not match the signature");
        return std::nullopt;
    }
    std::optional<bool> result = host->callStaticMethod(method, arguments);
    // Whatever the host returns for a "V" method is dropped. An empty result therefore does not
    // tell a completed "V" call from a refused one.
    return method.result == HostType::Boolean ? result : std::nullopt;
}

}  // namespace engine
