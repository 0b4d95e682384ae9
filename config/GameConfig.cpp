/*
 * Holds the settings as shared trees that fill on demand. Fixed trees start null and load their
 * property list on first use; the per-machine and per-event caches are dictionaries that gain an
 * entry when a getter misses. decryptGameCfg replaces all of these with what the archive holds and
 * leaves the gaps to the getters, while encryptGameCfg runs the getters first and then writes the
 * members under the same keys. In editor mode, files in the writable folder go ahead of the reel,
 * reward, bonus and win-control caches. The machine and day counts are plain copies taken in
 * decryptGameCfg.
 */
#include "config/GameConfig.h"

#include <climits>
#include <cstdio>
#include <type_traits>

#include "BuildSettings.h"
#include "config/AppSetting.h"
#include "config/ConfigFiles.h"
#include "config/ConfigUtil.h"
#include "engine/core/FileUtils.h"
#include "engine/core/StringFormat.h"
#include "engine/core/Value.h"
#include "engine/core/WorldReset.h"
#include "kit/VnKeyedArchiver.h"

using engine::Array;
using engine::Dictionary;

namespace {

// Archive keys of the trees, in the order the archive is written.
constexpr const char* kBaseKey = "BaseCfg";
constexpr const char* kBetKey = "BetCfg";
constexpr const char* kLevelKey = "LevelCfg";
constexpr const char* kDiamondKey = "DiamondCfg";
constexpr const char* kIAPProductKey = "IAPProductCfg";
constexpr const char* kReelCacheKey = "ReelCfgCache";
constexpr const char* kSymbolCacheKey = "SymbolCfgCache";
constexpr const char* kRewardCacheKey = "RewardCfgCache";
constexpr const char* kSlotsCacheKey = "SlotsCfgCache";
constexpr const char* kBonusCacheKey = "BonusCfgCache";
constexpr const char* kTurnTableKey = "TurnTableCfg";
constexpr const char* kLinesKey = "LinesCfg";
constexpr const char* kEventCacheKey = "EventCache";
constexpr const char* kEventDetailCacheKey = "EventDetailCache";

// Each name is both the file name under "GameConfig/Line/" and the key of its layout in linesCfg_.
constexpr const char* kLayoutFiles[] = {"Lines_3_5.plist", "Lines_4_5.plist"};
// Indexed by reel number, so the range test in getReelCfg has to match the length of this list.
constexpr const char* kReelNames[] = {"Reel_A", "Reel_B", "Reel_C", "Reel_D", "Reel_E"};

engine::SharedInstance<GameConfig> gShared(engine::ResetStage::Config);

bool editorModeOn() { return AppSetting::currentAppSetting()->getIsEditerModeOn(); }

// The two parts are joined as they are, so the writable path must already end in '/'.
std::string writablePath(const std::string& relative) {
    return engine::FileUtils::getInstance()->getWritablePath() + relative;
}

// The cache key of a win-control event and the folder its files lie in. The keys are not the
// folder names: event 2 (long absence) is cached as "Charge" with its files in "LongOff", and
// event 3 (after a purchase) as "LongOff" with its files in "FirstCharge". Archives already in
// players' hands use these keys.
const char* eventCacheKey(GameEvent event) {
    switch (event) {
        case kGameEventNormal: return "Normal";
        case kGameEventLongOff: return "Charge";
        case kGameEventFirstCharge: return "LongOff";
        default: return nullptr;
    }
}

// Must name a folder for every event that eventCacheKey accepts: the getters test only that key
// for null, and winControlFile then appends this result to a string, which a null would break.
const char* eventFolder(GameEvent event) {
    switch (event) {
        case kGameEventNormal: return "Normal";
        case kGameEventLongOff: return "LongOff";
        case kGameEventFirstCharge: return "FirstCharge";
        default: return nullptr;
    }
}

// The entry under the key, or null when it is missing or of another kind; decryptGameCfg treats
// both as an entry the archive lacks.
template <class T>
T* takeTree(Dictionary* root, const char* key) {
    return dynamic_cast<T*>(root->objectForKey(key));
}

}  // namespace

GameConfig* GameConfig::sharedGameConfig() {
    // The constructor is private; a lambda written inside a member function may still call it.
    return gShared.getOrMake([] { return new GameConfig(); });
}

