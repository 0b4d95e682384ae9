/*
 * Checks the shipped settings for mistakes that would only show up in play, reading them through
 * the same store calls as the game. The fixture gives each test a fresh store, and the tests are
 * independent of one another. They go from the base settings and the playable machines to bonus
 * games, bets, levels, the wheel and the store. The last test ties several lists together: steps
 * name results, results hold designed reels for each machine, and those reels must fit the
 * machine's window and strips. Defaults passed to the readers are mostly values that fail the
 * check, so a missing entry is reported.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/content/ShippedContent.h"

using engine::Array;
using engine::Dictionary;
using engine::String;
using slots::test::dictionariesOf;
using slots::test::ShippedContent;

namespace {

// The position in this array is the reel's index, and the names are also the keys of the reels
// dictionary.
constexpr const char* kReelNames[] = {"Reel_A", "Reel_B", "Reel_C", "Reel_D", "Reel_E"};
constexpr const char* kResolutionKeys[] = {"1536_2048", "1242_2208", "1242_2070", "1242_1864"};
constexpr int kWildTail = 18;  // display type of the lower cells of a tall wild

// An element that is not a number becomes -1, which fails the positive and range checks of the
// callers.
int textInt(engine::Ref* value) { return configvalue::toInt(value, -1); }

// Each playable machine as the game builds it.
struct Machine {
    int index;
    std::vector<int> rows;  // visible cells per reel
    int wildSize;
    int hiddenCells;        // above and below the window each (2 on machine 1, else 1)
};

// A missing list gives an empty vector, so callers see a wrong size instead of following a null
// pointer.
std::vector<int> rowCounts(Dictionary* slots) {
    std::vector<int> rows;
    for (engine::Ref* r : *arrayAtPath(slots, "ReelSymbolsCount", Array::create())) rows.push_back(textInt(r));
    return rows;
}

}  // namespace

TEST_F(ShippedContent, BaseSettingsNameTwoMachinesAndOneComingSoon) {
    EXPECT_EQ(config_->getSlotsCount(), 2);
    EXPECT_EQ(config_->getComingSoonCount(), 1);
    EXPECT_GT(config_->getContinusDaysMax(), 0);
    // Covers the coming-soon machine too: with 2 and 1 the indexes are 0 to 2 and the unlock
    // levels 1, 10 and 20.
    for (int i = 0; i < config_->getSlotsCount() + config_->getComingSoonCount(); ++i) {
        Dictionary* slots = config_->getSlotsCfg(i);
        ASSERT_NE(slots, nullptr) << "machine " << i;
        // The default 0 would give every machine machine 0's pay table and no wild fix.
        EXPECT_EQ(intAtPath(slots, "SlotResID", -1), i);
        EXPECT_EQ(intAtPath(slots, "RewardID", -1), i);
        // Machine k stands at map entry 10 k; the first is open from the start.
        EXPECT_EQ(intAtPath(slots, "UnlockLevel", -1), i == 0 ? 1 : 10 * i) << "machine " << i;
        EXPECT_EQ(rowCounts(slots).size(), 5u) << "machine " << i;
        // Asking for a single line is enough here to show that the named line list exists.
        EXPECT_NE(config_->getLineCfg(stringAtPath(slots, "LineCfg", "")->getCString(), 1), nullptr) << "machine " << i;
        EXPECT_NE(config_->getUICfg(i), nullptr) << "machine " << i;  // read whenever a machine is made
    }
}

TEST_F(ShippedContent, PlayableMachinesHaveReelsLinesRewardsAndLayout) {
    struct Case {
        int machine;
        int rows;
        int wildSize;
    } cases[] = {{0, 3, 1}, {1, 4, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE("machine " + std::to_string(c.machine));
        Dictionary* slots = config_->getSlotsCfg(c.machine);
        ASSERT_NE(slots, nullptr);
        EXPECT_EQ(intAtPath(slots, "SlotsSymbolWildSize", 1), c.wildSize);
        std::vector<int> rows = rowCounts(slots);
        // Asserted, not just expected, because rows is indexed for five reels below.
        ASSERT_EQ(rows, std::vector<int>(5, c.rows));
        const int hidden = c.machine == 1 ? 2 : 1;

        // Reels: the five names, every symbol type on every strip, long enough for its cells.
        Dictionary* reels = config_->getReelsCfg(c.machine, kReelSpinEventNormal);
        ASSERT_NE(reels, nullptr);
        EXPECT_EQ(reels->count(), 5u);
        for (int r = 0; r < 5; ++r) {
            Dictionary* counts = dictionaryAtPath(config_->getReelCfg(c.machine, r, kReelSpinEventNormal), "SymbolCount", nullptr);
            ASSERT_NE(counts, nullptr) << kReelNames[r];
            int cells = 0;
            for (int type = 1; type <= 13; ++type) {
                int n = intAtPath(counts, std::to_string(type).c_str(), 0);
                EXPECT_GT(n, 0) << kReelNames[r] << " symbol " << type;
                // Symbol 4 is the wild and fills several cells on a machine with tall wilds: at
                // size 3, two wilds add 6 cells.
                cells += type == 4 ? n * c.wildSize : n;
            }
            // All 13 types were found above, so a count of 13 leaves no room for an unknown type.
            EXPECT_EQ(counts->count(), 13u) << kReelNames[r];
            // The strip needs the window, the hidden cells on both sides and two more: 3 + 2 + 2 =
            // 7 on machine 0 and 4 + 4 + 2 = 10 on machine 1.
            EXPECT_GE(cells, rows[r] + 2 * hidden + 2) << kReelNames[r];
        }

        // Lines: as many as the machine plays, each digit a row of its reel.
        int lineCount = intAtPath(slots, "LineCount", 0);
        Array* lines = config_->getLineCfg(stringAtPath(slots, "LineCfg", "")->getCString(), lineCount);
        ASSERT_NE(lines, nullptr);
        EXPECT_EQ(static_cast<int>(lines->count()), lineCount);
        std::set<std::string> distinct;
        for (String* line : engine::typedItems<String>(lines)) {
            const std::string& d = line->getString();
            // The length must hold before the digits are read by reel index.
            ASSERT_EQ(d.size(), 5u) << d;
            // Rows are numbered from 1 at this point, so with three rows the digits 1 to 3 pass
            // while 0 and 4 fail.
            for (int r = 0; r < 5; ++r) EXPECT_TRUE(d[r] >= '1' && d[r] - '0' <= rows[r]) << d;
            distinct.insert(d);
        }
        EXPECT_EQ(distinct.size(), lines->count()) << "a line is listed twice";

        // Rewards: every line symbol pays, counts 2 to 5, scatters give free spins from 3.
        Dictionary* rewards = config_->getRewardCfg(c.machine);
        ASSERT_NE(rewards, nullptr);
        // This loop judges the entries that are present; the checks after it look for entries that
        // must be there. Symbols 1 and 3 may not have a reward.
        for (const auto& [symbol, byCount] : *rewards) {
            int type = std::stoi(symbol.text());
            EXPECT_TRUE(type == 2 || (type >= 4 && type <= 13)) << "reward for symbol " << type;
            auto* pays = dynamic_cast<Dictionary*>(byCount);
            ASSERT_NE(pays, nullptr);
            for (const auto& [count, pay] : *pays) {
                int n = std::stoi(count.text());
                EXPECT_TRUE(n >= 2 && n <= 5) << "symbol " << type;
                EXPECT_GT(textInt(pay), 0) << "symbol " << type << " x" << n;
            }
        }
        // The path 4/3 is the pay for three of symbol 4. Pays for two, four or five are optional
        // here.
        for (int type = 4; type <= 13; ++type)
            EXPECT_GT(intAtPath(rewards, (std::to_string(type) + "/3").c_str(), 0), 0) << "symbol " << type;
        EXPECT_GT(intAtPath(rewards, "2/3", 0), 0);

        // Layout: the three numbers and the reel bottoms for each resolution key.
        Dictionary* ui = config_->getUICfg(c.machine);
        ASSERT_NE(ui, nullptr);
        for (const char* key : kResolutionKeys) {
            for (const char* number : {"SlotsReelWidth", "SlotsPositionX", "SlotsSymbolBaseHeight"})
                EXPECT_GT(floatAtPath(ui, (std::string(number) + "/" + key).c_str(), 0), 0) << number << " " << key;
            Array* bottoms = arrayAtPath(dictionaryAtPath(ui, "SlotsReelPositionY", nullptr), key, nullptr);
            ASSERT_NE(bottoms, nullptr) << key;
            EXPECT_EQ(bottoms->count(), 5u) << key;
        }
    }
}

TEST_F(ShippedContent, BonusGamesFitTheirRules) {
    // Game A: four colours; the jars hold at least 20 diamonds and each colour at least the
    // number that ends the game on it (2, 3, 4, 5).
    Dictionary* a = config_->getBonusGameCfg(0);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->count(), 4u);
    int jars = 0;
    double weights = 0;
    for (int colour = 1; colour <= 4; ++colour) {
        Dictionary* entry = dictionaryAtPath(a, std::to_string(colour).c_str(), nullptr);
        ASSERT_NE(entry, nullptr) << colour;
        EXPECT_GE(intAtPath(entry, "Count", 0), colour + 1) << colour;
        EXPECT_GT(intAtPath(entry, "Reward", 0), 0) << colour;
        jars += intAtPath(entry, "Count", 0);
        weights += doubleAtPath(entry, "Weight", 0);
    }
    EXPECT_GE(jars, 20);
    // A single colour may have weight 0, but the four together must leave something to draw.
    EXPECT_GT(weights, 0);

    // Game B: nine turns of five chests, each a skull, a doubler or coins worth something.
    Dictionary* b = config_->getBonusGameCfg(1);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->count(), 9u);
    for (int turn = 1; turn <= 9; ++turn) {
        // A missing turn comes back as an empty vector with a failure already recorded, and the
        // size check then ends the test.
        std::vector<Dictionary*> chests = dictionariesOf(arrayAtPath(b, std::to_string(turn).c_str(), nullptr), "turn");
        ASSERT_EQ(chests.size(), 5u) << "turn " << turn;
        int skulls = 0;
        for (Dictionary* chest : chests) {
            int type = intAtPath(chest, "Type", -1);
            EXPECT_TRUE(type >= 0 && type <= 2) << "turn " << turn;
            // Only type 2 carries an amount, so Count is not checked on the other chests.
            if (type == 2) {
                EXPECT_GT(intAtPath(chest, "Count", 0), 0) << "turn " << turn;
            }
            skulls += type == 0;
        }
        // Four skulls still pass, since one chest then lets the player go on.
        EXPECT_LT(skulls, 5) << "turn " << turn << " can never be survived";
    }
}

TEST_F(ShippedContent, BetsRiseWithTheirUnlockLevels) {
    std::vector<Dictionary*> bets = dictionariesOf(config_->getBetCfg(), "bets");
    // Guarantees that front() is valid and that there is at least one pair to compare.
    ASSERT_GE(bets.size(), 2u);
    EXPECT_EQ(intAtPath(bets.front(), "UnlockLevel", 0), 1);
    for (std::size_t i = 1; i < bets.size(); ++i) {
        // Values must rise strictly, but neighbouring bets may share an unlock level. The first
        // bet opens at level 1, so a new player has one to place.
        EXPECT_GT(intAtPath(bets[i], "BetValue", 0), intAtPath(bets[i - 1], "BetValue", 0)) << i;
        EXPECT_GE(intAtPath(bets[i], "UnlockLevel", 0), intAtPath(bets[i - 1], "UnlockLevel", 0)) << i;
    }
}

TEST_F(ShippedContent, LevelAndDiamondListsAgreeWithTheFormulas) {
    Dictionary* levels = config_->getLevelCfg();
    ASSERT_NE(levels, nullptr);
    EXPECT_GT(levels->count(), 0u);
    for (const auto& [key, value] : *levels) {
        // The level comes from the key, so the order in which the dictionary is walked does not
        // matter.
        int level = std::stoi(key.text());
        auto* entry = dynamic_cast<Dictionary*>(value);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(intAtPath(entry, "Exp", 0), config_->getLevelExp(level)) << level;
        EXPECT_EQ(intAtPath(entry, "Coins", 0), config_->getLevelUpCoins(level)) << level;
    }
    ASSERT_NE(config_->getDiamondCfg(), nullptr);
    EXPECT_GT(config_->getDiamondCfg()->count(), 0u);
}

TEST_F(ShippedContent, WheelSectorsHaveAmountsAndWeights) {
    Dictionary* wheel = config_->getTurnTableCfg();
    ASSERT_NE(wheel, nullptr);
    // The Free face sets the number that both faces must match, in amounts as well as weights, so
    // that an index means the same sector in each list.
    std::size_t sectors = arrayAtPath(wheel, "Free/NumbersInSector", Array::create())->count();
    EXPECT_EQ(sectors, 15u);
    for (const char* face : {"Free", "Pay"}) {
        Array* amounts = arrayAtPath(wheel, (std::string(face) + "/NumbersInSector").c_str(), nullptr);
        Array* weights = arrayAtPath(wheel, (std::string(face) + "/Distribution").c_str(), nullptr);
        ASSERT_NE(amounts, nullptr) << face;
        ASSERT_NE(weights, nullptr) << face;
        EXPECT_EQ(amounts->count(), sectors) << face;
        EXPECT_EQ(weights->count(), sectors) << face;
        double sum = 0;
        for (engine::Ref* w : *weights) {
            // The two defaults differ on purpose: -1 makes an unreadable weight fail here, and 0
            // keeps it out of the sum.
            EXPECT_GE(configvalue::toDouble(w, -1), 0) << face;
            sum += configvalue::toDouble(w, 0);
        }
        // Sectors of weight 0 are allowed as long as the whole face does not add up to 0.
        EXPECT_GT(sum, 0) << face;
        for (engine::Ref* a : *amounts) EXPECT_GT(textInt(a), 0) << face;
    }
    EXPECT_GT(arrayAtPath(wheel, "MultBonus", Array::create())->count(), 0u);
    EXPECT_GT(arrayAtPath(wheel, "ExLevelBonus", Array::create())->count(), 0u);
    EXPECT_GT(intAtPath(wheel, "BonusLevelMax", 0), 0);
}

TEST_F(ShippedContent, StoreHoldsTheTwelveProducts) {
    Dictionary* store = config_->getIAPProductCfg();
    ASSERT_NE(store, nullptr);
    // Flattens the groups into one map, so a product name must be unique across the whole store
    // and not only within its group.
    std::map<std::string, Dictionary*> products;
    for (const auto& [group, entries] : *store) {
        auto* g = dynamic_cast<Dictionary*>(entries);
        ASSERT_NE(g, nullptr) << group.text();
        for (const auto& [name, entry] : *g) {
            auto* product = dynamic_cast<Dictionary*>(entry);
            ASSERT_NE(product, nullptr) << name.text();
            EXPECT_TRUE(products.emplace(name.text(), product).second) << name.text() << " listed twice";
        }
    }
    // Declared outside the loops so that coins and gems cannot share a store id either.
    std::set<std::string> ids;
    for (const char* kind : {"Coins", "Gems"}) {
        for (int i = 1; i <= 6; ++i) {
            std::string name = std::string(kind) + "_" + std::to_string(i);
            // Must come before the lookup by index, which would insert a null product for a
            // missing name.
            ASSERT_TRUE(products.count(name)) << name;
            Dictionary* p = products[name];
            std::string id = stringAtPath(p, "ProductID_iPhone", "")->getString();
            EXPECT_FALSE(id.empty()) << name;
            EXPECT_TRUE(ids.insert(id).second) << name << ": store id " << id << " used twice";
            // Coins are product type 1 and gems type 6.
            EXPECT_EQ(intAtPath(p, "ProductType", 0), kind[0] == 'C' ? 1 : 6) << name;
            EXPECT_GT(floatAtPath(p, "Price/USD", 0), 0) << name;
            EXPECT_GT(floatAtPath(p, "Price/RMB", 0), 0) << name;
            EXPECT_GT(intAtPath(p, "Reward/RewardCount", 0), 0) << name;
            // A discount of 0 is valid, so the default is -1 to tell a missing entry from it.
            EXPECT_GE(intAtPath(p, "Reward/RewardDiscount", -1), 0) << name;
        }
    }
    // Two kinds of six were all found above, so this rules out any further product.
    EXPECT_EQ(products.size(), 12u);
}

TEST_F(ShippedContent, WinControlStepsReferToValidDesignedResults) {
    // The row counts, wild sizes and hidden cells repeat what the machine test above checks;
    // change them together.
    const Machine machines[] = {{0, {3, 3, 3, 3, 3}, 1, 1}, {1, {4, 4, 4, 4, 4}, 3, 2}};
    for (GameEvent event : {kGameEventNormal, kGameEventLongOff, kGameEventFirstCharge}) {
        SCOPED_TRACE("event " + std::to_string(event));
        Dictionary* details = config_->getWinningDetails(0, event);
        ASSERT_NE(details, nullptr);
        std::vector<Dictionary*> steps = dictionariesOf(config_->getWinningCfg(0, event), "table");
        ASSERT_FALSE(steps.empty());
        for (Dictionary* step : steps) {
            int lower = intAtPath(step, "SpinCountLower", -1);
            EXPECT_GE(lower, 1);
            EXPECT_GE(intAtPath(step, "SpinCountUpper", -1), lower);
            Array* ids = arrayAtPath(step, "EventID", nullptr);
            ASSERT_NE(ids, nullptr);
            EXPECT_GT(ids->count(), 0u);
            // A step refers to results by key, and a key without a result would leave that step
            // nothing to show.
            for (String* id : engine::typedItems<String>(ids))
                EXPECT_NE(dictionaryAtPath(details, id->getCString(), nullptr), nullptr) << "result " << id->getString();
        }

        // Walks all results of the event, including those that no step refers to.
        for (const auto& [id, value] : *details) {
            SCOPED_TRACE("result " + id.text());
            auto* result = dynamic_cast<Dictionary*>(value);
            ASSERT_NE(result, nullptr);
            int bonus = intAtPath(result, "BonusArrayCount", -1);
            int scatters = intAtPath(result, "ScattersCount", -1);
            for (const Machine& m : machines) {
                SCOPED_TRACE("machine " + std::to_string(m.index));
                Dictionary* reels = config_->getReelsCfg(m.index, kReelSpinEventNormal);
                // Each result keeps its designs per machine, under Slot_0 and Slot_1, and needs at
                // least one for both.
                std::vector<Dictionary*> designs =
                    dictionariesOf(arrayAtPath(result, ("Slot_" + std::to_string(m.index)).c_str(), nullptr), "designs");
                EXPECT_FALSE(designs.empty());
                for (Dictionary* design : designs) {
                    EXPECT_GE(floatAtPath(design, "WinningRate", -1), 0);
                    Array* columns = arrayAtPath(design, "WinningReels", nullptr);
                    ASSERT_NE(columns, nullptr);
                    ASSERT_EQ(columns->count(), 5u);
                    // The counters start again for each design and add up over its five reels.
                    int bonusSeen = 0, scattersSeen = 0;
                    for (int r = 0; r < 5; ++r) {
                        auto* column = dynamic_cast<Array*>(columns->objectAtIndex(r));
                        ASSERT_NE(column, nullptr);
                        // A column covers the window and the hidden cells on both sides: 5 cells
                        // on machine 0 and 8 on machine 1.
                        const int cells = m.rows[r] + 2 * m.hiddenCells;
                        EXPECT_GE(static_cast<int>(column->count()), cells);
                        EXPECT_LE(column->count(), 10u);
                        std::vector<int> types;
                        for (engine::Ref* t : *column) types.push_back(textInt(t));
                        for (std::size_t i = 0; i < types.size(); ++i) {
                            int t = types[i];
                            // Handled before the range check, because 18 is neither a type from 1
                            // to 13 nor counted on the strips.
                            if (t == kWildTail) {
                                // Lower wild cells follow their head on a machine with tall wilds.
                                EXPECT_GT(m.wildSize, 1);
                                // Looks back at most two cells, so 4, 18, 18 passes, while a third
                                // 18 in a row or a column that starts with 18 fails.
                                bool afterHead = (i >= 1 && types[i - 1] == 4) || (i >= 2 && types[i - 2] == 4 && types[i - 1] == kWildTail);
                                EXPECT_TRUE(afterHead) << "reel " << r << " cell " << i;
                                continue;
                            }
                            ASSERT_TRUE(t >= 1 && t <= 13) << "reel " << r << " cell " << i << ": " << t;
                            EXPECT_GT(intAtPath(reels, (std::string(kReelNames[r]) + "/SymbolCount/" + std::to_string(t)).c_str(), 0), 0)
                                << "symbol " << t << " is not on " << kReelNames[r];
                            if (t == 4 && m.wildSize > 1) {
                                // Checked before the cells below the head are read: with size 3
                                // and 8 cells, a head can stand no lower than index 5. Together
                                // with the look back above, this makes heads and tails match in
                                // both directions.
                                ASSERT_LT(i + m.wildSize - 1, types.size()) << "a tall wild cut by the design's end";
                                for (int k = 1; k < m.wildSize; ++k) EXPECT_EQ(types[i + k], kWildTail);
                            }
                        }
                        // Only visible cells count, rows 1 to 3 on machine 0 and 2 to 5 on machine
                        // 1, so bonus and scatter symbols may stand in the hidden cells.
                        for (int row = m.hiddenCells; row < m.hiddenCells + m.rows[r]; ++row) {
                            bonusSeen += types[row] == 1;
                            scattersSeen += types[row] == 2;
                        }
                    }
                    // A trigger shows exactly its symbols in the window; any other result none that trigger.
                    if (bonus > 2) {
                        EXPECT_EQ(bonusSeen, bonus);
                    } else {
                        EXPECT_LT(bonusSeen, 3);
                    }
                    if (scatters > 2) {
                        EXPECT_EQ(scattersSeen, scatters);
                    } else {
                        EXPECT_LT(scattersSeen, 3);
                    }
                }
            }
        }
    }
}
