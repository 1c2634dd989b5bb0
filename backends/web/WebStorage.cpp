#include "backends/web/WebStorage.h"

#include "engine/services/KeyValueStore.h"

#include <emscripten/emscripten.h>

extern "C" int pv_storage_keep(const char* pathsSeparatedByNewlines);

// The page's word that IndexedDB aborted a transaction it had taken (web_platform.js).
extern "C" EMSCRIPTEN_KEEPALIVE void pv_storage_failed(const char* reason) {
    engine::KeyValueStore::getInstance().durableCopyFailed(reason);
}

// The About card's export and import of the saved game (web_platform.js): the file passes through
// the memory file system at `path`, read and committed by the store as on the desktop. Empty when
// done, else why not.
extern "C" EMSCRIPTEN_KEEPALIVE const char* pv_storage_transfer(int importing, const char* path) {
    static std::string why;
    why.clear();
    engine::KeyValueStore& store = engine::KeyValueStore::getInstance();
    if (!(importing ? store.importFile(path, why) : store.exportFile(path, why)) && why.empty()) why = "it failed";
    return why.c_str();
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