GameConfig* GameConfig::create() { return engine::autoreleased(new GameConfig()); }

void GameConfig::purgeSharedGameConfig() { gShared.release(); }

GameConfig::GameConfig() {
    // The cache getters look things up in these dictionaries without a null test, so they have to
    // exist from the start. The fixed trees stay null, which fixedTree reads as "not loaded yet".
    for (Dictionary** cache : {&slotsCfgCache_, &reelCfgCache_, &rewardCfgCache_, &symbolCfgCache_, &bonusCfgCache_,
                               &linesCfg_, &eventCache_, &eventDetailCache_})
        engine::assignRetained(*cache, Dictionary::create());
}

GameConfig::~GameConfig() { releaseTrees(); }

// Leaves even the caches null, so a caller that goes on using the object has to refill them, as
// decryptGameCfg does. The three counts are not touched.
void GameConfig::releaseTrees() {
    for (Dictionary** d : {&baseCfg_, &levelCfg_, &iapProductCfg_, &turnTableCfg_, &linesCfg_, &slotsCfgCache_,
                           &reelCfgCache_, &rewardCfgCache_, &symbolCfgCache_, &bonusCfgCache_, &eventCache_,
                           &eventDetailCache_})
        engine::assignRetained(*d, static_cast<Dictionary*>(nullptr));
    engine::assignRetained(betCfg_, static_cast<Array*>(nullptr));
    engine::assignRetained(diamondCfg_, static_cast<Array*>(nullptr));
}

void GameConfig::decryptGameCfg() {
    // Nothing from an earlier load may survive: a fixed tree that stayed set would keep fixedTree
    // from reading the property list when the new archive lacks that entry.
    releaseTrees();

    Dictionary* root = nullptr;
    std::string path = engine::FileUtils::getInstance()->fullPathForFilename(kArchiveFileName);
    // When no archive is found root stays null, and the code below treats that just like an
    // archive that could not be read.
    if (!path.empty()) root = vantorel::VnKeyedArchiver::unarchiveFromFile(buildsettings::kConfigArchiveKey, path.c_str(), nullptr);

    if (root) {
        // A missing entry leaves its member null, and the getter then loads the property list on
        // first use. linesCfg_ may be null after this too; both getLineCfg overloads allow for it.
        engine::assignRetained(baseCfg_, takeTree<Dictionary>(root, kBaseKey));
        engine::assignRetained(levelCfg_, takeTree<Dictionary>(root, kLevelKey));
        engine::assignRetained(iapProductCfg_, takeTree<Dictionary>(root, kIAPProductKey));
        engine::assignRetained(turnTableCfg_, takeTree<Dictionary>(root, kTurnTableKey));
        engine::assignRetained(linesCfg_, takeTree<Dictionary>(root, kLinesKey));
        engine::assignRetained(betCfg_, takeTree<Array>(root, kBetKey));
        engine::assignRetained(diamondCfg_, takeTree<Array>(root, kDiamondKey));
    }
    // These members are listed apart from the fixed trees because they must never be left null:
    // each gets an empty dictionary when the archive has no entry for it.
    struct Cache {
        Dictionary** member;
        const char* key;
    } caches[] = {{&slotsCfgCache_, kSlotsCacheKey},   {&reelCfgCache_, kReelCacheKey},
                  {&rewardCfgCache_, kRewardCacheKey}, {&symbolCfgCache_, kSymbolCacheKey},
                  {&bonusCfgCache_, kBonusCacheKey},   {&eventCache_, kEventCacheKey},
                  {&eventDetailCache_, kEventDetailCacheKey}};
    for (const Cache& c : caches) {
        Dictionary* found = root ? takeTree<Dictionary>(root, c.key) : nullptr;
        engine::assignRetained(*c.member, found ? found : Dictionary::create());
    }

    // Without base settings in the archive the numbers come from the base list, like every
    // other setting; otherwise no machine would ever show up in the lobby.
    Dictionary* base = getBaseCfg();
    // With an archive but no base settings from either source, the counts become 0; with neither,
    // they keep the values they had.
    if (base || root) readBaseNumbers();
}

