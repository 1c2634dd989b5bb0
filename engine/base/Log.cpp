/*
 * Formats each printf-style message once, then sends it to stderr, filtered by a level read from
 * the line's own prefix, and unfiltered to an optional sink.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace engine {
namespace {
// Built on first use, so a log call during another file's static initialisation finds it ready.
LogSink& sink() {
    static LogSink instance;
    return instance;
}
bool toStderr = true;
LogLevel stderrLevel = LogLevel::Debug;
}  // namespace

// "STORE: full" is a Warning; "Store: full", "A: full" and "STORE:full" are Debug.
LogLevel levelOf(std::string_view line) {
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos || colon < 2 || colon + 1 >= line.size() || line[colon + 1] != ' ')
        return LogLevel::Debug;
    for (std::size_t i = 0; i < colon; ++i) {
        const char c = line[i];
        const bool upper = c >= 'A' && c <= 'Z';
        if (!upper && !(i > 0 && ((c >= '0' && c <= '9') || c == '_'))) return LogLevel::Debug;
    }
    return LogLevel::Warning;
}

bool logIsRead() { return toStderr || sink(); }

void log(const char* format, ...) {
    // Nobody reads the line (the solver plays with both off): skip the formatting, which costs more
    // than the game's whole touch handling.
    if (!logIsRead()) return;
    va_list args;
    va_start(args, format);
    // Measuring uses up a va_list, so it runs on a copy and args stays fresh for the real
    // formatting.
    va_list copy;
    va_copy(copy, args);
    int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string line;
    // An empty or failed format still goes out, as an empty line.
    if (length > 0) {
        std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, args);
        line.assign(buffer.data(), static_cast<std::size_t>(length));
    }
    va_end(args);
    if (toStderr && (stderrLevel == LogLevel::Debug || levelOf(line) >= stderrLevel)) {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
    if (sink()) {
        sink()(line);
    }
}

// An empty function removes the sink.
void setLogSink(LogSink newSink) { sink() = std::move(newSink); }
void setLogToStderr(bool enabled) { toStderr = enabled; }
void setStderrLevel(LogLevel lowest) { stderrLevel = lowest; }

}  // namespace engine
