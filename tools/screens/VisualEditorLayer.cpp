/*
 * Lets the symbol counts of five reels be edited in a grid, turned into reel strips and exported.
 * createView fills the grid from the current machine's reels; buildStrips checks the counts,
 * copies them into counts_, has each Reel make its new strip and keeps the results in strips_.
 * onResultCallback builds on every call, while onExport writes counts_ and strips_ as last built
 * and builds only if there is nothing yet. The Slots object is fetched from GameUser at each use,
 * so the work is done on the player's current machine; machineIndex_ is only stored for its
 * getter.
 */
#include "tools/screens/VisualEditorLayer.h"

#include "config/GameConfig.h"
#include "engine/run/Director.h"
#include "engine/scene/Layer.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Plist.h"
#include "engine/core/StringFormat.h"
#include "engine/core/Value.h"
#include "model/data/GameUser.h"
#include "model/rules/BonusHandler.h"
#include "model/rules/Reel.h"
#include "model/rules/Symbol.h"
#include "tools/SlotsTester.h"
#include "tools/screens/BonusEditorAlert.h"
#include "tools/screens/EditorParts.h"
#include "tools/screens/PayTableEditorAlert.h"
#include "tools/screens/ResultAlert.h"
#include "tools/screens/SymbolItem.h"

using toolscreens::res;

namespace {
// In reel order: the export indexes this with its loop's reel number, so reel 0 is written under
// Reel_A.
const char* const kReelKeys[] = {"Reel_A", "Reel_B", "Reel_C", "Reel_D", "Reel_E"};
const engine::Color3B kOk{0, 110, 40};

// The strip cells that one stop of a symbol fills: the wild's size when that is above 1, otherwise
// 1. The result is at least 1, so callers may divide by it.
int symbolSize(const Slots* slots, int type) {
    return type == kSymbolWild && slots && slots->getSymbolWildSize() > 1 ? slots->getSymbolWildSize() : 1;
}
}  // namespace

engine::Scene* VisualEditorLayer::sceneWithSlotsIndex(int machineIndex) {
    engine::Scene* scene = engine::Scene::create();
    // The white page sits in the scene under the editor, not in the editor under its alerts.
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    scene->addChild(engine::LayerColor::create({255, 255, 255, 255}, win.width, win.height), -1);
    // When the editor cannot be made, the scene is still returned, with just the white page in it.
    if (VisualEditorLayer* layer = createWithSlotsIndex(machineIndex)) scene->addChild(layer);
    return scene;
}

VisualEditorLayer* VisualEditorLayer::createWithSlotsIndex(int machineIndex) {
    auto* layer = new VisualEditorLayer();
    if (!layer->initWithSlotsIndex(machineIndex)) {
        delete layer;
        return nullptr;
    }
    return engine::autoreleased(layer);
}

VisualEditorLayer::~VisualEditorLayer() {
    // The entries are null if load has not run, as when the board's own init fails.
    for (engine::Dictionary*& counts : counts_)
        if (counts) counts->release();
    if (strips_) strips_->release();
}

bool VisualEditorLayer::initWithSlotsIndex(int machineIndex) {
    if (!CCLayerBoard::init()) return false;
    machineIndex_ = machineIndex;
    return load() && createView();
}

bool VisualEditorLayer::load() {
    for (engine::Dictionary*& counts : counts_) {
        // A second load releases the dictionaries of the first, so each retain below is matched by
        // one release, here or in the destructor.
        if (counts) counts->release();
        counts = engine::Dictionary::create();
        counts->retain();
    }
    return true;
}