// Copies the counts out of baseCfg_, where a null tree or missing key gives 0. A base list that is
// loaded later through getBaseCfg does not change them, so a store that never ran decryptGameCfg
// reports 0 for all three.
void GameConfig::readBaseNumbers() {
    slotsCount_ = intAtPath(baseCfg_, "BaseSlotsCount", 0);
    comingSoonCount_ = intAtPath(baseCfg_, "ComingSoonSlotsCount", 0);
    continusDaysMax_ = intAtPath(baseCfg_, "ContinusDayMax", 0);
}

bool GameConfig::encryptGameCfg() {
    // The getters are called for their side effect: each loads what its member or cache still
    // lacks, and the results are ignored.
    getBaseCfg();
    getBetCfg();
    getLevelCfg();
    getDiamondCfg();
    getIAPProductCfg();
    getTurnTableCfg();
    getLineCfg();
    for (GameEvent e : {kGameEventNormal, kGameEventLongOff, kGameEventFirstCharge}) {
        // The machine index is ignored by both win-control getters, so 0 stands for every machine.
        getWinningCfg(0, e);
        getWinningDetails(0, e);
    }
    // Machines 0 and 1 get all their trees loaded, machine 2 only its settings. Since whole caches
    // are written below, entries of other machines that were already cached go into the archive as
    // well.
    for (int machine : {0, 1}) {
        getReelsCfg(machine, kReelSpinEventNormal);
        getRewardCfg(machine);
        getSlotsCfg(machine);
        getBonusGameCfg(machine);
    }
    getSlotsCfg(2);

    auto* root = Dictionary::create();
    struct Entry {
        const char* key;
        engine::Ref* member;
    } entries[] = {{kBaseKey, baseCfg_},
                   {kBetKey, betCfg_},
                   {kLevelKey, levelCfg_},
                   {kDiamondKey, diamondCfg_},
                   {kIAPProductKey, iapProductCfg_},
                   {kReelCacheKey, reelCfgCache_},
                   {kSymbolCacheKey, symbolCfgCache_},
                   {kRewardCacheKey, rewardCfgCache_},
                   {kSlotsCacheKey, slotsCfgCache_},
                   {kBonusCacheKey, bonusCfgCache_},
                   {kTurnTableKey, turnTableCfg_},
                   {kLinesKey, linesCfg_},
                   {kEventCacheKey, eventCache_},
                   {kEventDetailCacheKey, eventDetailCache_}};
    // A tree whose property list could not be loaded is still null and gets no entry, so a later
    // decryptGameCfg leaves it to the getter again.
    for (const Entry& e : entries)
        if (e.member) root->setObject(e.member, e.key);
    std::string path = writablePath(kArchiveFileName);
    return vantorel::VnKeyedArchiver::archiveDictionarytoFile(root, buildsettings::kConfigArchiveKey, path.c_str());
}

template <class T>
T* GameConfig::fixedTree(T*& member, const char* file) {
    // The member is taken by reference, so a successful load is kept for the next call, while a
    // failed one leaves it null and is tried again.
    if (!member) {
        // The choice has to be made at compile time: the two loaders return different pointer
        // types, and the branch for the other type would not compile for this T.
        if constexpr (std::is_same_v<T, Array>)
            engine::assignRetained(member, loadArrayCfgFromPlist(file));
        else
            engine::assignRetained(member, loadDictionaryCfgFromPlist(file));
    }
    return member;
}

Dictionary* GameConfig::getBaseCfg() { return fixedTree(baseCfg_, "GameConfig/GameBase.plist"); }
Array* GameConfig::getBetCfg() { return fixedTree(betCfg_, "GameConfig/Bet.plist"); }
Dictionary* GameConfig::getLevelCfg() { return fixedTree(levelCfg_, "GameConfig/Level.plist"); }
Array* GameConfig::getDiamondCfg() { return fixedTree(diamondCfg_, "GameConfig/Diamond.plist"); }
Dictionary* GameConfig::getIAPProductCfg() { return fixedTree(iapProductCfg_, "GameConfig/IAPProductCfg.plist"); }
Dictionary* GameConfig::getTurnTableCfg() { return fixedTree(turnTableCfg_, "GameConfig/TurnTable.plist"); }

int GameConfig::getSlotsCount() { return slotsCount_; }
int GameConfig::getComingSoonCount() { return comingSoonCount_; }
int GameConfig::getContinusDaysMax() { return continusDaysMax_; }

