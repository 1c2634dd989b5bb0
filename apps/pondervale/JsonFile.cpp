#include "apps/pondervale/JsonFile.h"

#include "engine/base/Log.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace desktop {

namespace {
constexpr std::size_t kMaxFileBytes = 64 * 1024;
}

JsonRead readJsonObject(const std::string& path, const char* prefix, nlohmann::json* object) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return JsonRead::Missing;
    std::ostringstream text;
    text << in.rdbuf();
    if (text.str().size() > kMaxFileBytes) {
        engine::log("%s: '%s' is too large; using the defaults", prefix, path.c_str());
        return JsonRead::Damaged;
    }
    nlohmann::json json = nlohmann::json::parse(text.str(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        engine::log("%s: '%s' is damaged; using the defaults", prefix, path.c_str());
        return JsonRead::Damaged;
    }
    *object = std::move(json);
    return JsonRead::Ok;
}

bool writeJsonObject(const std::string& path, const nlohmann::json& object, const char* prefix) {
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (!folder.empty()) std::filesystem::create_directories(folder, error);
    const std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << object.dump(2) << '\n';
        if (!out) {
            engine::log("%s: cannot write '%s'", prefix, temp.c_str());
            return false;
        }
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        engine::log("%s: cannot replace '%s'", prefix, path.c_str());
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace desktop
