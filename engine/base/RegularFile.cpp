#include "engine/base/RegularFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

RegularFile refused(std::string why) { return {RegularFile::Result::Refused, {}, std::move(why)}; }

std::string withError(const char* what, int error) { return std::string(what) + " (" + std::strerror(error) + ")"; }

RegularFile readBounded(const std::string& path, std::size_t maxBytes, bool wholeFile) {
    // O_NONBLOCK: opening a FIFO would otherwise wait for a writer forever. It changes nothing
    // for a regular file's reads.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT) return {};
        return refused(withError("cannot open", errno));
    }
    struct FdCloser {
        int fd;
        ~FdCloser() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0) return refused(withError("cannot read", errno));
    if (!S_ISREG(info.st_mode)) return refused("not a regular file");
    const std::string tooLarge = "larger than " + std::to_string(maxBytes) + " bytes";
    const auto fileBytes = static_cast<std::uintmax_t>(info.st_size);
    if (wholeFile && fileBytes > maxBytes) return refused(tooLarge);

    // Room for what the file holds (no more than the limit), plus one byte so a file that grew
    // past the limit since fstat is still caught.
    std::string bytes(static_cast<std::size_t>(std::min<std::uintmax_t>(fileBytes, maxBytes)) + (wholeFile ? 1 : 0),
                      '\0');
    std::size_t used = 0;
    while (used < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + used, bytes.size() - used);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return refused(withError("cannot read", errno));
        if (n == 0) break;
        used += static_cast<std::size_t>(n);
    }
    if (wholeFile && used > maxBytes) return refused(tooLarge);
    bytes.resize(used);
    return {RegularFile::Result::Ok, std::move(bytes), {}};
}

}  // namespace

RegularFile readRegularFile(const std::string& path, std::size_t maxBytes) { return readBounded(path, maxBytes, true); }

RegularFile readRegularFileHead(const std::string& path, std::size_t maxBytes) {
    return readBounded(path, maxBytes, false);
}

}  // namespace engine