Dictionary* GameConfig::getLineCfg() {
    if (!linesCfg_) engine::assignRetained(linesCfg_, Dictionary::create());
    // Only an empty store is filled. One that came from the archive with a single layout is handed
    // out as it is, without adding the other.
    if (linesCfg_->empty()) {
        for (const char* name : kLayoutFiles)
            if (Array* layout = loadArrayCfgFromPlist((std::string("GameConfig/Line/") + name).c_str()))
                linesCfg_->setObject(layout, name);
    }
    return linesCfg_;
}

// Once the store holds any layout it alone answers, and a name it lacks gives null without a look
// at the files. While it is empty the file is read on each call and not stored.
Array* GameConfig::getLineCfg(const char* name, int lineCount) {
    if (!name) return nullptr;
    // A store holding no layouts at all (no archive entry, nothing loaded yet) reads the file.
    Array* layout = (linesCfg_ && !linesCfg_->empty())
                        ? dynamic_cast<Array*>(linesCfg_->objectForKey(name))
                        : loadArrayCfgFromPlist((std::string("GameConfig/Line/") + name).c_str());
    if (!layout) return nullptr;
    // Has to come before the cast below, where -1 would turn into a huge count and return the
    // whole layout instead of no lines.
    if (lineCount < 0) lineCount = 0;
    // With 20 lines in the layout, asking for 25 returns the shared layout itself, while asking
    // for 9 builds a new array that holds the same first 9 line objects.
    if (layout->count() <= static_cast<std::size_t>(lineCount)) return layout;
    auto* cut = Array::createWithCapacity(lineCount);
    for (int i = 0; i < lineCount; ++i) cut->addObject(layout->objectAtIndex(i));
    return cut;
}

// Unlike the reel, reward and bonus getters, this one has no editor file. A failed load is not
// cached, so the next call tries the file again.
Dictionary* GameConfig::getSlotsCfg(int machine) {
    std::string key = engine::stringf("Slots_%d", machine);
    if (auto* cached = dynamic_cast<Dictionary*>(slotsCfgCache_->objectForKey(key))) return cached;
    Dictionary* loaded = loadDictionaryCfgFromPlist(engine::stringf("GameConfig/Slots_%d/Slots_%d.plist", machine, machine).c_str());
    if (loaded) slotsCfgCache_->setObject(loaded, key);
    return loaded;
}

Dictionary* GameConfig::machineTree(Dictionary* cache, const std::string& cacheKey, const std::string& shippedFile,
                                    const std::string& editorFile) {
    // This comes before the cache lookup so that a saved edit shows on the next call. The edited
    // tree stays out of the cache, which would otherwise go on serving it after editor mode ends.
    // An editor file that cannot be loaded falls through to the cache.
    if (editorModeOn()) {
        std::string edited = writablePath(editorFile);
        if (engine::FileUtils::getInstance()->isFileExist(edited))
            if (Dictionary* d = loadDictionaryCfgFromPlist(edited.c_str())) return d;  // not cached
    }
    if (auto* cached = dynamic_cast<Dictionary*>(cache->objectForKey(cacheKey))) return cached;
    Dictionary* loaded = loadDictionaryCfgFromPlist(shippedFile.c_str());
    if (loaded) cache->setObject(loaded, cacheKey);
    return loaded;
}

std::string GameConfig::editorReelFile(int machine) { return engine::stringf("Slots_%d/reel_%d.plist", machine, machine); }
std::string GameConfig::editorRewardFile(int machine) { return engine::stringf("Slots_%d/Reward_%d.plist", machine, machine); }
std::string GameConfig::editorBonusFile(int machine) { return engine::stringf("Slots_%d/Bonus_%d.plist", machine, machine); }

Dictionary* GameConfig::getReelsCfg(int machine, ReelSpinEvent event) {
    // Machine 1 is cached as "Reel_1normal.plist" for events 0 and 2 and as "Reel_1" for any other
    // event. Both keys load the same file when the cache misses, and the first form must stay as
    // it is to match entries in existing archives.
    const char* suffix = (event == kReelSpinEventDefault || event == kReelSpinEventNormal) ? "normal.plist" : "";
    return machineTree(reelCfgCache_, engine::stringf("Reel_%d", machine) + suffix,
                       engine::stringf("GameConfig/Slots_%d/reel_%d.plist", machine, machine),
                       editorReelFile(machine));
}

