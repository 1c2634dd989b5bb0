/*
 * Turns asset paths into file paths under one process-wide root and reads them with a size bound.
 * Both public readers go through readBounded, which has resolveAsset check the path before a file
 * is opened and turns a failed read into a log line and nullopt. Set the root before the first
 * read: while it is empty, paths are used as they stand.
 */
#include "engine/resources/AssetFiles.h"

#include "engine/base/Log.h"
#include "engine/base/RegularFile.h"

namespace engine {
namespace {

std::string& root() {
    static std::string dir;
    return dir;
}

// Compares whole parts between slashes of either kind, so "a/../b" counts although it would end
// inside the root, while "a..b/c" does not.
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
    // resolveAsset has already logged the refusal, so this return adds no second line.
    if (file.empty()) return std::nullopt;
    RegularFile read =
        limit == ReadLimit::WholeFile ? readRegularFile(file, maxBytes) : readRegularFileHead(file, maxBytes);
    switch (read.result) {
        case RegularFile::Result::Ok: return std::move(read.bytes);
        case RegularFile::Result::Missing: log("%s: cannot open '%s'", prefix, path.c_str()); break;
        case RegularFile::Result::Refused:
            log("%s: cannot read '%s' (%s)", prefix, path.c_str(), read.why.c_str());
            break;
    }
    return std::nullopt;
}

}  // namespace

void setAssetRoot(std::string dir) {
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    // The trailing slashes went because resolveAsset adds its own; a lone "/" stays, since an
    // empty root means no root at all.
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
