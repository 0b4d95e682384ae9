// slots-timeserver: serves the two time-server paths on loopback for the game and its tests.
//
//   slots-timeserver --port 18081 --port 18082
//   slots-timeserver --port 0 --delay 30          (a free port; answers after 30 s)
//
// Each listening port is printed as "listening on http://HOST:PORT", one line each, before the
// program waits for SIGINT or SIGTERM.

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "cli/slots-timeserver/TimeServer.h"

namespace {

// The handler only sets this flag, since little else is allowed inside a signal handler; the loop
// at the end of main() polls it.
volatile std::sig_atomic_t gStop = 0;

void onSignal(int) { gStop = 1; }

void usage(std::FILE* out) {
    std::fprintf(out,
                 "usage: slots-timeserver --port N [--port N ...] [--host ADDRESS] [faults]\n"
                 "  --port N            listen on port N (0: a free port); repeat for more ports\n"
                 "  --host ADDRESS      IPv4 address to listen on (default 127.0.0.1)\n"
                 "faults (for tests):\n"
                 "  --delay SECONDS     wait before answering\n"
                 "  --status CODE       answer with this HTTP status\n"
                 "  --malformed         answer a body that is not JSON\n"
                 "  --string-number     put the time stamp in a string\n"
                 "  --array             answer a JSON array instead of an object\n"
                 "  --close             close the connection without any reply\n"
                 "  --offset SECONDS    serve the clock shifted by this much\n");
}

// The whole text must be a number: "1.5" passes, "30s" leaves end at the "s", and an empty text
// leaves end at its start, so both are refused.
bool parseNumber(const char* text, double* out) {
    char* end = nullptr;
    *out = std::strtod(text, &end);
    return end != text && *end == '\0';
}

}  // namespace

int main(int argc, char** argv) {
    // One set of faults serves every port. The servers start after all arguments are read, so a
    // fault given after a --port still applies to it.
    slots::timeserver::Faults faults;
    std::vector<int> ports;
    std::string host = "127.0.0.1";
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Reads the argument after the current option and steps i past it, so that the loop does
        // not take the number for an option. A missing or malformed number ends the program with
        // 2.
        auto value = [&](double* out) {
            if (i + 1 >= argc || !parseNumber(argv[i + 1], out)) {
                std::fprintf(stderr, "slots-timeserver: %s needs a number\n", arg.c_str());
                std::exit(2);
            }
            ++i;
        };
        double number = 0;
        if (arg == "--port") {
            value(&number);
            // A fraction such as 80.5 differs from its int value 80 and is refused. 0 passes and
            // asks for a free port.
            if (number < 0 || number > 65535 || number != static_cast<int>(number)) {
                std::fprintf(stderr, "slots-timeserver: bad port %s\n", argv[i]);
                return 2;
            }
            ports.push_back(static_cast<int>(number));
        } else if (arg == "--host" && i + 1 < argc) {
            // A --host with nothing after it does not get here; it falls through to the
            // unknown-argument branch.
            host = argv[++i];
        } else if (arg == "--delay") {
            value(&faults.delaySeconds);
        } else if (arg == "--status") {
            value(&number);
            faults.status = static_cast<int>(number);
        } else if (arg == "--offset") {
            value(&faults.offsetSeconds);
        } else if (arg == "--malformed") {
            faults.malformed = true;
        } else if (arg == "--string-number") {
            faults.numberAsString = true;
        } else if (arg == "--array") {
            faults.array = true;
        } else if (arg == "--close") {
            faults.closeWithoutReply = true;
        } else if (arg == "--help" || arg == "-h") {
            usage(stdout);
            return 0;
        } else {
            std::fprintf(stderr, "slots-timeserver: unknown argument %s\n", arg.c_str());
            usage(stderr);
            return 2;
        }
    }
    if (ports.empty()) {
        usage(stderr);
        return 2;
    }

    // The handlers are installed before the first server starts, so a signal during start-up is
    // remembered and the wait loop ends at once.
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    std::vector<std::unique_ptr<slots::timeserver::TimeServer>> servers;
    for (int port : ports) {
        auto server = std::make_unique<slots::timeserver::TimeServer>(faults);
        int bound = server->start(host, port);
        // One port that fails ends the program. The servers already started are stopped by their
        // destructors as the vector goes away.
        if (bound < 0) {
            std::fprintf(stderr, "slots-timeserver: cannot listen on %s:%d: %s\n", host.c_str(), port, server->error().c_str());
            return 1;
        }
        // Prints the port that was really bound, which differs from the requested one when that
        // was 0. The flush matters when stdout is a pipe: it is then fully buffered, and a reader
        // waiting for this line would not see it.
        std::printf("listening on http://%s:%d\n", host.c_str(), bound);
        std::fflush(stdout);
        servers.push_back(std::move(server));
    }

    while (!gStop) ::usleep(100000);  // the handlers run on the servers' threads
    // stop() joins each server's thread, so main() returns after they have ended.
    for (auto& s : servers) s->stop();
    return 0;
}