Dictionary* GameConfig::getReelCfg(int machine, int reel, ReelSpinEvent event) {
    if (reel < 0 || reel > 4) return nullptr;
    return dictionaryAtPath(getReelsCfg(machine, event), kReelNames[reel], nullptr);
}

Dictionary* GameConfig::getRewardCfg(int machine) {
    return machineTree(rewardCfgCache_, engine::stringf("Reward_%d", machine),
                       engine::stringf("GameConfig/Slots_%d/Reward_%d.plist", machine, machine),
                       editorRewardFile(machine));
}

Dictionary* GameConfig::getBonusGameCfg(int machine) {
    return machineTree(bonusCfgCache_, engine::stringf("Bonus_%d", machine),
                       engine::stringf("GameConfig/Slots_%d/Bonus_%d.plist", machine, machine),
                       editorBonusFile(machine));
}

Dictionary* GameConfig::getUICfg(int machine) {
    return loadDictionaryCfgFromPlist(engine::stringf("UI/Slots_%d/UI_%d.plist", machine, machine).c_str());
}

// The event must be one that eventFolder knows, which callers make sure of by testing
// eventCacheKey first. Event 2 with "Event.plist" gives
// "GameConfig/WinControl/LongOff/Event.plist", or the same path from "WinControl/" on under the
// writable folder.
std::string GameConfig::winControlFile(GameEvent event, const char* name) {
    std::string relative = std::string("WinControl/") + eventFolder(event) + "/" + name;
    if (editorModeOn()) {
        std::string edited = writablePath(relative);
        if (engine::FileUtils::getInstance()->isFileExist(edited)) return edited;
    }
    return "GameConfig/" + relative;
}

Array* GameConfig::getWinningCfg(int /*machine*/, GameEvent event) {
    const char* key = eventCacheKey(event);
    if (!key) return nullptr;
    std::string file = winControlFile(event, "Event.plist");
    // Editor mode skips the cache but still stores what it reads, so the latest table is the one
    // served after editor mode ends and the one encryptGameCfg writes.
    if (!editorModeOn())
        if (auto* cached = dynamic_cast<Array*>(eventCache_->objectForKey(key))) return cached;
    // Only the "Table" array of the file is kept; an unreadable file or a missing table gives null
    // and leaves the cache as it was.
    Array* table = arrayAtPath(loadDictionaryCfgFromPlist(file.c_str()), "Table", nullptr);
    if (table) eventCache_->setObject(table, key);
    return table;
}

Dictionary* GameConfig::getWinningDetails(int /*machine*/, GameEvent event) {
    const char* key = eventCacheKey(event);
    if (!key) return nullptr;
    std::string file = winControlFile(event, "Result.plist");
    // Follows the same cache rule as getWinningCfg, but the whole file is the result here.
    if (!editorModeOn())
        if (auto* cached = dynamic_cast<Dictionary*>(eventDetailCache_->objectForKey(key))) return cached;
    Dictionary* details = loadDictionaryCfgFromPlist(file.c_str());
    if (details) eventDetailCache_->setObject(details, key);
    return details;
}

int GameConfig::getLevelExp(int level) {
    if (level <= 0) return 0;
    // The curve passes the int range at level 376; from there it stays at the largest int.
    if (level > 2000) return INT_MAX;
    // The sum needs 64 bits, and the cut at 2000 keeps the cubic term far inside them: level 2000
    // gives about 3.2e11. Level 1 gives 200 + 200 + 100 = 500, and level 375 gives 2131950100, the
    // last value below the int limit.
    long long l = level;
    long long exp = l * l * (40 * l + 160) + 200 * l + 100;
    return exp > INT_MAX ? INT_MAX : static_cast<int>(exp);
}

int GameConfig::getLevelUpCoins(int level) {
    if (level <= 0) return 0;
    // Dividing the limit avoids overflowing in the test itself: level 21474836 still gives
    // 2147483600, and one level more gives INT_MAX.
    return level > INT_MAX / 100 ? INT_MAX : 100 * level;
}

int GameConfig::getDiamondCount(int count, int /*level*/) { return count; }

Array* GameConfig::loadArrayCfgFromPlist(const char* file) { return file ? loadArrayFromResource(file) : nullptr; }

Dictionary* GameConfig::loadDictionaryCfgFromPlist(const char* file) {
    return file ? loadDictionaryFromResource(file) : nullptr;
}
