#include "model/rules/BonusHandler.h"

#include "config/GameConfig.h"
#include "model/rules/Retain.h"

namespace {
BonusHandler* g_bonusHandler = nullptr;
}

BonusHandler* BonusHandler::getInstance() {
    if (!g_bonusHandler) {
        g_bonusHandler = new BonusHandler;
        g_bonusHandler->init();
    }
    return g_bonusHandler;
}

void BonusHandler::releaseInstance() {
    if (g_bonusHandler) g_bonusHandler->release();
    g_bonusHandler = nullptr;
}

BonusHandler::~BonusHandler() {
    releaseAndClear(bonusA_);
    releaseAndClear(bonusB_);
}

bool BonusHandler::init() {
    GameConfig* config = GameConfig::sharedGameConfig();
    assignRetained(bonusA_, BonusA::create(config->getBonusGameCfg(0)));
    assignRetained(bonusB_, BonusB::create(config->getBonusGameCfg(1)));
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
