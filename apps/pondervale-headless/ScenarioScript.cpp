/*
 * Turns script text into a list of checked commands, or into a single error with its line number
 * and no commands. Each line is cut into words, its first word is looked up in a table, and the
 * remaining words are converted according to the command's kind. Rules that need more than one
 * line or the window size, such as launch order and touch range, are checked afterwards in the
 * main loop. The runner relies on these checks and does not repeat them.
 */
#include "apps/pondervale-headless/ScenarioScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <sstream>

namespace headless {
namespace {

using Kind = ScenarioCommand::Kind;

// Everything from the first "#" is dropped, even inside a word, so keys and names can hold neither
// "#" nor blanks. Splitting on whitespace also removes the carriage return of a Windows line
// ending.
std::vector<std::string> tokens(std::string_view line) {
    line = line.substr(0, line.find('#'));
    std::vector<std::string> out;
    std::istringstream in{std::string(line)};
    for (std::string word; in >> word;) out.push_back(word);
    return out;
}

// Accepts the text only if all of it is one number that fits T: "12x", "+5" and an empty text give
// nullopt, and so does 3000000000 for a 32-bit integer.
template <class T>
std::optional<T> number(const std::string& text) {
    T value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    // from_chars reads "inf" and "nan" as valid floating-point numbers, and a NaN would slip
    // through the range comparisons further down.
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(value)) return std::nullopt;
    }
    return value;
}

std::optional<bool> boolean(const std::string& text) {
    if (text == "true") return true;
    if (text == "false") return false;
    return std::nullopt;
}

struct Syntax {
    const char* word;
    Kind kind;
    const char* usage;  // what follows the word
};

// "host" has one row for two kinds: it starts as HostAnswer, and parseArguments changes it to
// HostMissing when the next word is "missing".
const Syntax kSyntax[] = {
    {"launch", Kind::Launch, ""},
    {"wait", Kind::Wait, "SECONDS"},
    {"frames", Kind::Frames, "N"},
    {"down", Kind::Down, "X Y"},
    {"move", Kind::Move, "X Y"},
    {"up", Kind::Up, "X Y"},
    {"tap", Kind::Tap, "X Y"},
    {"back", Kind::Back, ""},
    {"background", Kind::Background, ""},
    {"foreground", Kind::Foreground, ""},
    {"store", Kind::StoreSet, "set KEY VALUE"},
    {"host", Kind::HostAnswer, "answer METHOD true|false  or  host missing METHOD"},
    {"java", Kind::Java, "ENTRY_POINT [INTEGER ...]"},
    {"dump", Kind::Dump, ""},
};

// Fills `command` from the words after the command word; false when they do not fit.
bool parseArguments(const std::vector<std::string>& w, ScenarioCommand& command) {
    // Needs at least the command word in `w`, or the subtraction would wrap; blank lines are
    // skipped before this is called.
    const std::size_t n = w.size() - 1;
    switch (command.kind) {
        case Kind::Launch:
        case Kind::Back:
        case Kind::Background:
        case Kind::Foreground:
        case Kind::Dump:
            return n == 0;
        case Kind::Wait: {
            auto seconds = n == 1 ? number<double>(w[1]) : std::nullopt;
            // The limit is checked before rounding, so lround gets a value that fits. "wait 3600"
            // is exactly the 216000 frames allowed, "wait 0.5" gives 30, and "wait 0.01" (0.6 of a
            // frame) rounds to 1.
            if (!seconds || *seconds < 0 || *seconds * kFramesPerSecond > kMaxFramesPerCommand) return false;
            command.frames = std::lround(*seconds * kFramesPerSecond);
            return true;
        }
        case Kind::Frames: {
            auto frames = n == 1 ? number<long>(w[1]) : std::nullopt;
            if (!frames || *frames < 0 || *frames > kMaxFramesPerCommand) return false;
            command.frames = *frames;
            return true;
        }
        case Kind::Down:
        case Kind::Move:
        case Kind::Up:
        case Kind::Tap: {
            // The count is tested first, so w[1] and w[2] are read only when they exist.
            auto x = n == 2 ? number<float>(w[1]) : std::nullopt;
            auto y = n == 2 ? number<float>(w[2]) : std::nullopt;
            if (!x || !y) return false;
            command.x = *x;
            command.y = *y;
            return true;
        }
        case Kind::StoreSet: {
            if (n != 3 || w[1] != "set") return false;
            command.name = w[2];
            // Only the exact words "true" and "false" make a Boolean; "1" is stored as an Integer.
            if (auto b = boolean(w[3])) {
                command.value = {engine::StoreValue::Kind::Boolean, *b ? 1 : 0};
            } else if (auto i = number<std::int32_t>(w[3])) {
                command.value = {engine::StoreValue::Kind::Integer, *i};
            } else {
                return false;
            }
            return true;
        }
        case Kind::HostAnswer:
        case Kind::HostMissing: {
            if (n == 3 && w[1] == "answer") {
                auto b = boolean(w[3]);
                if (!b) return false;
                command.name = w[2];
                command.answer = *b;
                return true;
            }
            if (n == 2 && w[1] == "missing") {
                command.kind = Kind::HostMissing;
                command.name = w[2];
                return true;
            }
            return false;
        }
        case Kind::Java: {
            if (n < 1) return false;
            command.name = w[1];
            for (std::size_t i = 2; i < w.size(); ++i) {
                // The arguments are only checked to be 32-bit integers; the runner compares their
                // number with the entry point.
                auto value = number<std::int32_t>(w[i]);
                if (!value) return false;
                command.arguments.push_back(*value);
            }
            return true;
        }
    }
    return false;
}

