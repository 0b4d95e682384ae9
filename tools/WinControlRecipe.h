#pragma once
// The win-control lists built from a small recipe instead of by hand: for each situation its
// steps and the designed results they may show, each result found by simulation on every
// playable machine (testWinningDetails), made whole and checked to replay to its own win.
//
// Recipe text, one statement per line ('#' starts a comment):
//
//     machines 0 1                      machines to design for (default: every playable one)
//     situation Normal                  Normal, LongOff or FirstCharge; the lines below are its
//     step 10 30 1 2                    after 10 to 30 spins show result 1 or 2
//     result 1 min 0.5 max 2 count 2    2 designs paying 0.5 to 2 bets, no trigger
//     result 3 bonus 3 count 1          a bonus trigger (scatters N likewise) paying no line
//                                       win (min and max default to 0)

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Dictionary.h"
#include "model/rules/Slots.h"

namespace slots::tools {

struct RecipeResult {
    int id = 0;
    double minRate = 0.0;  // bets
    double maxRate = 0.0;
    int scatters = 0;      // 0, 3, 4 or 5
    int bonusSymbols = 0;  // 0, 3, 4 or 5
    int count = 1;
};

struct RecipeStep {
    int lower = 0;
    int upper = 0;
    std::vector<int> resultIds;
};

struct RecipeSituation {
    std::string name;  // the folder: "Normal", "LongOff", "FirstCharge"
    std::vector<RecipeStep> steps;
    std::vector<RecipeResult> results;
};

struct WinControlRecipe {
    std::vector<int> machines;  // empty: every playable machine
    std::vector<RecipeSituation> situations;
};

// False with "line N: reason" for anything the game's event editor would refuse too.
bool parseWinControlRecipe(const std::string& text, WinControlRecipe* recipe, std::string* error);

// The two lists of one situation, as the game reads them.
struct WinControlLists {
    std::string situation;
    engine::Dictionary* event = nullptr;    // {"Table": [...]}, autoreleased
    engine::Dictionary* results = nullptr;  // id -> result, autoreleased
};

// Builds every situation's lists. `choose` makes a machine current and returns it (null when
// it cannot). False with a reason when a result cannot be found on some machine.
bool buildWinControlLists(const WinControlRecipe& recipe, const std::vector<int>& machines,
                          const std::function<Slots*(int machine)>& choose, std::vector<WinControlLists>* lists,
                          std::string* error);

}  // namespace slots::tools
