#pragma once
// Runs this build's slots-sim with the given arguments and keeps its exit code and standard output.

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace slots::test {

struct SimRun {
    int code = -1;
    std::string out;
};

inline SimRun runSlotsSim(const std::string& args) {
    std::string command = std::string(SLOTS_BINARY_DIR) + "/cli/slots-sim/slots-sim " + args + " 2>/dev/null";
    SimRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe)) run.out.append(buffer, n);
    int status = pclose(pipe);
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

}  // namespace slots::test
