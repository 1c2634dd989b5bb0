#include "backends/web/WebStorage.h"

#include "engine/services/KeyValueStore.h"

#include <emscripten/emscripten.h>

extern "C" int pv_storage_keep(const char* pathsSeparatedByNewlines);

// The page's word that IndexedDB aborted a transaction it had taken (web_platform.js).
extern "C" EMSCRIPTEN_KEEPALIVE void pv_storage_failed(const char* reason) {
    engine::KeyValueStore::getInstance().durableCopyFailed(reason);
}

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
