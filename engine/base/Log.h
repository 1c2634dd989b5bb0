// The printf-style log. Lines go to stderr and to an optional sink (the headless runner keeps
// them for its dumps). Content errors use a module prefix: "IMAGE: cannot open 'x.png'".
//
// Every line has a level, read from the line itself: one that starts with a module prefix (an
// upper-case word and a colon: "IMAGE: ", "STORE: ", "AUDIO: ") reports a problem and is a
// warning; every other line ("AudioManager playMusic() call", "goal") is a debug line. Players
// see warnings on stderr by default and debug lines only when they ask for them; the sink always
// gets every line.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Whether a line logged now would reach anyone (stderr or a sink): a caller logging every touch
// skips its arguments' work when not.
bool logIsRead();

enum class LogLevel : std::uint8_t { Debug, Warning };
LogLevel levelOf(std::string_view line);

using LogSink = std::function<void(const std::string& line)>;
// Every later line is passed to the sink as well; an empty sink removes it.
void setLogSink(LogSink sink);
// Whether lines are echoed to stderr (on by default; tools that print JSON turn it off).
void setLogToStderr(bool enabled);
// The lowest level echoed to stderr: Debug (every line, the default) or Warning.
void setStderrLevel(LogLevel lowest);

}  // namespace engine
