/*
 * Routes bonus calls by machine index to one of two rules models, created together from bonus
 * configurations 0 and 1 and held by a single handler made on first use. The by-index calls go
 * through getBonus and give a neutral answer (0, null or no action) for an index without a game,
 * so callers need not check the index first.
 */
#include "model/rules/BonusHandler.h"

#include "config/GameConfig.h"
#include "engine/core/Ref.h"
#include "engine/core/WorldReset.h"

namespace {
engine::SharedInstance<BonusHandler> g_bonusHandler(engine::ResetStage::Model);
}

BonusHandler* BonusHandler::getInstance() {
    // The handler is adopted before init() runs, so the shared holder already owns it while the
    // two games are being created.
    if (!g_bonusHandler.get()) g_bonusHandler.adopt(new BonusHandler)->init();
    return g_bonusHandler.get();
}

void BonusHandler::releaseInstance() {
    g_bonusHandler.release();
}

BonusHandler::~BonusHandler() {
    engine::releaseAndClear(bonusA_);
    engine::releaseAndClear(bonusB_);
}

bool BonusHandler::init() {
    GameConfig* config = GameConfig::sharedGameConfig();
    engine::assignRetained(bonusA_, BonusA::create(config->getBonusGameCfg(0)));
    engine::assignRetained(bonusB_, BonusB::create(config->getBonusGameCfg(1)));
    return true;
}

BonusDelegate* BonusHandler::getBonus(int index) const {
    if (index == 0) return bonusA_;
    if (index == 1) return bonusB_;
    return nullptr;
}

double BonusHandler::getBonusExpect(int index) {
    BonusDelegate* bonus = getBonus(index);
    return bonus ? bonus->getBonusExcpect() : 0.0;
}

engine::Dictionary* BonusHandler::getBonusCfg(int index) {
    BonusDelegate* bonus = getBonus(index);
    return bonus ? bonus->getBonusCombination() : nullptr;
}

engine::Dictionary* BonusHandler::doTest(int index) {
    BonusDelegate* bonus = getBonus(index);
    return bonus ? bonus->doTest() : nullptr;
}

void BonusHandler::alertBonusCfg(int index, engine::Dictionary* cfg) {
    if (BonusDelegate* bonus = getBonus(index)) bonus->alertBonusCfg(cfg);
}

int BonusHandler::getARandomResult(int index) {
    BonusDelegate* bonus = getBonus(index);
    return bonus ? bonus->getARandomResult() : 0;
}
