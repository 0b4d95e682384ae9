// slots-sim play: a session on the real profile path, with its coin ledger.

#include <unistd.h>

#include <cstdio>
#include <ostream>

#include "cli/slots-sim/AutoPlayer.h"
#include "cli/slots-sim/Commands.h"
#include "cli/slots-sim/SimSetup.h"
#include "kit/ProcessRandom.h"
#include "platform/host/SimulatedHost.h"

namespace slots::sim {

namespace {

struct PlayArgs {
    SimPaths paths;
    PlayOptions play;
    // Kept apart from the number because 0 is a valid seed: --seed 0 gives a fixed run, while no
    // --seed draws one from entropy.
    bool seeded = false;
    long seed = 0;
    bool json = false;
};

// Accepts text just when the conversion uses all of it; *value is left alone on failure.
bool parseNumber(const std::string& text, long long* value) {
    // Needs its own test: for empty text the conversion stops at the terminator, which the check
    // below would take for a complete number 0.
    if (text.empty()) return false;
    char* end = nullptr;
    long long v = std::strtoll(text.c_str(), &end, 10);
    // The end pointer rests on the first character not converted: "12x" stops at the x, and "abc"
    // never moves from the a.
    if (*end != '\0') return false;
    *value = v;
    return true;
}

// Goes through the arguments once, taking --json alone and the others as pairs; a repeated option
// overwrites the earlier one. Range checks are part of the conditions, so a known option with a
// bad value falls through to the last branch: --machine 1000 reports "bad option --machine 1000".
bool parseArgs(const std::vector<std::string>& args, PlayArgs* out, std::string* error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--json") {
            out->json = true;
            continue;
        }
        // Just the last argument gets here without a successor. A trailing --spins is told its
        // value is missing, a trailing word that it is unknown.
        if (i + 1 >= args.size()) {
            *error = a.rfind("--", 0) == 0 ? "missing value after " + a : "unknown argument " + a;
            return false;
        }
        // Moves the index past the value, which is taken whatever it begins with, so --seed -5
        // works.
        const std::string& value = args[++i];
        long long n = 0;
        if (a == "--data-dir") {
            out->paths.dataDir = value;
        } else if (a == "--content") {
            out->paths.contentDir = value;
        } else if (a == "--machine" && parseNumber(value, &n) && n >= 0 && n < 1000) {
            // The condition has already held n to 0..999, so the narrowing loses nothing.
            out->play.machine = static_cast<int>(n);
        } else if (a == "--spins" && parseNumber(value, &n) && n >= 0) {
            out->play.spins = n;
        } else if (a == "--seed" && parseNumber(value, &n)) {
            out->seeded = true;
            out->seed = static_cast<long>(n);
        } else {
            *error = "bad option " + a + " " + value;
            return false;
        }
    }
    if (out->paths.dataDir.empty()) {
        *error = "--data-dir is required";
        return false;
    }
    return true;
}

