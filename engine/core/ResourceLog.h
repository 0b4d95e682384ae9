#pragma once
// The runtime resource log: every resource the game asked for and did not find, each reported
// once with its name. Missing art shows up as a line in the log while playing, and tests that
// visit the scenes fail on any entry.

#include <mutex>
#include <string>
#include <vector>

namespace engine {

class ResourceLog {
public:
    enum class Kind { File, SpriteFrame };
    struct Entry {
        Kind kind;
        std::string name;
    };

    static ResourceLog* getInstance();

    // Records the name the first time it is missed (and writes one warning line).
    void reportMissing(Kind kind, const std::string& name);
    [[nodiscard]] std::vector<Entry> entries() const;
    [[nodiscard]] bool empty() const;
    void clear();

private:
    ResourceLog() = default;
    mutable std::mutex mutex_;  // texture loads may miss on a worker thread
    std::vector<Entry> entries_;
};

}  // namespace engine
