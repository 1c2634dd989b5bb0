// scenario-check RUNNER SCRIPT EXPECT [--each-check-must-fail]
// Runs RUNNER --store <fresh dir> [args] SCRIPT and checks the facts listed in EXPECT against
// what it printed. Exit 0 when every check holds, 1 when one does not, 2 on a bad EXPECT file.
// The expectation format is in docs/scenarios.md.
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <fcntl.h>

// Handed to posix_spawn in runRunner, so the runner starts with the same environment variables as
// this process.
extern char** environ;

namespace {

using Json = nlohmann::json;

// Thrown for a mistake in the EXPECT file itself, as opposed to a check that does not hold; main
// turns it into exit 2. parseCheck throws it before the runner starts, but a path is only taken
// apart by follow, so a malformed path comes to light after the run.
struct BadExpectation {
    std::string message;
};

// A file that cannot be opened reads as empty text. For EXPECT that ends in "no checks" and exit
// 2.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// "\r" counts as blank, so lines with Windows endings parse like the others.
std::string trim(std::string_view text) {
    std::size_t begin = text.find_first_not_of(" \t\r");
    if (begin == std::string_view::npos) return "";
    std::size_t end = text.find_last_not_of(" \t\r");
    return std::string(text.substr(begin, end - begin + 1));
}

// The line without its comment: "#" outside a double-quoted string.
std::string stripComment(const std::string& line) {
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        // A backslash inside quotes hides the character after it, so \" does not end the string.
        // In `dumps[0].t == "a#b" # note` the first # is kept and the line is cut at the second.
        if (line[i] == '\\' && quoted) {
            ++i;
        } else if (line[i] == '"') {
            quoted = !quoted;
        } else if (line[i] == '#' && !quoted) {
            return line.substr(0, i);
        }
    }
    return line;
}

// A JSON value, or the text itself as a string (for bare words in selectors).
Json literal(const std::string& text) {
    // With exceptions turned off, a failed parse comes back as a discarded value. So [id=3] looks
    // for the number 3, [id=box] for the string "box", and [id="3"] for the string "3".
    Json value = Json::parse(text, nullptr, false);
    return value.is_discarded() ? Json(text) : value;
}

// ---- paths ----

// The first value at or below `value` (depth first) that is an object whose `field` equals `wanted`.
const Json* findBelow(const Json& value, const std::string& field, const Json& wanted) {
    // The value itself is tested before its children, so an outer object wins over a match nested
    // inside it. The result points into the document, which must stay unchanged while the pointer
    // is in use.
    if (value.is_object() && value.contains(field) && value[field] == wanted) return &value;
    if (value.is_structured()) {
        for (const Json& child : value) {
            if (const Json* found = findBelow(child, field, wanted)) return found;
        }
    }
    return nullptr;
}

// Follows `path` from the document; nullptr when some step does not exist.
const Json* follow(const Json& document, const std::string& path) {
    // One turn of the loop takes one step and moves `at` down. With three dumps, `dumps[-1].score`
    // reads the root "dumps", turns -1 into index 2, then looks up "score". A step that finds
    // nothing returns nullptr and leaves the rest of the path unread; a step that is badly written
    // throws.
    std::size_t i = 0;
    auto name = [&] {
        std::size_t start = i;
        while (i < path.size() && (std::isalnum(static_cast<unsigned char>(path[i])) || path[i] == '_' || path[i] == '-')) ++i;
        if (i == start) throw BadExpectation{"a name is missing in path '" + path + "'"};
        return path.substr(start, i - start);
    };
    const Json* at = &document;
    std::string root = name();
    // An unknown root throws instead of returning nullptr; otherwise a misspelt root would make a
    // "missing" check hold.
    if (!at->contains(root)) throw BadExpectation{"unknown root '" + root + "' (dumps, exit, stderr)"};
    at = &(*at)[root];
    while (i < path.size()) {
        bool search = path.compare(i, 2, "..") == 0;
        if (search) {
            i += 2;
            if (i >= path.size() || path[i] != '[') throw BadExpectation{"'..' must be followed by [field=value]"};
        }
        if (path[i] == '.') {
            ++i;
            std::string key = name();
            if (!at->is_object() || !at->contains(key)) return nullptr;
            at = &(*at)[key];
            continue;
        }
        if (path[i] != '[') throw BadExpectation{"unexpected '" + path.substr(i) + "' in path '" + path + "'"};
        std::size_t close = path.find(']', i);
        if (close == std::string::npos) throw BadExpectation{"missing ']' in path '" + path + "'"};
        std::string inside = trim(path.substr(i + 1, close - i - 1));
        i = close + 1;
        std::size_t equals = inside.find('=');
        // A field=value step looks below the current value at any depth after "..", and otherwise
        // only among the direct elements of an array, where the first match wins. On anything but
        // an array the plain form finds nothing.
        if (search || equals != std::string::npos) {
            if (equals == std::string::npos) throw BadExpectation{"'..' needs [field=value]"};
            std::string field = trim(inside.substr(0, equals));
            Json wanted = literal(trim(inside.substr(equals + 1)));
            if (search) {
                at = findBelow(*at, field, wanted);
            } else {
                const Json* found = nullptr;
                if (at->is_array()) {
                    for (const Json& element : *at) {
                        if (element.is_object() && element.contains(field) && element[field] == wanted) {
                            found = &element;
                            break;
                        }
                    }
                }
                at = found;
            }
            // Both kinds of selector may end with no match, and the next step would dereference
            // the pointer.
            if (at == nullptr) return nullptr;
        } else if (!inside.empty() && inside.front() == '"') {
            Json key = literal(inside);
            if (!key.is_string()) throw BadExpectation{"bad key " + inside};
            if (!at->is_object() || !at->contains(key.get<std::string>())) return nullptr;
            at = &(*at)[key.get<std::string>()];
        } else {
            char* end = nullptr;
            long index = std::strtol(inside.c_str(), &end, 10);
            // strtol stops at the first character it cannot use, so the end test refuses "2x".
            // Empty brackets need their own test, because there the end test would pass.
            if (inside.empty() || *end != '\0') throw BadExpectation{"bad index [" + inside + "]"};
            if (!at->is_array()) return nullptr;
            long size = static_cast<long>(at->size());
            // Negative indexes count from the end: with 4 elements, -1 becomes 3, while -5 becomes
            // -1 and finds nothing.
            if (index < 0) index += size;
            if (index < 0 || index >= size) return nullptr;
            at = &(*at)[static_cast<std::size_t>(index)];
        }
    }
    return at;
}

