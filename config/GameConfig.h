#pragma once
// The one place the game reads its designed settings from: base settings, bets, levels,
// diamonds, store products, the daily wheel, pay-line layouts, and per machine its settings,
// reels, rewards, bonus game and screen layout; per win-control situation its step table and
// designed results.
//
// Settings come from the enciphered archive "GameCfg.bin" read at launch, and where the archive
// lacks an entry from the property list it was built from (cached once loaded). In editor mode
// the reel, reward, bonus and win-control getters prefer the files the designer tools saved in
// the writable folder, so edits take effect at once. Trees handed out are shared: a caller that
// changes one copies it first.

#include <string>

#include "config/GameEvent.h"
#include "config/ReelSpinEvent.h"
#include "engine/core/Array.h"
#include "engine/core/Dictionary.h"
#include "engine/core/Ref.h"

class GameConfig : public engine::Ref {
public:
    // Archive name, looked up through the search paths ("EncryptConfig" among them) and written
    // into the writable folder.
    static constexpr const char* kArchiveFileName = "GameCfg.bin";

    static GameConfig* sharedGameConfig();
    // A store of its own that has read no archive (the packing tool, tests).
    static GameConfig* create();
    // Drops the process-wide store; the next sharedGameConfig() makes a fresh one (tests).
    static void purgeSharedGameConfig();
    ~GameConfig() override;

    // Loads the archive; called once at launch. Without a readable archive every getter falls
    // back to its property list.
    void decryptGameCfg();
    // Fills every setting from the getters and writes a new archive into the writable folder.
    // False when the archive could not be written. A designer operation.
    bool encryptGameCfg();

    // The fixed trees: from the archive, else their property list (kept once loaded; a missing
    // list gives null and is tried again on the next call).
    engine::Dictionary* getBaseCfg();
    virtual engine::Array* getBetCfg();
    virtual engine::Dictionary* getLevelCfg();
    virtual engine::Array* getDiamondCfg();
    virtual engine::Dictionary* getIAPProductCfg();
    // Machines, coming-soon entries and the longest consecutive-day run, read at launch.
    virtual int getSlotsCount();
    virtual int getComingSoonCount();
    virtual int getContinusDaysMax();
    engine::Dictionary* getTurnTableCfg();

    // Pay-line layouts by file name; when empty, "Lines_3_5.plist" and "Lines_4_5.plist" are
    // loaded into it first.
    engine::Dictionary* getLineCfg();
    // The layout `name` cut to its first `lineCount` lines (a new array when cut); null when
    // there is no such layout.
    engine::Array* getLineCfg(const char* name, int lineCount);

    engine::Dictionary* getSlotsCfg(int machine);
    // Keys "Reel_A" to "Reel_E".
    engine::Dictionary* getReelsCfg(int machine, ReelSpinEvent event);
    // One reel (0 to 4) of getReelsCfg; null for other reels.
    engine::Dictionary* getReelCfg(int machine, int reel, ReelSpinEvent event);
    engine::Dictionary* getRewardCfg(int machine);
    engine::Dictionary* getBonusGameCfg(int machine);
    // Loaded anew on every call, never cached.
    engine::Dictionary* getUICfg(int machine);

    // The editor files of a machine, relative to the writable folder: what the reel editor
    // exports and what the getters above prefer in editor mode.
    static std::string editorReelFile(int machine);
    static std::string editorRewardFile(int machine);
    static std::string editorBonusFile(int machine);

    // The situation's step table and designed results; null for event 0 and events above 3.
    // The machine index is not used: the tables cover every machine.
    engine::Array* getWinningCfg(int machine, GameEvent event);
    engine::Dictionary* getWinningDetails(int machine, GameEvent event);

    // Experience needed to complete `level`; 0 for levels below 1.
    int getLevelExp(int level);
    // Coins given on reaching `level`; 0 for levels below 1.
    int getLevelUpCoins(int level);
    // Diamonds are worth `count` at every level.
    int getDiamondCount(int count, int level);

    // The engine's property-list readers (autoreleased); null when missing or unreadable.
    engine::Array* loadArrayCfgFromPlist(const char* file);
    engine::Dictionary* loadDictionaryCfgFromPlist(const char* file);

private:
    GameConfig();

    template <class T>
    T* fixedTree(T*& member, const char* file);
    // The reel, reward and bonus getters: an editor file in editor mode, else the cache, else
    // the shipped file (then cached).
    engine::Dictionary* machineTree(engine::Dictionary* cache, const std::string& cacheKey,
                                    const std::string& shippedFile, const std::string& editorFile);
    // The event's file: the editor copy in editor mode when it exists, else the shipped copy.
    static std::string winControlFile(GameEvent event, const char* name);
    void releaseTrees();
    void readBaseNumbers();

    engine::Dictionary* baseCfg_ = nullptr;
    engine::Array* betCfg_ = nullptr;
    engine::Dictionary* levelCfg_ = nullptr;
    engine::Array* diamondCfg_ = nullptr;
    engine::Dictionary* iapProductCfg_ = nullptr;
    engine::Dictionary* turnTableCfg_ = nullptr;
    engine::Dictionary* linesCfg_ = nullptr;  // layout file name -> array of line strings
    engine::Dictionary* slotsCfgCache_ = nullptr;
    engine::Dictionary* reelCfgCache_ = nullptr;
    engine::Dictionary* rewardCfgCache_ = nullptr;
    engine::Dictionary* symbolCfgCache_ = nullptr;  // kept and written back; no getter reads it
    engine::Dictionary* bonusCfgCache_ = nullptr;
    engine::Dictionary* eventCache_ = nullptr;        // event key -> step table
    engine::Dictionary* eventDetailCache_ = nullptr;  // event key -> designed results
    int slotsCount_ = 0;
    int comingSoonCount_ = 0;
    int continusDaysMax_ = 0;
};
