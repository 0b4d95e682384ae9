// slots-sim eval: one stop combination as the machine evaluates it: the windows and every entry
// of the spin result, in the result's own order.

#include <ostream>

#include "cli/slots-sim/Commands.h"
#include "cli/slots-sim/DesignerSession.h"
#include "model/rules/SpinResult.h"

namespace slots::sim {

namespace {

constexpr const char* kName = "eval";

// Types without a case of their own are shown as "none"; the numeric type is printed beside the
// name, so they can still be told apart.
const char* entryName(int type) {
    switch (type) {
        case kBaseResultDiamond: return "diamond";
        case kBaseResultFiveOfKind: return "five of a kind";
        case kBaseResultSuperWin: return "super win";
        case kBaseResultMegaWin: return "mega win";
        case kBaseResultBigWin: return "big win";
        case kBaseResultScatter: return "scatter";
        case kBaseResultBonus: return "bonus";
        case kBaseResultPayLine: return "pay line";
        default: return "none";
    }
}

}  // namespace

// Arguments are checked in two stages: their form before the session opens, and the stops against
// the strips afterwards, because the strip lengths are known only then. Both stages return 2.
int runEvalCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Options options;
    std::string error;
    CommonOptions common;
    std::vector<long long> stops;
    if (!parseDesignerArgs(args, {{"--stops", true}}, &options, &common, &error) || !options.integers("--stops", &stops, &error))
        return fail(err, kName, error, 2);
    // The parser checks that each item is a number but not how many there are. A missing --stops
    // leaves the list empty and is caught here as well.
    if (stops.size() != kReelCount) return fail(err, kName, "--stops wants five stops, a,b,c,d,e", 2);

    DesignerSession session;
    if (!session.open(common, &error)) return fail(err, kName, error, 1);
    Slots* slots = session.machine();
    // Stops count from 0, so a strip of 30 cells takes 0 to 29. The comparison is made on the long
    // long value, before the cast to int below, so a huge number cannot wrap round into the valid
    // range. The reels need no null check, because open has already refused a machine that lacks
    // one.
    for (int k = 0; k < kReelCount; ++k) {
        const int length = slots->getReel(k)->getSymbolCount();
        if (stops[static_cast<std::size_t>(k)] < 0 || stops[static_cast<std::size_t>(k)] >= length)
            return fail(err, kName,
                        "stop " + std::to_string(stops[static_cast<std::size_t>(k)]) + " is off reel " + std::to_string(k) +
                            " (0 to " + std::to_string(length - 1) + ")",
                        2);
    }

    // A look at one spin: the player's experience and win-control counter stay as they are.
    GameUser* user = session.user();
    // Has to be read before the spin and written back after spinDone, so that both calls fall
    // between the two.
    const int counter = user->getSpinCountForInterference();
    slots->setSkipDiamondExp(true);
    // The casts lose nothing, as each stop was found to be below a strip length that is itself an
    // int.
    slots->spinReel(false, static_cast<int>(stops[0]), static_cast<int>(stops[1]), static_cast<int>(stops[2]),
                    static_cast<int>(stops[3]), static_cast<int>(stops[4]));
    // Plays every pay line the machine has, so no line win is missing because its line was not bet
    // on.
    SpinResult* result = slots->spinDone(slots->getLinesCount());
    slots->setSkipDiamondExp(false);
    user->setSpinCountForInterference(counter);

    Report report;
    Section& windows = report.add("windows", "Windows (display types, top row first)");
    windows.columns = {{"reel", "reel"}, {"stop", "stop"}, {"cells", "window"}};
    // The windows are looked up by reel index. A reel without one still gets its row, with an
    // empty list of cells.
    for (int k = 0; k < kReelCount; ++k) {
        std::vector<int> cells;
        if (auto* window = dynamic_cast<engine::Array*>(slots->getSpinSymbolDic()->objectForKey(k)))
            for (engine::Ref* item : *window) cells.push_back(static_cast<Symbol*>(item)->getShowSymbolType());
        windows.rows.push_back({Cell::whole(k), Cell::whole(stops[static_cast<std::size_t>(k)]), Cell::list(cells)});
    }
    Section& summary = report.add("result", "Spin result");
    // The line win is a whole number of hundredths of the bet, so 250 means two and a half bets.
    summary.field("resultType", "result type (1 win, 2 none)", Cell::whole(result->getResultType()))
        .field("winCount", "line win (hundredths of the bet)", Cell::whole(result->getWinCount()))
        .field("fiveOfKind", "five of a kind", Cell::flag(result->getFiveOfKind()))
        .field("diamondCount", "diamonds", Cell::whole(result->getDiamondCount()))
        .field("bonusGameCount", "bonus games", Cell::whole(result->getBonusGameCount()))
        .field("bonusSymbolCount", "bonus symbols", Cell::whole(result->getBonusSymbolCount()))
        .field("scatterRewardCount", "free spins", Cell::whole(result->getScatterRewardCount()))
        .field("scatterSymbolCount", "scatters", Cell::whole(result->getScatterSymbolCount()));
    Section& entries = report.add("entries", "Result entries");
    entries.columns = {{"key", "key"},       {"type", "type"},     {"name", "entry"},
                       {"reward", "reward"}, {"symbol", "symbol"}, {"need", "symbols"},
                       {"line", "line"},     {"special", "count"}, {"positions", "reel,row positions"}};
    // The entries are stored under consecutive keys from 0 and no count is asked for; the first
    // key without an entry ends the loop.
    for (int key = 0;; ++key) {
        BaseResult* entry = result->getBaseResultAt(key);
        if (!entry) break;
        // Built by hand because each position is a pair, which the three output forms write
        // differently. Positions 0,1 and 2,0 become "0:1 2:0" as text and [[0,1],[2,0]] as JSON.
        // The JSON starts with its outer bracket already open, so an entry without positions ends
        // up as [].
        Cell positions{"", "[", ""};
        if (engine::Array* list = entry->getSymbolPositionArray())
            for (engine::Ref* item : *list) {
                auto* pair = static_cast<engine::Array*>(item);
                std::string reel = std::to_string(static_cast<engine::Integer*>(pair->objectAtIndex(0))->getValue());
                std::string row = std::to_string(static_cast<engine::Integer*>(pair->objectAtIndex(1))->getValue());
                // Must be worked out before the text grows: the still empty text is what marks the
                // first pair, and both separators depend on it.
                const bool first = positions.text.empty();
                positions.text += (first ? "" : " ") + reel + ":" + row;
                positions.json += (first ? "[" : ",[") + reel + "," + row + "]";
            }
        positions.json += "]";
        // The CSV form reuses the text, whose pairs are parted by spaces and colons, so it brings
        // no commas into a comma-separated row.
        positions.csv = positions.text;
        entries.rows.push_back({Cell::whole(key), Cell::whole(entry->getBaseResultType()),
                                Cell::words(entryName(entry->getBaseResultType())), Cell::whole(entry->getBaseRewardCount()),
                                Cell::whole(entry->getSymbolType()), Cell::whole(entry->getRewardType()),
                                Cell::whole(entry->getLineIndex()), Cell::whole(entry->getSpecialSymbolCount()), positions});
    }
    session.addStrips(&report);
    report.print(common.format, out);
    return 0;
}

}  // namespace slots::sim
