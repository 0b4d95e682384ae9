// slots-sim: the designers' command line. `slots-sim COMMAND [options]`; `slots-sim help`.

#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "cli/slots-sim/Commands.h"

namespace {

void printHelp(std::ostream& out) {
    out << "usage: slots-sim COMMAND [options]\n\ncommands:\n";
    for (const auto& c : slots::sim::commandTable()) out << "  " << c.name << "  " << c.summary << "\n" << c.usage << "\n";
}

}  // namespace

int main(int argc, char** argv) {
    // The argc test comes first because argv[1] is null without a command. A bare call prints the
    // help but returns 2, while a help request returns 0.
    if (argc < 2 || !std::strcmp(argv[1], "help") || !std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h")) {
        printHelp(std::cout);
        return argc < 2 ? 2 : 0;
    }
    std::vector<std::string> args(argv + 2, argv + argc);
    for (const auto& c : slots::sim::commandTable()) {
        // The conversion to std::string makes this a comparison of text.
        if (c.name != std::string(argv[1])) continue;
        // The help flag is recognised only right after the command name; anywhere later it reaches
        // the command as an ordinary argument.
        if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
            std::cout << "usage: slots-sim " << c.name << " [options]\n" << c.summary << "\n\n" << c.usage;
            return 0;
        }
        return c.run(args, std::cout, std::cerr);
    }
    std::cerr << "slots-sim: unknown command '" << argv[1] << "'\n";
    printHelp(std::cerr);
    return 2;
}
