#pragma once
// What every designer command of slots-sim shares: the common options (--machine, --content,
// --data-dir, --seed, --event, --json, --csv) and a session that prepares the configuration, a
// player profile in editor mode and the chosen machines, with the process-wide generator seeded
// again before each machine's strips are shuffled, so a seed always gives a machine the same
// strips, in every command.

#include <memory>
#include <string>
#include <vector>

#include "cli/slots-sim/Options.h"
#include "cli/slots-sim/Report.h"
#include "model/data/GameUser.h"
#include "model/rules/Slots.h"
#include "tools/BonusModel.h"
#include "tools/CompiledMachine.h"

namespace slots::sim {

// The seed a command uses when none is given.
inline constexpr long long kDefaultSeed = 1;

struct CommonOptions {
    int machine = 0;
    std::string contentDir;  // empty: the shipped content with its packed archive
    std::string dataDir;     // empty: a temporary folder, removed afterwards
    long long seed = kDefaultSeed;
    int event = 0;  // win-control situation of the profile (0: none)
    OutputFormat format = OutputFormat::Text;
};

// The common options, to be followed by the command's own.
std::vector<OptionInfo> commonOptionInfos(std::vector<OptionInfo> own);
// The usage lines of the common options.
const char* commonUsage();
bool readCommonOptions(const Options& options, CommonOptions* out, std::string* error);
// Parses a designer command's arguments: the common options and its own ones.
bool parseDesignerArgs(const std::vector<std::string>& args, std::vector<OptionInfo> own, Options* options, CommonOptions* common,
                       std::string* error);

class DesignerSession {
public:
    DesignerSession();
    ~DesignerSession();
    DesignerSession(const DesignerSession&) = delete;
    DesignerSession& operator=(const DesignerSession&) = delete;

    // Prepares everything and builds the machine. False, with a reason, on bad options or bad
    // content (no such machine, a reel too short for its window, no pay lines).
    bool open(const CommonOptions& options, std::string* error);

    [[nodiscard]] GameUser* user() const;
    [[nodiscard]] Slots* machine() const;
    [[nodiscard]] const CommonOptions& options() const { return options_; }
    // The current machine flattened for the fast engines (null, with a reason, when it cannot be).
    std::unique_ptr<tools::CompiledMachine> compile(std::string* error) const;
    [[nodiscard]] tools::BonusModel bonus() const;
    // Makes another machine current (its strips are shuffled when it is first built).
    bool chooseMachine(int index, std::string* error);
    // The strips of the machines built so far, display types per reel.
    void addStrips(Report* report) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    CommonOptions options_;
};

// "slots-sim NAME: message" and the exit code for bad arguments (2) or a failed run (1).
int fail(std::ostream& err, const char* command, const std::string& message, int code);

}  // namespace slots::sim
