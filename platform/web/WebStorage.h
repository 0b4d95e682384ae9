#pragma once
// The writable folder in the browser: a folder of the page's file system kept in the browser's
// IndexedDB (IDBFS), so saves, the designer's files and analytics.jsonl survive a reload and a
// browser restart. The folder is read in once before the game starts; after that every write
// the host reports (a save copied over its file, an analytics line) asks for a sync, and going
// to the background syncs too. Syncs never overlap: one asked for while another runs follows it.

#include <functional>
#include <string>

namespace slots::web {

// The folder the game writes to, with its trailing slash.
inline constexpr const char* kWritableFolder = "/data/";

// Mounts the folder and reads what the browser kept; `ready` runs once it is there (also when
// the browser kept nothing or refused storage: the game then starts fresh and says so).
void loadWritableFolder(std::function<void()> ready);
// Writes the folder back to the browser's storage (soon, not at once: the page's IndexedDB
// works asynchronously).
void syncWritableFolder();
// Syncs finished since the page loaded (the browser test waits on it).
[[nodiscard]] int finishedSyncs();

}  // namespace slots::web