// ---- checks ----

// Objects match when every expected member matches; anything else must be equal.
bool matches(const Json& actual, const Json& expected) {
    // Extra members in the actual object are ignored at each object level, so {"a":1} matches
    // {"a":1,"b":2}. Arrays go to the plain comparison below: they need the same length and order,
    // and objects inside them must be equal in full.
    if (expected.is_object()) {
        if (!actual.is_object()) return false;
        for (const auto& [key, value] : expected.items()) {
            if (!actual.contains(key) || !matches(actual[key], value)) return false;
        }
        return true;
    }
    return actual == expected;
}

// For an array one matching element is enough, for two strings it is a substring search, and for
// an object it is the same partial match as `matches`. Other kinds contain nothing, so "excludes"
// holds for them.
bool contains(const Json& actual, const Json& expected) {
    if (actual.is_array()) {
        for (const Json& element : actual) {
            if (matches(element, expected)) return true;
        }
        return false;
    }
    if (actual.is_string() && expected.is_string()) {
        return actual.get<std::string>().find(expected.get<std::string>()) != std::string::npos;
    }
    return actual.is_object() && matches(actual, expected);
}

// One line of EXPECT, filled in by parseCheck and read by evaluate. The line number and text are
// kept for the messages; `value` is used only while `valuePath` is empty.
struct Check {
    int line;
    std::string text;
    std::string path;
    bool size = false;  // size(path)
    std::string op;
    Json value;
    std::string valuePath;  // the value is what this path finds in the same document
    // Read by "near" alone.
    double tolerance = 0.01;
};

// Where a path ends in `text`: at the first blank outside [...] and quotes.
std::size_t pathEnd(const std::string& text) {
    // Blanks inside brackets or quotes belong to the path: `dumps[0]..[name=big box].x == 4` ends
    // just before " ==".
    int depth = 0;
    bool quoted = false;
    std::size_t i = 0;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (c == '"') quoted = !quoted;
        if (!quoted && c == '[') ++depth;
        if (!quoted && c == ']') --depth;
        if (!quoted && depth == 0 && (c == ' ' || c == '\t')) break;
    }
    return i;
}

