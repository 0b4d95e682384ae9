#include "store/IAPConfig.h"

#include "config/GameConfig.h"
#include "model/rules/Retain.h"

namespace {
IAPConfig* g_iapConfig = nullptr;
}

IAPConfig* IAPConfig::sharedIAPConfig() {
    if (!g_iapConfig) g_iapConfig = new IAPConfig;
    return g_iapConfig;
}

void IAPConfig::purgeSharedIAPConfig() {
    if (g_iapConfig) g_iapConfig->release();
    g_iapConfig = nullptr;
}

IAPConfig::IAPConfig() {
    engine::Dictionary* tree = GameConfig::sharedGameConfig()->getIAPProductCfg();
    assignRetained(tree_, tree ? tree->deepCopy() : engine::Dictionary::create());
    assignRetained(cfgs_, engine::Array::create());
    for (const auto& group : *tree_)
        if (auto* entries = dynamic_cast<engine::Dictionary*>(group.value))
            for (const auto& entry : *entries)
                if (auto* d = dynamic_cast<engine::Dictionary*>(entry.value))
                    cfgs_->addObject(IAPProductCfg::createWithDic(d, entry.key.text()));
}

IAPConfig::~IAPConfig() {
    releaseAndClear(tree_);
    releaseAndClear(cfgs_);
}

IAPProductCfg* IAPConfig::getProductCfg(const std::string& productId) const {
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