bool VisualEditorLayer::createView() {
    if (getLayerCreated()) return true;
    CCLayerBoard::createView();
    const engine::Size win = getWinSize();
    Slots* slots = GameUser::currentUserSlots();
    const float pitch = res(100);
    for (int k = 1; k <= kSymbolTypes; ++k) {
        engine::Node* icon = toolscreens::symbolIcon(k, pitch * 0.9f);
        icon->setAnchorPoint({0, 0.5f});
        icon->setPosition(0, 0.99f * win.height - pitch * float(k));
        addChild(icon, 1);
    }
    items_.assign(kReels, {});
    for (int r = 0; r < kReels; ++r) {
        Reel* reel = slots ? slots->getReel(r) : nullptr;
        for (int k = 1; k <= kSymbolTypes; ++k) {
            // The reel reports cells, while the editor counts stops: 6 wild cells with a wild 3
            // cells high show as 2. Without a machine the count is 0.
            const int count = reel ? reel->getSymbolCount(k) / symbolSize(slots, k) : 0;
            SymbolItem* item = SymbolItem::createWithSymbol(k, count);
            // Each reel gets a fifth of the width, so reel 2 starts at 0.05 + 0.4 = 0.45 of it.
            // The height uses the icons' formula, which keeps a row level with its icon.
            item->setPosition(0.05f * win.width + win.width / kReels * float(r), 0.99f * win.height - pitch * float(k));
            addChild(item, 1);
            // Types are appended from 1 to 13, so type k lies at index k - 1, which itemAt relies
            // on.
            items_[std::size_t(r)].push_back(item);
        }
        // Each column's reel named under it, as the export's file names them.
        engine::LabelTTF* name = toolscreens::textLabel(engine::stringf("Reel_%c", 'A' + r), res(50));
        name->setAnchorPoint({0, 0.5f});
        name->setPosition(0.05f * win.width + win.width / kReels * float(r), 0.99f * win.height - pitch * float(kSymbolTypes + 1));
        addChild(name, 1);
    }

    auto button = [this](const std::string& caption, float x, const engine::Point& anchor, auto pressed) {
        engine::MenuItemLabel* item = toolscreens::textButton(caption, res(100), pressed);
        item->setAnchorPoint(anchor);
        item->setPosition(x, 0);
        getMenu()->addChild(item);
        // Kept together with its caption, which is the key getButton searches by.
        buttons_.emplace_back(caption, item);
        return item;
    };
    float x = 0;
    for (const auto& [caption, pressed] : std::vector<std::pair<std::string, std::function<void()>>>{
             {"生成", [this] { onResultCallback(); }},
             {"PayTable", [this] { onPayTable(); }},
             {"导出", [this] { onExport(); }}})
        x += button(caption, x, {0, 0}, pressed)->getContentSize().width + 50;
    engine::MenuItemLabel* back = button("Return", win.width, {1, 0}, [this] { onReturn(); });
    // Anchored by its right corner like Return, which leaves a gap of a tenth of Return's width
    // between the two.
    button("Bonus", win.width - 1.1f * back->getContentSize().width, {1, 0}, [this] { onBonus(); });

    message_ = toolscreens::textLabel("", res(50), toolscreens::kRed);
    message_->setAnchorPoint({0, 0});
    message_->setPosition(0, res(130));
    addChild(message_, 2);
    return true;
}

engine::MenuItem* VisualEditorLayer::getButton(const std::string& caption) const {
    for (const auto& [name, item] : buttons_)
        if (name == caption) return item;
    return nullptr;
}

SymbolItem* VisualEditorLayer::itemAt(int reel, int symbolType) const {
    // Before createView has run, items_ is empty, so every reel number is out of range and gives
    // null.
    if (reel < 0 || reel >= int(items_.size()) || symbolType < 1 || symbolType > kSymbolTypes) return nullptr;
    return items_[std::size_t(reel)][std::size_t(symbolType - 1)];
}

int VisualEditorLayer::shortestStrip() {
    // The cells one spin reads: the window's rows and the hidden cells under and above it.
    Slots* slots = GameUser::currentUserSlots();
    // Reel 0 alone is asked, and its total serves as the minimum for all five. Without a machine
    // the result is 0, which no sum of counts from 0 up falls below.
    Reel* reel = slots ? slots->getReel(0) : nullptr;
    return reel ? reel->getTotalSymbolsCount() : 0;
}

int VisualEditorLayer::stripLength(int reel) const {
    Slots* slots = GameUser::currentUserSlots();
    // Summed in long long because several counts near INT_MAX would overflow an int. A larger sum
    // is reported as INT_MAX, so a huge reel is not mistaken for a short one. With a wild 3 cells
    // high, 2 wilds and 4 other stops give 10.
    long long length = 0;
    for (SymbolItem* item : items_[std::size_t(reel)])
        length += (long long)item->getSymbolCount() * symbolSize(slots, item->getSymbolType());
    return length > INT_MAX ? INT_MAX : int(length);
}

void VisualEditorLayer::say(const std::string& text, bool failure) {
    message_->setString(text);
    message_->setColor(failure ? toolscreens::kRed : kOk);
}

