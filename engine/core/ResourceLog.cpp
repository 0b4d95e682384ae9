#include "engine/core/ResourceLog.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

ResourceLog* ResourceLog::getInstance() {
    static ResourceLog instance;
    return &instance;
}

void ResourceLog::reportMissing(Kind kind, const std::string& name) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        bool known = std::any_of(entries_.begin(), entries_.end(),
                                 [&](const Entry& e) { return e.kind == kind && e.name == name; });
        if (known) return;
        entries_.push_back(Entry{kind, name});
    }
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
}

}  // namespace engine
