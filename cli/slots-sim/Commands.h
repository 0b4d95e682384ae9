#pragma once
// The commands of slots-sim. Each lives in a file of its own and is listed once in the table.

#include <iosfwd>
#include <string>
#include <vector>

namespace slots::sim {

struct Command {
    const char* name;
    const char* summary;
    const char* usage;  // options, one per line
    // args: what follows the command name. Returns the process exit code.
    int (*run)(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
};

[[nodiscard]] const std::vector<Command>& commandTable();

int runPlayCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int runParCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int runSimulateCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int runDebugSpinCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int runDesignedCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int runWinControlCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int runMoneyTestCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int runLevelupCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int runEvalCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace slots::sim