// Lists the kinds allowed before "launch". A new kind counts as needing the application until it
// is added here.
bool needsTheApplication(Kind kind) {
    switch (kind) {
        case Kind::StoreSet:
        case Kind::HostAnswer:
        case Kind::HostMissing:
        case Kind::Launch:
        case Kind::Dump:
            return false;
        default:
            return true;
    }
}

}  // namespace

ScenarioScript parseScenario(std::string_view text, engine::Size window) {
    ScenarioScript script;
    auto fail = [&](int line, std::string message) {
        // Commands already parsed are thrown away, so a caller never sees both an error and a
        // partial list.
        script.commands.clear();
        script.error = ScenarioError{line, std::move(message)};
        return script;
    };
    bool launched = false;
    int lineNumber = 0;
    // `start` steps past the newline, and ends at size + 1 after the last line, which stops the
    // loop. An empty text gives one blank line and thus an empty script without error.
    for (std::size_t start = 0; start <= text.size();) {
        std::size_t end = std::min(text.find('\n', start), text.size());
        std::vector<std::string> words = tokens(text.substr(start, end - start));
        start = end + 1;
        ++lineNumber;
        if (words.empty()) continue;
        const Syntax* syntax = nullptr;
        for (const Syntax& s : kSyntax) {
            if (words[0] == s.word) syntax = &s;
        }
        if (syntax == nullptr) return fail(lineNumber, "unknown command '" + words[0] + "'");
        ScenarioCommand command;
        command.kind = syntax->kind;
        command.line = lineNumber;
        if (!parseArguments(words, command)) {
            // The space is added only when there is a usage text, so a bad "back" reads "expected
            // 'back'".
            return fail(lineNumber, std::string("malformed '") + syntax->word + "': expected '" + syntax->word +
                                        (*syntax->usage ? " " : "") + syntax->usage + "'");
        }
        const bool touches = command.kind == Kind::Down || command.kind == Kind::Move || command.kind == Kind::Up ||
                             command.kind == Kind::Tap;
        // Points exactly on the limit pass. In a 288 × 512 window x may run from -2880 to 2880 and
        // y from -5120 to 5120.
        if (touches && (std::fabs(command.x) > kTouchReach * window.width ||
                        std::fabs(command.y) > kTouchReach * window.height)) {
            std::ostringstream message;
            message << "touch point (" << command.x << ", " << command.y << ") lies outside ±" << kTouchReach
                    << " × the " << window.width << " × " << window.height << " window";
            return fail(lineNumber, message.str());
        }
        if (command.kind == Kind::Launch && launched) return fail(lineNumber, "'launch' comes only once");
        if (needsTheApplication(command.kind) && !launched) {
            return fail(lineNumber, std::string("'") + syntax->word + "' before 'launch'");
        }
        // Set only after both order checks, so that the first "launch" does not count as its own
        // repeat.
        launched = launched || command.kind == Kind::Launch;
        script.commands.push_back(std::move(command));
    }
    return script;
}

}  // namespace headless