// Splits "PATH OP VALUE" (PATH may hold spaces inside [...] or quotes; "size(PATH)" too).
Check parseCheck(int line, const std::string& text) {
    // The values follow the order of the members in Check, so a member added or moved there must
    // be matched here.
    Check check{line, text, "", false, "", nullptr, "", 0.01};
    std::size_t i = 0;
    std::string rest = text;
    if (text.rfind("size(", 0) == 0) {
        std::size_t close = text.find(')');
        if (close == std::string::npos) throw BadExpectation{"missing ')'"};
        check.size = true;
        check.path = trim(text.substr(5, close - 5));
        i = close + 1;
    } else {
        i = pathEnd(text);
        check.path = text.substr(0, i);
    }
    rest = trim(text.substr(i));
    std::size_t space = rest.find_first_of(" \t");
    check.op = rest.substr(0, space);
    std::string value = space == std::string::npos ? "" : trim(rest.substr(space));
    static const std::vector<std::string> withValue = {"==", "!=", "<", "<=", ">", ">=", "near", "contains", "excludes"};
    bool needsValue = std::find(withValue.begin(), withValue.end(), check.op) != withValue.end();
    if (!needsValue && check.op != "exists" && check.op != "missing") {
        throw BadExpectation{"unknown operator '" + check.op + "'"};
    }
    // One comparison catches both mistakes: an operator that needs a value and has none, and
    // "exists" or "missing" with something after it.
    if (needsValue == value.empty()) throw BadExpectation{needsValue ? "a value is missing" : "nothing may follow '" + check.op + "'"};
    // A value that is a path (JSON never starts with a letter): compared with what it finds.
    if (needsValue && value.rfind("dumps", 0) == 0) {
        // `dumps[0].x near dumps[1].x 0.5` leaves "0.5" after the second path, and that becomes
        // the tolerance. Without it the default 0.01 stays.
        const std::size_t end = pathEnd(value);
        check.valuePath = value.substr(0, end);
        const std::string after = trim(value.substr(end));
        if (after.empty()) return check;
        std::istringstream in(after);
        std::string extra;
        // The order of the tests matters: the tolerance is read only once the operator is known to
        // be "near", and the last test refuses anything after that number.
        if (check.op != "near" || !(in >> check.tolerance) || in >> extra)
            throw BadExpectation{"unexpected '" + after + "' after the value"};
        return check;
    }
    if (check.op == "near") {
        std::istringstream in(value);
        double target = 0;
        if (!(in >> target)) throw BadExpectation{"'near' needs a number"};
        check.value = target;
        // A failed number read can store 0 in its target, so the default is put back.
        if (!(in >> check.tolerance)) check.tolerance = 0.01;
    } else if (needsValue) {
        // Strings need their quotes here: a bare word is refused, unlike in a selector.
        check.value = Json::parse(value, nullptr, false);
        if (check.value.is_discarded()) throw BadExpectation{"the value is not JSON: " + value};
    }
    return check;
}

// Nothing when the check holds; otherwise what was found instead.
std::optional<std::string> evaluate(const Check& check, const Json& document) {
    const Json* found = follow(document, check.path);
    // "exists" and "missing" are settled first because they alone give a verdict when the path
    // finds nothing; for the other operators, "!=" and "excludes" included, that is a failure.
    if (check.op == "exists") return found ? std::nullopt : std::optional<std::string>("nothing there");
    if (check.op == "missing") return found ? std::optional<std::string>(found->dump()) : std::nullopt;
    if (found == nullptr) return "nothing at " + check.path;
    Json expected = check.value;
    if (!check.valuePath.empty()) {
        const Json* value = follow(document, check.valuePath);
        if (value == nullptr) return "nothing at " + check.valuePath;
        expected = *value;
    }
    Json actual = *found;
    if (check.size) {
        if (!actual.is_structured() && !actual.is_string()) return "no size: " + actual.dump();
        // A string counts its bytes, an array its elements and an object its members. Only the
        // left side is replaced by its size; a value path is compared as found.
        actual = actual.is_string() ? actual.get<std::string>().size() : actual.size();
    }
    bool holds = false;
    const std::string& op = check.op;
    if (op == "==") {
        // The JSON library compares numbers by value, so 1 equals 1.0.
        holds = actual == expected;
    } else if (op == "!=") {
        holds = actual != expected;
    } else if (op == "contains" || op == "excludes") {
        holds = contains(actual, expected) == (op == "contains");
    } else {
        if (!actual.is_number() || !expected.is_number()) return "not a number: " + actual.dump();
        double a = actual.get<double>();
        double b = expected.get<double>();
        // The last branch is "near", the only operator left once parseCheck has refused unknown
        // ones. With target 10 and tolerance 0.01, 10.005 holds and 10.02 does not.
        holds = op == "<" ? a < b : op == "<=" ? a <= b : op == ">" ? a > b : op == ">=" ? a >= b
                                                                        : std::fabs(a - b) <= check.tolerance;
    }
    if (holds) return std::nullopt;
    std::string shown = actual.dump();
    return shown.size() > 400 ? shown.substr(0, 400) + "..." : shown;
}

