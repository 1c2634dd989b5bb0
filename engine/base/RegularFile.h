// Reading a small file whose type and size are known before a byte is read: the open never waits
// (a FIFO in its place does not hang us), anything but a regular file is refused, and a file
// larger than the caller's limit (a 1 GiB sparse file) is refused without reading it.
// Required for: POSIX open, fstat and read. Every file the game opens goes through here.
#pragma once

#include <cstddef>
#include <string>

namespace engine {

struct RegularFile {
    enum class Result { Ok, Missing, Refused };
    Result result = Result::Missing;
    std::string bytes;
    // Why it was refused, for the caller's log line: "not a regular file", "larger than 65536
    // bytes", "cannot open (Permission denied)".
    std::string why;
};

// The whole file, refused when it holds more than maxBytes.
RegularFile readRegularFile(const std::string& path, std::size_t maxBytes);
// At most its first maxBytes, whatever its size (for formats whose header is enough).
RegularFile readRegularFileHead(const std::string& path, std::size_t maxBytes);

}  // namespace engine
