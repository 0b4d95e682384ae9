#pragma once
// The store catalogue: a copy of the configured product groups and one product setting per
// entry, in the catalogue's order.

#include <string>

#include "engine/core/Array.h"
#include "engine/core/Dictionary.h"
#include "engine/core/Ref.h"
#include "store/IAPProductCfg.h"

class IAPConfig : public engine::Ref {
public:
    static IAPConfig* sharedIAPConfig();
    // Drops the catalogue (tests, a reloaded configuration).
    static void purgeSharedIAPConfig();
    ~IAPConfig() override;

    [[nodiscard]] engine::Array* getAllProductCfgs() const { return cfgs_; }
    // Null for an empty or unknown id.
    [[nodiscard]] IAPProductCfg* getProductCfg(const std::string& productId) const;
    // By catalogue key name ("Coins_1"); null when missing.
    [[nodiscard]] IAPProductCfg* getProductCfgByKey(const std::string& keyName) const;

private:
    IAPConfig();
    engine::Dictionary* tree_ = nullptr;  // retained
    engine::Array* cfgs_ = nullptr;       // retained
};
