/*
 * Mounts the saved folder and copies it between memory and the browser's storage. Loading parks a
 * callback, and the end of the asynchronous read runs it through slots_storage_ready. The sync
 * state lives in Module.slotsStorage, so until the folder is mounted a sync does nothing and the
 * count is 0.
 */
#include "platform/web/WebStorage.h"

#include <emscripten/emscripten.h>

#include <utility>

namespace {
std::function<void()>& readyCallback() {
    static std::function<void()> callback;
    return callback;
}
}  // namespace

extern "C" {
// The page calls back here when the folder has been read in.
EMSCRIPTEN_KEEPALIVE void slots_storage_ready() {
    // The slot is emptied before the callback runs, so it runs once and may itself start another
    // load without losing the new callback.
    std::function<void()> ready = std::move(readyCallback());
    readyCallback() = nullptr;
    if (ready) ready();
}
}

// Requests made during a running sync merge into one: three of them lead to a single further sync.
// Only syncs without an error raise the count.
EM_JS(void, slots_storage_mount, (const char* folderText), {
    let folder = UTF8ToString(folderText);
    if (folder.endsWith("/")) folder = folder.slice(0, -1);
    const state = Module.slotsStorage = { folder: folder, running: false, again: false, finished: 0 };
    try { FS.mkdir(folder); } catch (e) {}
    FS.mount(IDBFS, {}, folder);
    FS.syncfs(true, (error) => {
        if (error) console.warn("saved data cannot be read from the browser's storage; starting fresh (" + error + ")");
        _slots_storage_ready();
    });
    state.sync = () => {
        if (state.running) { state.again = true; return; }
        state.running = true;
        FS.syncfs(false, (error) => {
            state.running = false;
            if (error) console.warn("saved data cannot be written to the browser's storage (" + error + ")");
            else state.finished += 1;
            if (state.again) { state.again = false; state.sync(); }
        });
    };
});

EM_JS(void, slots_storage_sync, (), {
    if (Module.slotsStorage) Module.slotsStorage.sync();
});

EM_JS(int, slots_storage_finished, (), {
    return Module.slotsStorage ? Module.slotsStorage.finished : 0;
});

namespace slots::web {

void loadWritableFolder(std::function<void()> ready) {
    // Stored before mounting, so it is in place whenever the read ends.
    readyCallback() = std::move(ready);
    slots_storage_mount(kWritableFolder);
}

void syncWritableFolder() { slots_storage_sync(); }

int finishedSyncs() { return slots_storage_finished(); }

}  // namespace slots::web
