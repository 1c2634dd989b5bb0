// The saved game in the browser: files in the page's memory file system, each commit handed to
// IndexedDB (backends/web/web_platform.js), and put back into memory before main() runs.
// Required for: engine/services/KeyValueStore.h (its durable copy).
#pragma once

#include <string>
#include <vector>

namespace web {

// The folder the saved files live in while the page runs.
inline constexpr const char* kStorageFolder = "/store";

// Hands the files to IndexedDB in one transaction (a file that is gone is deleted there); false
// (and one "STORE: ..." line in the console) when the browser would not take them. When it aborts
// the transaction later, the store hears of it as a failed commit (durableCopyFailed).
bool keepFiles(const std::vector<std::string>& paths);

// Makes every commit of the game's store at `storeFile` durable through keepFiles.
void keepStoreCommits(const std::string& storeFile);

}  // namespace web
