/*
 * Puts one set of five stops through both evaluators and gathers each difference into a single
 * text. The machine is spun first, because its spin result and its line results are read from the
 * state that this spin leaves behind. Totals are compared before the paying lines, which are
 * matched position by position, so both sides must list them in the same order. A caller can run
 * this over many stops and print what comes back.
 */
#pragma once
// Compares the compiled evaluator with the machine's own spinReel + spinDone for one stop
// combination; an empty text when they agree, else what differs.

#include <sstream>
#include <string>

#include "model/rules/Slots.h"
#include "tools/CompiledMachine.h"

namespace slots::test {

// The stops must be valid for the reels of this machine, and the compiled form must come from the
// same machine. The call replaces the machine's last result.
inline std::string compareWithMachineEvaluation(Slots* slots, const tools::CompiledMachine& compiled, const int stops[kReelCount]) {
    slots->spinReel(false, stops[0], stops[1], stops[2], stops[3], stops[4]);
    SpinResult* spin = slots->spinDone(slots->getLinesCount());
    const tools::SpinOutcome fast = compiled.evaluate(stops);
    std::ostringstream why;
    auto check = [&](const char* what, long long machine, long long mine) {
        // The machine's figure comes first in the message, then the compiled one.
        if (machine != mine) why << what << " " << machine << " vs " << mine << "; ";
    };
    check("win", spin->getWinCount(), fast.winCount);
    check("five", spin->getFiveOfKind(), fast.fiveOfKind);
    check("diamonds", spin->getDiamondCount(), fast.diamonds);
    check("bonus games", spin->getBonusGameCount(), fast.bonusGame ? 1 : 0);
    // The compiled side may count symbols that trigger nothing, so its count is used only when
    // there is a bonus game and taken as 0 otherwise. The scatters below follow the same rule.
    check("bonus symbols", spin->getBonusSymbolCount(), fast.bonusGame ? fast.bonusSymbols : 0);
    check("free spins", spin->getScatterRewardCount(), fast.freeSpins);
    check("scatters", spin->getScatterSymbolCount(), fast.freeSpins > 0 ? fast.scatterSymbols : 0);
    const std::vector<tools::LineWin> lines = compiled.lineWins(stops);
    check("paying lines", static_cast<long long>(slots->getLineResults()->count()), static_cast<long long>(lines.size()));
    // Stops at the shorter list. A difference in length has already been noted by the check above.
    for (std::size_t i = 0; i < lines.size() && i < slots->getLineResults()->count(); ++i) {
        auto* r = static_cast<BaseResult*>(slots->getLineResults()->objectAtIndex(i));
        const tools::LineWin paid{r->getLineIndex(), r->getSymbolType(), r->getRewardType(), r->getBaseRewardCount()};
        if (!(paid == lines[i]))
            why << "line " << paid.line << " pays " << paid.symbolType << "x" << paid.need << "=" << paid.reward << " vs line "
                << lines[i].line << " " << lines[i].symbolType << "x" << lines[i].need << "=" << lines[i].reward << "; ";
    }
    if (why.tellp() > 0) {
        std::ostringstream where;
        where << "stops " << stops[0] << "," << stops[1] << "," << stops[2] << "," << stops[3] << "," << stops[4] << ": ";
        return where.str() + why.str();
    }
    return {};
}

}  // namespace slots::test
