/*
 * Remembers each missing file or sprite frame once, in the order first reported, and logs a
 * warning for that first report.
 */
#include "engine/core/ResourceLog.h"

#include "engine/core/Log.h"

namespace engine {

ResourceLog* ResourceLog::getInstance() {
    static ResourceLog instance;
    return &instance;
}

void ResourceLog::reportMissing(Kind kind, const std::string& name) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The kind letter keeps a file and a frame of the same name apart: "a" gives "fa" and
        // "sa".
        if (!known_.insert(std::string(1, kind == Kind::File ? 'f' : 's') + name).second) return;
        entries_.push_back(Entry{kind, name});
    }
    // Logged after the lock is released, so a sink may call back into this class.
    logf(LogLevel::Warn, "missing %s: %s", kind == Kind::File ? "resource file" : "sprite frame", name.c_str());
}

std::vector<ResourceLog::Entry> ResourceLog::entries() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return entries_;
}

bool ResourceLog::empty() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return entries_.empty();
}

void ResourceLog::clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    entries_.clear();
    known_.clear();
}

}  // namespace engine
