#pragma once
// A clean world for model tests: a recording host, a temporary writable folder, the fixture (or
// shipped) configuration, saves in memory without the flushes to disk, and every model singleton
// dropped again at the end.

#include <string>
#include <vector>

#include "engine/core/Array.h"
#include "engine/core/Dictionary.h"
#include "kit/VnRecordingHost.h"
#include "model/data/DataSource.h"
#include "model/data/GameUser.h"
#include "model/rules/Slots.h"
#include "tests/support/TempDir.h"

namespace slots::test {

class ModelTestEnv {
public:
    // `contentRoot` is the folder holding GameConfig/; the fixture content by default.
    explicit ModelTestEnv(const std::string& contentRoot = fixtureContent());
    // Several roots: a file in an earlier root hides the same file in later ones.
    explicit ModelTestEnv(std::vector<std::string> contentRoots);
    ~ModelTestEnv();
    ModelTestEnv(const ModelTestEnv&) = delete;
    ModelTestEnv& operator=(const ModelTestEnv&) = delete;

    static std::string fixtureContent();
    static std::string shippedContent();
    // Drops every model and configuration singleton.
    static void dropSingletons();

    [[nodiscard]] vantorel::VnRecordingHost& host() { return host_; }
    [[nodiscard]] const TempDir& dir() const { return dir_; }
    // The player of the save data (loaded on first use).
    GameUser* user();
    // Makes the machine current and returns it.
    Slots* chooseMachine(int index);
    // Saves, drops everything and loads the save file again, as a restart would.
    GameUser* restart();
    // Drops everything without saving and loads the save file again.
    GameUser* reload();
    // The trusted clock reports the server time as received, offset 0.
    static void serverTimeReceived();
    // Analytics events of a name, in order.
    std::vector<vantorel::VnRecordingHost::Event> eventsNamed(const std::string& name) const;
    // The values of one attribute over the events of a name, in order ("VnKeyedArchiverException",
    // "ReadUserDataException" gives the load failures).
    std::vector<std::string> attributeValues(const std::string& event, const std::string& attribute) const;

private:
    void configure();
    vantorel::VnRecordingHost host_;
    TempDir dir_{TempDir::Where::InMemory};
    std::vector<std::string> contentRoots_;
    bool durableWrites_ = true;  // as it was before this world
};

// A window of display types, top row first.
engine::Array* window(std::initializer_list<int> types);
// Windows for the five reels.
engine::Dictionary* windows(std::initializer_list<std::initializer_list<int>> reels);
// A reward table {symbol: {count: pay}} as the reward settings hold it.
engine::Dictionary* rewardTable(std::initializer_list<std::tuple<int, int, int>> entries);

}  // namespace slots::test