bool VisualEditorLayer::buildStrips() {
    Slots* slots = GameUser::currentUserSlots();
    if (!slots) return false;
    // Every reel is checked before any is replaced: a refused reel leaves all five as they were.
    const int shortest = shortestStrip();
    std::string refused;
    for (int r = 0; r < kReels; ++r) {
        const bool tooShort = stripLength(r) < shortest;
        // Set on every reel at each check, so a reel that has since been made long enough turns
        // black again.
        for (SymbolItem* item : items_[std::size_t(r)]) item->setRefused(tooShort);
        // Reels 0 and 2 give " A C", and the message then begins "Reel A C would be shorter".
        if (tooShort) refused += engine::stringf(" %c", 'A' + r);
    }
    if (!refused.empty()) {
        say(engine::stringf("Reel%s would be shorter than the %d cells a spin reads: the strips are kept.",
                            refused.c_str(), shortest),
            true);
        return false;
    }
    auto* strips = engine::Array::create();
    for (int r = 0; r < kReels; ++r) {
        // Emptied before refilling, then given one entry for each type, zero counts included.
        counts_[r]->removeAllObjects();
        for (SymbolItem* item : items_[std::size_t(r)])
            counts_[r]->setObject(engine::String::createWithFormat("%d", item->getSymbolCount()),
                                  engine::stringf("%d", item->getSymbolType()));
        engine::Array* strip = slots->getReel(r)->updateReelSymbol(counts_[r]);
        // An empty array stands in when no strip comes back, so that index r in strips_ still
        // belongs to reel r, as the export expects.
        strips->addObject(strip ? static_cast<engine::Ref*>(strip) : engine::Array::create());
    }
    engine::assignRetained(strips_, strips);
    // Designed results were found on the old strips.
    slots::tools::purgeDesignedResultCache();
    // Clears the message of an earlier refusal.
    say("", false);
    return true;
}

ResultAlert* VisualEditorLayer::onResultCallback(engine::Ref*) {
    // The strips are built first, so the simulation runs on the counts now shown; a refusal opens
    // no alert.
    if (!buildStrips()) return nullptr;
    ResultAlert* alert = ResultAlert::create();
    if (!alert) return nullptr;
    alert->showDetails();
    alert->setLastKeypadDelegate(this);
    alert->showInNode(this, true);
    return alert;
}

PayTableEditorAlert* VisualEditorLayer::onPayTable(engine::Ref*) {
    PayTableEditorAlert* alert = PayTableEditorAlert::create();
    if (alert) alert->showInNode(this, true);
    return alert;
}

BonusEditorAlert* VisualEditorLayer::onBonus(engine::Ref*) {
    BonusEditorAlert* alert = BonusEditorAlert::create(GameUser::currentUserSlotsIndex());
    if (alert) alert->showInNode(this, true);
    return alert;
}

bool VisualEditorLayer::onExport(engine::Ref*) {
    exported_.clear();
    Slots* slots = GameUser::currentUserSlots();
    if (!slots) return false;
    bool empty = !strips_;
    // Before the first successful build there is nothing to write, so the export builds then. If
    // that is refused, the message from buildStrips stays on screen.
    for (engine::Dictionary* counts : counts_) empty = empty || counts->count() == 0;
    if (empty && !buildStrips()) return false;

    const int machine = GameUser::currentUserSlotsIndex();
    const std::string root = engine::FileUtils::getInstance()->getWritablePath();
    std::vector<std::string> failed;
    // The folder is created before the file is written into it. A failure is noted and the next
    // file is still tried, so the final message can name every file that failed, and exported_
    // holds only paths that were written.
    auto write = [&](const engine::Ref* tree, const std::string& relative) {
        const std::string path = root + relative;
        const std::string folder = path.substr(0, path.find_last_of('/'));
        if (!engine::FileUtils::createDirectory(folder) || !engine::plist::writeToFile(tree, path)) {
            failed.push_back(relative);
            engine::logf(engine::LogLevel::Error, "reel editor: could not write %s", path.c_str());
            return;
        }
        exported_.push_back(path);
    };
    auto* reels = engine::Dictionary::create();
    for (int r = 0; r < kReels; ++r) {
        auto* reel = engine::Dictionary::create();
        reel->setObject(counts_[r]->deepCopy(), "SymbolCount");
        reel->setObject(strips_->objectAtIndex(std::size_t(r)), "SymbolArray");
        reels->setObject(reel, kReelKeys[r]);
    }
    write(reels, GameConfig::editorReelFile(machine));
    // The pay table and the bonus settings are written only if the machine has them; a missing one
    // does not count as a failure.
    if (engine::Dictionary* reward = slots->getRewardCfg()) write(reward, GameConfig::editorRewardFile(machine));
    if (engine::Dictionary* bonus = BonusHandler::getInstance()->getBonusCfg(machine))
        write(bonus, GameConfig::editorBonusFile(machine));

    if (!failed.empty()) {
        std::string list;
        for (const std::string& name : failed) list += " " + name;
        say("Export failed, not written:" + list, true);
        return false;
    }
    say(engine::stringf("Exported %zu files to %sSlots_%d/", exported_.size(), root.c_str(), machine), false);
    engine::logf(engine::LogLevel::Info, "reel editor: exported %zu files", exported_.size());
    return true;
}

void VisualEditorLayer::onReturn(engine::Ref*) {
    // The test data is cleared before the scene is popped; without a machine the editor just
    // closes.
    if (Slots* slots = GameUser::currentUserSlots()) slots::tools::clearTestData(slots);
    popScene();
}