// The arguments must follow the order and types of the conversions in both formats. The JSON form
// holds numbers and booleans alone, so nothing needs quoting.
void printLedger(const Ledger& l, const PlayArgs& args, std::ostream& out) {
    char line[1024];
    if (args.json) {
        std::snprintf(line, sizeof line,
                      "{\"machine\": %d, \"spins\": %lld, \"freeSpins\": %lld, \"bonusGames\": %lld, "
                      "\"coinsAtStart\": %lld, \"bets\": %lld, \"lineWins\": %lld, \"bonusWins\": %lld, "
                      "\"levelUpCoins\": %lld, \"purchases\": %lld, \"purchaseCount\": %lld, \"coinsAtEnd\": %lld, "
                      "\"expectedCoins\": %lld, \"balanced\": %s, \"level\": %d, \"experience\": %d, "
                      "\"experienceNeeded\": %d}\n",
                      args.play.machine, l.spins, l.freeSpins, l.bonusGames, l.coinsAtStart, l.bets, l.lineWins,
                      l.bonusWins, l.levelUpCoins, l.purchases, l.purchaseCount, l.coinsAtEnd, l.expectedCoins(),
                      l.balances() ? "true" : "false", l.level, l.experience, l.experienceNeeded);
        out << line;
        return;
    }
    std::snprintf(line, sizeof line,
                  "machine %d: %lld spins (%lld free), %lld bonus games\n"
                  "  coins at start   %14lld\n"
                  "  bets             %14lld\n"
                  "  line wins        %14lld\n"
                  "  bonus wins       %14lld\n"
                  "  level-up coins   %14lld\n"
                  "  purchases        %14lld  (%lld bought)\n"
                  "  coins at end     %14lld\n"
                  "  level %d, experience %d of %d\n"
                  "  ledger %s\n",
                  args.play.machine, l.spins, l.freeSpins, l.bonusGames, l.coinsAtStart, l.bets, l.lineWins, l.bonusWins,
                  l.levelUpCoins, l.purchases, l.purchaseCount, l.coinsAtEnd, l.level, l.experience, l.experienceNeeded,
                  l.balances() ? "balances" : "DOES NOT BALANCE");
    out << line;
    // The text form shows the expected coins just on a mismatch; the JSON form carries them in
    // either case.
    if (!l.balances()) out << "  expected " << l.expectedCoins() << " coins at end\n";
}

}  // namespace

// Returns 0 for a session whose ledger balances, 1 when setup or play fails, 2 for bad arguments
// and 3 when the session ran but its coins do not add up. In the last case the ledger is still
// printed, so the mismatch can be studied.
int runPlayCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    PlayArgs parsed;
    std::string error;
    if (!parseArgs(args, &parsed, &error)) {
        err << "slots-sim play: " << error << "\n";
        return 2;
    }
    // Loading the save data asks the host for the app version: install it first.
    slots::host::SimulatedHostOptions hostOptions;
    hostOptions.dataFolder = parsed.paths.dataDir;
    slots::host::SimulatedHost host(hostOptions);
    // The host is a local object, so the bridge that was installed before is kept and put back
    // before this function returns.
    vantorel::VnHostBridge* previous = vantorel::VnHostBridge::install(&host);
    int code = 0;
    if (!prepareSimulation(parsed.paths, &error)) {
        err << "slots-sim play: " << error << "\n";
        code = 1;
    } else {
        // Seeded after the setup and right before play. With --json the drawn seed goes to err,
        // which leaves out with the JSON object alone.
        if (parsed.seeded)
            vantorel::seedProcessRandom(parsed.seed);
        else  // say which, so the run can be repeated with --seed
            (parsed.json ? err : out) << "seed " << vantorel::seedProcessRandomFromEntropy() << "\n";
        bool bar = !parsed.json && isatty(STDOUT_FILENO);
        long long total = parsed.play.spins;
        // A total of 0 gets no bar, which also keeps the callback from dividing by zero.
        if (bar && total > 0)
            parsed.play.progress = [&out, total](long long done) {
                // Redraws on each hundredth spin and on the last one, so a total such as 250 still
                // ends on a full bar.
                if (done % 100 != 0 && done != total) return;
                int width = 40;
                // Multiplies before dividing to keep the integer result useful: 300 of 1,000 gives
                // 40 * 300 / 1000 = 12 hashes and 28 spaces. Capping done at total keeps the count
                // of spaces from going negative.
                int filled = static_cast<int>(width * std::min(done, total) / total);
                out << "\r[" << std::string(filled, '#') << std::string(width - filled, ' ') << "] " << done << "/" << total
                    << std::flush;
            };
        Ledger ledger;
        bool ok = playSession(parsed.play, &ledger, &error);
        // Ends the bar's line before either the error or the ledger is written.
        if (bar && total > 0) out << "\n";
        if (!ok) {
            err << "slots-sim play: " << error << "\n";
            code = 1;
        } else {
            printLedger(ledger, parsed, out);
            code = ledger.balances() ? 0 : 3;
        }
    }
    // Reached after a failed setup too. The model is dropped while the simulated host is still
    // installed, and then the previous bridge returns.
    releaseSimulation();
    vantorel::VnHostBridge::install(previous);
    return code;
}

}  // namespace slots::sim
