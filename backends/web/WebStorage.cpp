#include "backends/web/WebStorage.h"

#include "engine/services/KeyValueStore.h"

extern "C" int pv_storage_keep(const char* pathsSeparatedByNewlines);

namespace web {

bool keepFiles(const std::vector<std::string>& paths) {
    std::string joined;
    for (const std::string& path : paths) joined += path + "\n";
    return pv_storage_keep(joined.c_str()) != 0;
}

void keepStoreCommits(const std::string& storeFile) {
    engine::KeyValueStore& store = engine::KeyValueStore::getInstance();
    store.setFilePath(storeFile);
    store.setDurableCopy([](const std::string& path) { return keepFiles({path, path + ".bak"}); });
}

}  // namespace web
