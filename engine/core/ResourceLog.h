#pragma once
// The runtime resource log: every resource the game asked for and did not find, each reported
// once with its name. Missing art shows up as a line in the log while playing, and tests that
// visit the scenes fail on any entry.

#include <mutex>
#include <string>
#include <unordered_set>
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
    std::vector<Entry> entries_;  // in the order they were missed
    // The entries again, keyed by kind and name: an edited list naming 100,000 machines misses
    // as many files at launch, and a search of the list per miss would take minutes.
    std::unordered_set<std::string> known_;
};

}  // namespace engine
