/*
 * Turns asset paths into file paths under one root and reads files into memory with a size limit.
 * Both public readers go through readBounded, which first calls resolveAsset, so a refused path
 * never reaches the file system. The root is shared state read at each call, so it must be set
 * before the first asset is resolved.
 */
#include "engine/resources/AssetFiles.h"

#include <algorithm>

#include "engine/base/Log.h"

#include <cstdio>
#include <sys/stat.h>

namespace engine {
namespace {

std::string& root() {
    static std::string dir;
    return dir;
}

// Compares whole components, split at either slash: "maps/../x" is caught at its second component,
// while "a..b" passes. A ".." is refused even where the path as a whole would stay inside the
// root.
bool climbsOut(const std::string& path) {
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find_first_of("/\\", start);
        if (end == std::string::npos) end = path.size();
        if (path.compare(start, end - start, "..") == 0 && end - start == 2) return true;
        start = end + 1;
    }
    return false;
}

enum class ReadLimit { WholeFile, Head };

std::optional<std::string> readBounded(const std::string& path, std::size_t maxBytes, const char* prefix,
                                       ReadLimit limit) {
    std::string file = resolveAsset(path);
    // resolveAsset has already logged the refusal, so nothing is logged here.
    if (file.empty()) return std::nullopt;
    struct stat info {};
    // The regular-file test turns away folders, which fopen can open for reading on some systems.
    if (::stat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        log("%s: cannot open '%s'", prefix, path.c_str());
        return std::nullopt;
    }
    std::FILE* in = std::fopen(file.c_str(), "rb");
    if (!in) {
        log("%s: cannot open '%s'", prefix, path.c_str());
        return std::nullopt;
    }
    // Room for what the file holds (no more than the limit), plus one byte so a file that grew
    // past the limit since stat() is still caught.
    const auto fileBytes = static_cast<std::size_t>(info.st_size);
    // With a limit of 50, a 100-byte file gets a 51-byte buffer and got reaches 51, which is over
    // the limit. Head reads take no extra byte because being cut short is expected there.
    std::string bytes(std::min(fileBytes, maxBytes) + (limit == ReadLimit::WholeFile ? 1 : 0), '\0');
    std::size_t got = std::fread(bytes.data(), 1, bytes.size(), in);
    bool failed = std::ferror(in) != 0;
    std::fclose(in);
    if (failed) {
        log("%s: cannot read '%s'", prefix, path.c_str());
        return std::nullopt;
    }
    if (limit == ReadLimit::WholeFile && got > maxBytes) {
        log("%s: '%s' is larger than %zu bytes", prefix, path.c_str(), maxBytes);
        return std::nullopt;
    }
    // Catches growth that stays within the limit: a file of 100 bytes under a limit of 200 that
    // yields 101 would otherwise be returned cut off.
    if (limit == ReadLimit::WholeFile && got > fileBytes) {
        log("%s: '%s' changed while it was read", prefix, path.c_str());
        return std::nullopt;
    }
    // Drops the spare byte, and the unused tail if the file shrank after stat().
    bytes.resize(got);
    return bytes;
}

}  // namespace

void setAssetRoot(std::string dir) {
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    root() = std::move(dir);
}

const std::string& assetRoot() { return root(); }

std::string resolveAsset(const std::string& path) {
    if (path.empty()) {
        log("ASSET: empty path refused");
        return {};
    }
    if (path.front() == '/' || path.front() == '\\' || climbsOut(path)) {
        log("ASSET: path '%s' leaves the asset folder, refused", path.c_str());
        return {};
    }
    // Without a root the path is used as it stands, relative to the working directory; the checks
    // above still apply.
    if (root().empty()) return path;
    return root() + "/" + path;
}

std::optional<std::string> readAssetFile(const std::string& path, std::size_t maxBytes, const char* logPrefix) {
    return readBounded(path, maxBytes, logPrefix, ReadLimit::WholeFile);
}

std::optional<std::string> readAssetHead(const std::string& path, std::size_t maxBytes, const char* logPrefix) {
    return readBounded(path, maxBytes, logPrefix, ReadLimit::Head);
}

}  // namespace engine
