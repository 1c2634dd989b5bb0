// Things that can stand where a small file is expected, made at a path: each must be refused
// without hanging (a FIFO's open waits for a writer) or being read whole (a device never ends, a
// sparse file is 1 GiB of nothing). Used by the tables of every reader of the game's files.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace testsupport {

struct SpecialFile {
    const char* name;
    // Replaces whatever is at the path; false when it could not be made.
    bool (*make)(const std::string& path);
};

inline const std::vector<SpecialFile>& specialFiles() {
    static const std::vector<SpecialFile> kinds = {
        {"a FIFO", [](const std::string& p) { return ::unlink(p.c_str()), ::mkfifo(p.c_str(), 0644) == 0; }},
        {"an endless device",
         [](const std::string& p) { return ::unlink(p.c_str()), ::symlink("/dev/zero", p.c_str()) == 0; }},
        {"a 1 GiB sparse file",
         [](const std::string& p) {
             ::unlink(p.c_str());
             return ::close(::creat(p.c_str(), 0644)) == 0 && ::truncate(p.c_str(), 1L << 30) == 0;
         }},
        {"a folder",
         [](const std::string& p) {
             ::unlink(p.c_str());
             std::error_code error;
             return std::filesystem::create_directory(p, error);
         }},
    };
    return kinds;
}

}  // namespace testsupport
