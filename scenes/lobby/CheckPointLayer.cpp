/*
 * Fills the level map from left to right with machine nodes and the circles between them. Two
 * retained arrays are kept during the build: one holds only machines, for lookups by machine, and
 * the other holds machines and circles in path order, which the lobby walks to light up the
 * player's progress. The base initialisation creates these arrays, so it must run before the nodes
 * are built.
 */
#include "scenes/lobby/CheckPointLayer.h"

#include "config/AppSetting.h"
#include "config/GameConfig.h"
#include "engine/run/Director.h"
#include "model/data/GameUser.h"
#include "model/rules/Slots.h"
#include "model/rules/SlotsHandler.h"
#include "scenes/lobby/LevelCircleGroup.h"
#include "scenes/lobby/LobbyLayout.h"

namespace {
constexpr float kMachineHeight = 0.2f;  // of the window's height
constexpr float kCircleHeight = 0.5f;
constexpr int kCircleZ = 1;
}  // namespace

CheckPointLayer* CheckPointLayer::createWithDelegate(CheckPointEnterNodeDelegate* delegate) {
    auto* layer = new CheckPointLayer();
    if (!layer->init() || !layer->initNodeWithDelegate(delegate)) {
        delete layer;
        return nullptr;
    }
    return engine::autoreleased(layer);
}

// The null checks matter because createWithDelegate also deletes a layer whose init failed before
// the arrays existed.
CheckPointLayer::~CheckPointLayer() {
    if (machines_) machines_->release();
    if (entries_) entries_->release();
}

bool CheckPointLayer::init() {
    if (!engine::Layer::init()) return false;
    machines_ = engine::Array::create();
    machines_->retain();
    entries_ = engine::Array::create();
    entries_->retain();
    return true;
}

// The order of the tests decides the result. With 5 playable machines, index 5 is coming soon
// whatever the level. At level 3 a machine with unlock level 8 that also needs a download is
// locked; the download is offered only from level 8 on.
CPEnterNodeType CheckPointLayer::enterTypeFor(int index, int playableCount, int level, int unlockLevel,
                                              bool needsDownload, bool editorMode) {
    if (index >= playableCount) return CPEnterNodeTypeComingSoon;
    if (editorMode) return CPEnterNodeTypeOpen;
    if (level < unlockLevel) return CPEnterNodeTypeLocked;
    if (needsDownload) return CPEnterNodeTypeNeedDownload;
    return CPEnterNodeTypeOpen;
}

bool CheckPointLayer::initNodeWithDelegate(CheckPointEnterNodeDelegate* delegate) {
    GameConfig* config = GameConfig::sharedGameConfig();
    const int n = config->getSlotsCount();
    const int m = config->getComingSoonCount();
    GameUser* user = GameUser::currentUser();
    const int level = user ? user->getLevel() : 1;
    AppSetting* setting = AppSetting::currentAppSetting();
    const bool editor = setting && setting->getIsEditerModeOn();
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const float firstX = lobby_layout::firstMachineX();
    const float spacing = lobby_layout::machineSpacing();

    for (int i = 0; i < n + m; ++i) {
        Slots* slots = SlotsHandler::sharedSlotsHandler()->getSlotsWithID(i);
        if (!slots) continue;
        const CPEnterNodeType type =
            enterTypeFor(i, n, level, slots->getUnlockLevel(), slots->getIsNeedDownload(), editor);
        CheckPointEnterNode* node = CheckPointEnterNode::createWithCPEnterType(type, i, i > 1);
        if (!node) continue;
        machines_->addObject(node);
        // The machine goes in before its circles, because the lobby finds machine k at entry 10 k
        // by this order.
        entries_->addObject(node);
        node->setCPEnterNodeDelegate(delegate);
        node->setAnchorPoint({0.5f, 0});
        node->setPosition(firstX + float(i) * spacing, kMachineHeight * win.height);
        addChild(node);
        if (i < n + m - 1) {
            LevelCircleGroup* group = LevelCircleGroup::create();
            if (!group) continue;
            // Half a spacing puts the arc midway: with firstX 100 and spacing 400, machines 0 and
            // 1 stand at 100 and 500 and the arc at 300.
            group->setPosition(firstX + (float(i) + 0.5f) * spacing, kCircleHeight * win.height);
            addChild(group, kCircleZ);
            entries_->addObjectsFromArray(group->getLevelNodeArray());
        }
    }
    if (machines_->count() == 0) return false;
    // The last machine stands at firstX plus n + m - 1 spacings, and the second firstX leaves the
    // same margin on its right.
    setContentSize({2 * firstX + spacing * float(n + m - 1), win.height});
    return true;
}

CheckPointEnterNode* CheckPointLayer::getEnterNode(int machine) const {
    for (std::size_t i = 0; i < machines_->count(); ++i) {
        // Compares the node's own index, not its place in the array, since a machine that gave no
        // node leaves no gap there.
        auto* node = static_cast<CheckPointEnterNode*>(machines_->objectAtIndex(i));
        if (node->getCheckPointIndex() == machine) return node;
    }
    return nullptr;
}

engine::Point CheckPointLayer::getHeroPoint(int machine) const {
    CheckPointEnterNode* node = getEnterNode(machine);
    return node ? node->getPosition() : engine::Point();
}
