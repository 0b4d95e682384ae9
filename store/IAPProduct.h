#pragma once
// A product as the store sells it and the save data records it once bought.

#include <string>

#include "kit/VnCoder.h"
#include "model/data/IAPInfo.h"
#include "store/IAPProductCfg.h"

// The store's side of one completed purchase: its transaction.
class IAPPurchasedInfo : public vantorel::VnCoding {
public:
    static IAPPurchasedInfo* create(const std::string& transactionId = {});
    void encodeWithCoder(vantorel::VnCoder* coder) override;
    void initWithCoder(vantorel::VnCoder* coder) override;
    [[nodiscard]] const std::string& getTransactionId() const { return transactionId_; }
    void setTransactionId(const std::string& id) { transactionId_ = id; }

private:
    IAPPurchasedInfo() = default;
    std::string transactionId_;
};

class IAPProduct : public IAPPurchaseRecord {
public:
    static IAPProduct* create();
    static IAPProduct* create(IAPProductCfg* cfg);
    ~IAPProduct() override;

    void encodeWithCoder(vantorel::VnCoder* coder) override;
    void initWithCoder(vantorel::VnCoder* coder) override;
    [[nodiscard]] std::string getPurchaseTransactionId() const override;

    [[nodiscard]] const std::string& getProductId() const { return productId_; }
    // Looked up in the catalogue by id on first use; null for an unknown id.
    [[nodiscard]] IAPProductCfg* getProductCfg();
    // Stores the host's price text without a final ".00".
    void setLocalizedPrice(const std::string& text);
    [[nodiscard]] const std::string& getLocalizedPrice() const { return localizedPrice_; }
    // The localised price, else the catalogue's dollar price.
    [[nodiscard]] std::string getPrice();
    [[nodiscard]] int getRewardNumber();
    [[nodiscard]] std::string getUmengEventId();
    [[nodiscard]] bool getIsConsumable();
    [[nodiscard]] IAPPurchasedInfo* getPurchasedInfo() const { return purchasedInfo_; }
    void setPurchasedInfo(IAPPurchasedInfo* info);

private:
    IAPProduct();
    std::string productId_;
    IAPProductCfg* cfg_ = nullptr;  // retained
    std::string localizedPrice_;
    IAPPurchasedInfo* purchasedInfo_ = nullptr;  // retained
};