// Runs the runner with stdout and stderr in files of `dir`; its exit status.
int runRunner(const std::vector<std::string>& arguments, const std::filesystem::path& dir) {
    // Output goes to files rather than pipes, so the runner cannot block on a full pipe while this
    // process sits in waitpid.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, (dir / "stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, (dir / "stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> argv;
    // posix_spawn wants non-const pointers. They borrow the text of `arguments`, which must stay
    // unchanged until the call returns.
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    int error = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns its error number directly. -1 means the runner could not be started or
    // waited for.
    if (error != 0) return -1;
    int status = 0;
    if (waitpid(child, &status, 0) != child) return -1;
    // A death by signal is reported as shells do it: signal 11 gives 139.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

// EXPECT is parsed in full before anything is run, so a bad line there costs no run. The output
// then becomes one JSON document, and each check is evaluated against it.
int main(int argc, char** argv) {
    if (argc < 4 || argc > 5 || (argc == 5 && std::string(argv[4]) != "--each-check-must-fail")) {
        std::cerr << "usage: scenario-check RUNNER SCRIPT EXPECT [--each-check-must-fail]\n";
        return 2;
    }
    const std::string runner = argv[1], script = argv[2], expectPath = argv[3];
    const bool eachMustFail = argc == 5;

    std::vector<std::string> extraArguments;
    std::vector<Check> checks;
    bool checksExit = false;
    std::istringstream expectText(readFile(expectPath));
    int lineNumber = 0;
    try {
        for (std::string raw; std::getline(expectText, raw);) {
            ++lineNumber;
            std::string line = trim(stripComment(raw));
            if (line.empty()) continue;
            if (line.rfind("args ", 0) == 0) {
                // Words are split at blanks with no quoting. Several args lines add up, in order,
                // and go before the script.
                std::istringstream words(line.substr(5));
                for (std::string word; words >> word;) extraArguments.push_back(word);
                continue;
            }
            checks.push_back(parseCheck(lineNumber, line));
            checksExit = checksExit || checks.back().path == "exit";
        }
    } catch (const BadExpectation& bad) {
        std::cerr << expectPath << ":" << lineNumber << ": " << bad.message << "\n";
        return 2;
    }
    if (checks.empty()) {
        std::cerr << expectPath << ": no checks\n";
        return 2;
    }

    std::string pattern = (std::filesystem::temp_directory_path() / "pv-scenario-XXXXXX").string();
    // mkdtemp writes the real name over the X's, so it needs the string's own buffer, and
    // `pattern` is the folder's path afterwards.
    if (mkdtemp(pattern.data()) == nullptr) {
        std::cerr << "scenario-check: cannot make a temporary folder\n";
        return 2;
    }
    const std::filesystem::path dir = pattern;
    std::vector<std::string> arguments = {runner, "--store", (dir / "store").string()};
    arguments.insert(arguments.end(), extraArguments.begin(), extraArguments.end());
    arguments.push_back(script);
    int status = runRunner(arguments, dir);

    // Each inner list is a pair that starts with a string, so the library builds an object from
    // them. These three keys are the roots a path may start with.
    Json document = {{"exit", status}, {"dumps", Json::array()}, {"stderr", readFile(dir / "stderr")}};
    std::istringstream out(readFile(dir / "stdout"));
    int failures = 0;
    int outLine = 0;
    for (std::string line; std::getline(out, line);) {
        ++outLine;
        Json dump = Json::parse(line, nullptr, false);
        // A bad line counts as a failure but is not added to dumps, so dump indexes count only the
        // JSON objects. An empty line is bad too.
        if (dump.is_discarded() || !dump.is_object()) {
            std::cerr << "stdout line " << outLine << " is not a JSON object: " << line.substr(0, 200) << "\n";
            ++failures;
            continue;
        }
        document["dumps"].push_back(std::move(dump));
    }
    // Both output files have been read into memory by now.
    std::filesystem::remove_all(dir);
    if (!checksExit && !eachMustFail) checks.push_back(parseCheck(0, "exit == 0"));

    int held = 0;
    try {
        for (const Check& check : checks) {
            std::optional<std::string> problem = evaluate(check, document);
            if (!problem) {
                ++held;
                if (eachMustFail) std::cerr << expectPath << ":" << check.line << ": held: " << check.text << "\n";
                continue;
            }
            ++failures;
            if (!eachMustFail) {
                std::cerr << expectPath << ":" << check.line << ": failed: " << check.text << "\n    got: " << *problem
                          << "\n";
            }
        }
    } catch (const BadExpectation& bad) {
        std::cerr << expectPath << ": " << bad.message << "\n";
        return 2;
    }
    // In this mode one check that holds is enough for exit 1, and the failure count plays no part.
    if (eachMustFail) return held == 0 ? 0 : 1;
    if (failures > 0) {
        std::cerr << failures << " of " << checks.size() << " checks failed; the runner said (exit " << status
                  << "):\n"
                  << document["stderr"].get<std::string>().substr(0, 4000);
        return 1;
    }
    return 0;
}
