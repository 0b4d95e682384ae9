/*
 * Turns a text recipe into the lists win control uses. parseWinControlRecipe reads statements line
 * by line into situations, each with its steps and results, and checks the references between them
 * once all lines are in. buildWinControlLists then searches designs for every result on every
 * given machine through testWinningDetails, replays each one and keeps those that still match and
 * differ from each other. Both stop at the first problem, return false and put the reason in
 * error.
 */
#include "tools/WinControlRecipe.h"

#include <set>
#include <sstream>

#include "config/ConfigUtil.h"
#include "engine/core/StringFormat.h"
#include "engine/core/Value.h"
#include "tools/DesignedResults.h"
#include "tools/SlotsTester.h"

namespace slots::tools {

namespace {

// Names are compared exactly, capitals included.
constexpr const char* kSituations[] = {"Normal", "LongOff", "FirstCharge"};
// Searches of testWinningDetails per result and machine before giving up.
constexpr int kSearchAttempts = 40;

// A design's counts are non-zero only when the symbols trigger, so a request for 1 or 2 could not
// be met by any search.
bool isTriggerCount(int n) { return n == 0 || n == 3 || n == 4 || n == 5; }

// The whole word must be a number, so "12x" fails. The empty test is needed because strtol stops
// at the terminator of an empty word, which looks like success. The bounds keep the value inside
// int and also refuse the clamped result of an overflow. On failure the target keeps its old
// value.
bool readInt(const std::string& word, int* value) {
    char* end = nullptr;
    long v = std::strtol(word.c_str(), &end, 10);
    if (word.empty() || *end != '\0' || v < -1000000000L || v > 1000000000L) return false;
    *value = static_cast<int>(v);
    return true;
}

// Takes any form strtod knows, such as 1e1. The sign is left to the caller, whose >= 0 test also
// turns away NaN.
bool readReal(const std::string& word, double* value) {
    char* end = nullptr;
    double v = std::strtod(word.c_str(), &end);
    if (word.empty() || *end != '\0') return false;
    *value = v;
    return true;
}

engine::String* decimal(int value) { return engine::String::createWithFormat("%d", value); }

// The design's reels as one text, to tell designs apart.
std::string reelsKey(const engine::Array* reels) {
    // The separators keep different reels apart: without the commas, a column of 1 and 12 would
    // read the same as one of 11 and 2. The bar marks where a column ends.
    std::string key;
    for (engine::Ref* column : *reels) {
        for (engine::Ref* cell : *static_cast<engine::Array*>(column)) key += configvalue::toString(cell)->getString() + ",";
        key += "|";
    }
    return key;
}

// Result ids are collected first, then the steps are checked against them, so in the text a step
// may stand before the result it names. Ids need to be unique only within their situation.
bool validateSituation(const RecipeSituation& s, std::string* error) {
    std::set<int> ids;
    for (const RecipeResult& r : s.results) {
        const std::string where = s.name + " result " + std::to_string(r.id) + ": ";
        if (!ids.insert(r.id).second) {
            *error = where + "the id is used twice";
            return false;
        }
        if (r.scatters == 0 && r.bonusSymbols == 0) {
            // One bound of 0.1 is enough: 0 to 0.5 passes, while 0 to 0.05 would ask for a result
            // that wins nothing.
            if (r.minRate < 0.1 && r.maxRate < 0.1) {
                *error = where + "a result without a trigger needs a line win (min or max of 0.1 or more)";
                return false;
            }
            if (r.minRate > r.maxRate) {
                *error = where + "min is above max";
                return false;
            }
        }
    }
    for (std::size_t i = 0; i < s.steps.size(); ++i) {
        const RecipeStep& step = s.steps[i];
        const std::string where = s.name + " step " + std::to_string(i + 1) + ": ";
        // Spin counts start at 1, and equal bounds are allowed for a step that covers a single
        // spin count.
        if (step.lower < 1 || step.upper < step.lower) {
            *error = where + "wants 1 <= lower <= upper";
            return false;
        }
        for (int id : step.resultIds)
            if (!ids.count(id)) {
                *error = where + "no result " + std::to_string(id);
                return false;
            }
    }
    return true;
}

}  // namespace

// A small valid recipe is "situation Normal", then "result 1 min 1 max 2 count 3", then "step 1 20
// 1". The recipe is emptied first and filled as lines are read, so after a false return it may
// hold the part before the error.
bool parseWinControlRecipe(const std::string& text, WinControlRecipe* recipe, std::string* error) {
    *recipe = {};
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    RecipeSituation* current = nullptr;
    // Captures the line number by reference, so the message names the line being read at that
    // moment. It returns false so that a caller can report and leave in one statement.
    auto bad = [&](const std::string& why) {
        *error = "line " + std::to_string(number) + ": " + why;
        return false;
    };
    while (std::getline(lines, line)) {
        // Blank and comment lines are counted too, so the number matches what a text editor shows.
        ++number;
        // A hash cuts the rest of the line wherever it stands, so a statement can carry a remark
        // behind it.
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        if (w.empty()) continue;
        if (w[0] == "machines") {
            if (w.size() < 2) return bad("machines wants at least one machine index");
            // A later machines line replaces the earlier list; it does not extend it.
            recipe->machines.clear();
            for (std::size_t i = 1; i < w.size(); ++i) {
                int m = 0;
                if (!readInt(w[i], &m) || m < 0) return bad("'" + w[i] + "' is not a machine index");
                recipe->machines.push_back(m);
            }
        } else if (w[0] == "situation") {
            if (w.size() != 2) return bad("situation wants one name");
            bool known = false;
            for (const char* name : kSituations) known = known || w[1] == name;
            if (!known) return bad("unknown situation '" + w[1] + "' (Normal, LongOff or FirstCharge)");
            for (const RecipeSituation& s : recipe->situations)
                if (s.name == w[1]) return bad("situation " + w[1] + " is given twice");
            recipe->situations.push_back({w[1], {}, {}});
            // Taken anew after each push_back, since growing the vector may move its elements.
            // Steps and results go to the latest situation until another one begins.
            current = &recipe->situations.back();
        } else if (w[0] == "step") {
            if (!current) return bad("a step comes after its situation");
            RecipeStep step;
            // The size test comes first and guards the reads of w[1] and w[2]. In "step 1 20 2 5"
            // the bounds are 1 and 20 and the result ids 2 and 5.
            if (w.size() < 4 || !readInt(w[1], &step.lower) || !readInt(w[2], &step.upper))
                return bad("step wants LOWER UPPER and at least one result id");
            for (std::size_t i = 3; i < w.size(); ++i) {
                int id = 0;
                if (!readInt(w[i], &id)) return bad("'" + w[i] + "' is not a result id");
                step.resultIds.push_back(id);
            }
            current->steps.push_back(step);
        } else if (w[0] == "result") {
            if (!current) return bad("a result comes after its situation");
            RecipeResult r;
            if (w.size() < 2 || !readInt(w[1], &r.id) || r.id < 1) return bad("result wants a positive id");
            // The statement word and the id make two, and each setting adds two more, so a
            // complete line has an even number of words. "result 4 min 1 max" has five and is
            // refused.
            if (w.size() % 2 != 0) return bad("result wants its settings in pairs (min X max Y scatters N bonus N count N)");
            for (std::size_t i = 2; i + 1 < w.size(); i += 2) {
                const std::string& key = w[i];
                const std::string& value = w[i + 1];
                // Values go straight into the result: a setting left out keeps its default, and
                // one given twice takes the last value. An unknown key ends in false and gets the
                // same message as a bad value.
                bool ok = key == "min"        ? readReal(value, &r.minRate) && r.minRate >= 0
                          : key == "max"      ? readReal(value, &r.maxRate) && r.maxRate >= 0
                          : key == "scatters" ? readInt(value, &r.scatters) && isTriggerCount(r.scatters)
                          : key == "bonus"    ? readInt(value, &r.bonusSymbols) && isTriggerCount(r.bonusSymbols)
                          : key == "count"    ? readInt(value, &r.count) && r.count >= 1
                                              : false;
                if (!ok)
                    return bad("bad setting '" + key + " " + value +
                               "' (min and max at least 0; scatters and bonus 0, 3, 4 or 5; count at least 1)");
            }
            current->results.push_back(r);
        } else {
            return bad("unknown statement '" + w[0] + "'");
        }
    }
    if (recipe->situations.empty()) {
        *error = "the recipe names no situation";
        return false;
    }
    // Runs after the last line because only then are all results known. These messages name the
    // situation and the result or step, not a line number.
    for (const RecipeSituation& s : recipe->situations)
        if (!validateSituation(s, error)) return false;
    return true;
}

// The machines come from the argument, not from recipe.machines, so the caller decides which ones
// are searched. Situations are appended as they are finished, so after a failure lists may hold
// the earlier ones.
bool buildWinControlLists(const WinControlRecipe& recipe, const std::vector<int>& machines,
                          const std::function<Slots*(int machine)>& choose, std::vector<WinControlLists>* lists,
                          std::string* error) {
    lists->clear();
    for (const RecipeSituation& situation : recipe.situations) {
        auto* results = engine::Dictionary::create();
        for (const RecipeResult& r : situation.results) {
            auto* entry = engine::Dictionary::create();
            entry->setObject(engine::String::create(engine::stringf("%0.1f", r.minRate)), "Min");
            entry->setObject(engine::String::create(engine::stringf("%0.1f", r.maxRate)), "Max");
            entry->setObject(decimal(r.scatters), "ScattersCount");
            entry->setObject(decimal(r.bonusSymbols), "BonusArrayCount");
            entry->setObject(decimal(r.count), "ResultCount");
            for (int machine : machines) {
                // Asked again for every result, because the search spins the machine it is given
                // and must have the right one ready.
                Slots* slots = choose(machine);
                if (!slots) {
                    *error = "machine " + std::to_string(machine) + " cannot be played";
                    return false;
                }
                auto* designs = engine::Array::create();
                std::set<std::string> seen;
                // One search is often not enough, since the checks below drop designs. The limit
                // of 40 searches of up to 10,000 spins bounds the work at 400,000 spins per result
                // and machine.
                for (int attempt = 0; attempt < kSearchAttempts && static_cast<int>(designs->count()) < r.count; ++attempt) {
                    engine::Array* found = testWinningDetails(slots, static_cast<float>(r.minRate), static_cast<float>(r.maxRate),
                                                              r.scatters, r.bonusSymbols, r.count);
                    // Null only means that this search fell short; its wins stay in the tester's
                    // cache for the next attempt.
                    if (!found) continue;
                    for (engine::Ref* item : *found) {
                        auto* design = static_cast<engine::Dictionary*>(item);
                        // Cells cut above or below the window are made plain; the window itself,
                        // and so the win, stays as simulated.
                        engine::Array* reels = wholeDesignedReels(slots, arrayAtPath(design, "WinningReels", nullptr), nullptr);
                        if (!reels || !designedReelsAreWhole(slots, reels)) continue;
                        // Replaying the changed reels proves that they still give the same result.
                        // Rates are compared as text because the design stores its rate rounded: a
                        // win count of 237 becomes "2.4" on both sides.
                        const DesignedReplay replay = replayDesignedResult(slots, reels);
                        const std::string rate = stringAtPath(design, "WinRate", "")->getString();
                        if (!replay.readable || engine::stringf("%0.1f", static_cast<float>(replay.winCount) / 100.0f) != rate ||
                            replay.scatterSymbols != r.scatters || replay.bonusSymbols != r.bonusSymbols)
                            continue;
                        // Compared after the cut cells were made plain, because designs that
                        // differed only in those cells are now the same. Repeats are also expected
                        // because a later search may be served from the same cache.
                        if (!seen.insert(reelsKey(reels)).second) continue;
                        // A new dictionary, because the found one is shared with the tester's
                        // cache and may be handed out again. The trigger counts are left out, as
                        // the entry already carries them.
                        auto* kept = engine::Dictionary::create();
                        kept->setObject(engine::String::create(rate), "WinningRate");
                        kept->setObject(reels, "WinningReels");
                        designs->addObject(kept);
                        // A search returns up to the full count even when fewer are missing: with
                        // 3 of 5 held, only 2 more are taken.
                        if (static_cast<int>(designs->count()) == r.count) break;
                    }
                }
                // One short result fails the whole build, so a list with too few designs is not
                // handed on as complete.
                if (static_cast<int>(designs->count()) < r.count) {
                    *error = situation.name + " result " + std::to_string(r.id) + " on machine " + std::to_string(machine) +
                             ": found " + std::to_string(designs->count()) + " of " + std::to_string(r.count) + " designs in " +
                             std::to_string(kSearchAttempts) + " searches of " + std::to_string(kDesignedResultSpins) + " spins";
                    return false;
                }
                entry->setObject(designs, "Slot_" + std::to_string(machine));
            }
            // The key is the id as decimal text, the same form the EventID entries of the table
            // use to point here.
            results->setObject(entry, std::to_string(r.id));
        }
        auto* table = engine::Array::create();
        for (const RecipeStep& step : situation.steps) {
            auto* row = engine::Dictionary::create();
            row->setObject(decimal(step.lower), "SpinCountLower");
            row->setObject(decimal(step.upper), "SpinCountUpper");
            auto* ids = engine::Array::create();
            for (int id : step.resultIds) ids->addObject(decimal(id));
            row->setObject(ids, "EventID");
            table->addObject(row);
        }
        auto* event = engine::Dictionary::create();
        event->setObject(table, "Table");
        // The table and the results it refers to travel together under the situation's name, in
        // recipe order.
        lists->push_back({situation.name, event, results});
    }
    return true;
}

}  // namespace slots::tools
