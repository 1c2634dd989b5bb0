#include "apps/pondervale/JsonFile.h"

#include "engine/base/Log.h"
#include "engine/base/RegularFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string_view>

#include <fcntl.h>
#include <unistd.h>

namespace desktop {

namespace {
constexpr std::size_t kMaxFileBytes = 64 * 1024;

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Writes `bytes` to `temp` and makes them durable; the reason when it fails.
std::string writeDurably(const std::string& temp, std::string_view bytes) {
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return std::string("creating it failed (") + std::strerror(errno) + ")";
    const char* failed = !writeAll(fd, bytes) ? "writing" : ::fsync(fd) != 0 ? "fsync" : nullptr;
    const int error = errno;
    // close() reports a write the file system could not keep (NFS, a full disk found late).
    if (::close(fd) != 0 && !failed) return std::string("closing failed (") + std::strerror(errno) + ")";
    if (failed) return std::string(failed) + " failed (" + std::strerror(error) + ")";
    return "";
}
}  // namespace

JsonRead readJsonObject(const std::string& path, const char* prefix, nlohmann::json* object) {
    const engine::RegularFile file = engine::readRegularFile(path, kMaxFileBytes);
    if (file.result == engine::RegularFile::Result::Missing) return JsonRead::Missing;
    if (file.result == engine::RegularFile::Result::Refused) {
        engine::log("%s: cannot read '%s' (%s); using the defaults and leaving the file as it is", prefix,
                    path.c_str(), file.why.c_str());
        return JsonRead::Damaged;
    }
    nlohmann::json json = nlohmann::json::parse(file.bytes, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        engine::log("%s: '%s' is damaged; using the defaults", prefix, path.c_str());
        return JsonRead::Damaged;
    }
    *object = std::move(json);
    return JsonRead::Ok;
}

bool writeJsonObject(const std::string& path, const nlohmann::json& object, const char* prefix) {
    // A file we cannot read (a FIFO, a device, one far too large) may be someone's on purpose:
    // it is never replaced. A damaged one may be, by what the player just chose.
    if (const engine::RegularFile old = engine::readRegularFile(path, kMaxFileBytes);
        old.result == engine::RegularFile::Result::Refused) {
        engine::log("%s: not saved: '%s' cannot be read (%s) and is left as it is", prefix, path.c_str(),
                    old.why.c_str());
        return false;
    }
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (!folder.empty()) std::filesystem::create_directories(folder, error);
    const std::string temp = path + ".tmp";
    // Only a whole, durable new file replaces the old one: a full disk keeps the old file.
    if (const std::string why = writeDurably(temp, object.dump(2) + '\n'); !why.empty()) {
        ::unlink(temp.c_str());
        engine::log("%s: cannot save '%s': %s; the old file is kept", prefix, path.c_str(), why.c_str());
        return false;
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        engine::log("%s: cannot save '%s': replacing it failed (%s); the old file is kept", prefix, path.c_str(),
                    std::strerror(errno));
        ::unlink(temp.c_str());
        return false;
    }
    // The rename itself outlives a power cut once the folder is on disk too.
    const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

}  // namespace desktop
