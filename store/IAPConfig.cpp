/*
 * Flattens the configured product groups into one list of settings when the shared catalogue is
 * first asked for, and answers lookups by walking that list. The settings belong to the catalogue,
 * so a caller that keeps one must retain it.
 */
#include "store/IAPConfig.h"

#include "config/GameConfig.h"
#include "engine/core/Ref.h"
#include "engine/core/WorldReset.h"

namespace {
engine::SharedInstance<IAPConfig> g_iapConfig(engine::ResetStage::Store);
}

IAPConfig* IAPConfig::sharedIAPConfig() {
    return g_iapConfig.getOrMake([] { return new IAPConfig; });
}

void IAPConfig::purgeSharedIAPConfig() {
    g_iapConfig.release();
}

IAPConfig::IAPConfig() {
    engine::Dictionary* tree = GameConfig::sharedGameConfig()->getIAPProductCfg();
    // Later changes to the game configuration do not reach this copy. A missing configuration
    // becomes an empty dictionary, so the loop below simply finds nothing.
    engine::assignRetained(tree_, tree ? tree->deepCopy() : engine::Dictionary::create());
    engine::assignRetained(cfgs_, engine::Array::create());
    for (const auto& group : *tree_)
        if (auto* entries = dynamic_cast<engine::Dictionary*>(group.value))
            for (const auto& entry : *entries)
                if (auto* d = dynamic_cast<engine::Dictionary*>(entry.value))
                    cfgs_->addObject(IAPProductCfg::createWithDic(d, entry.key.text()));
}

IAPConfig::~IAPConfig() {
    engine::releaseAndClear(tree_);
    engine::releaseAndClear(cfgs_);
}

IAPProductCfg* IAPConfig::getProductCfg(const std::string& productId) const {
    // Without this check an empty id would match the first entry that has no store id. If two
    // entries share an id, the first one wins.
    if (productId.empty()) return nullptr;
    for (engine::Ref* item : *cfgs_)
        if (static_cast<IAPProductCfg*>(item)->getProductId() == productId) return static_cast<IAPProductCfg*>(item);
    return nullptr;
}

IAPProductCfg* IAPConfig::getProductCfgByKey(const std::string& keyName) const {
    for (engine::Ref* item : *cfgs_)
        if (static_cast<IAPProductCfg*>(item)->getUmengEventId() == keyName) return static_cast<IAPProductCfg*>(item);
    return nullptr;
}
