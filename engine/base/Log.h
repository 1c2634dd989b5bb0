// The printf-style log. Lines go to stderr and to an optional sink (the headless runner keeps
// them for its dumps). Content errors use a module prefix: "IMAGE: cannot open 'x.png'".
#pragma once

#include <functional>
#include <string>

namespace engine {

void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

using LogSink = std::function<void(const std::string& line)>;
// Every later line is passed to the sink as well; an empty sink removes it.
void setLogSink(LogSink sink);
// Whether lines are echoed to stderr (on by default; tools that print JSON turn it off).
void setLogToStderr(bool enabled);

}  // namespace engine
