#pragma once
// The purchase records of the save file: the most recent credited store transactions, by
// transaction id, so that a transaction reported again is never credited twice. The store reports
// again only recent transactions it has not finished, so the newest 100 are kept; keeping every
// one made the save grow by about 245 bytes per purchase, rewritten at every save point.

#include <functional>
#include <string>

#include "engine/core/Dictionary.h"
#include "kit/VnCoder.h"
#include "kit/VnCoding.h"
#include "kit/VnDate.h"

// A purchased product as the save data keeps it. The store's product class is one; records
// loaded while no store is linked keep their coded form as it was read.
class IAPPurchaseRecord : public vantorel::VnCoding {
public:
    // "" when the record carries no transaction.
    [[nodiscard]] virtual std::string getPurchaseTransactionId() const = 0;
};

class IAPInfo : public vantorel::VnCoding {
public:
    // Makes a record from its coded form; installed by the store so that loaded records are its
    // products. Null results are skipped.
    using RecordDecoder = std::function<IAPPurchaseRecord*(vantorel::VnCoder*)>;
    static void setRecordDecoder(RecordDecoder decoder);

    static IAPInfo* create();
    ~IAPInfo() override;

    void encodeWithCoder(vantorel::VnCoder* coder) override;
    void initWithCoder(vantorel::VnCoder* coder) override;

    // How many transactions are kept, the oldest dropped first.
    static constexpr std::size_t kKeptTransactions = 100;

    // Keyed by the record's transaction id; a record without one is ignored.
    void addPurchasedProduct(IAPPurchaseRecord* product);
    // True when the record's non-empty transaction id is already kept.
    [[nodiscard]] bool isAlreadyGivenReward(const IAPPurchaseRecord* product) const;
    // Null until the first record is added.
    [[nodiscard]] engine::Dictionary* getPurchasedProducts() const { return purchasedProducts_; }
    [[nodiscard]] virtual vantorel::VnDate* getLastEndDiscountDate() const { return lastEndDiscountDate_; }
    virtual void setLastEndDiscountDate(vantorel::VnDate* date);
    [[nodiscard]] virtual int getLastDiscount() const { return lastDiscount_; }
    virtual void setLastDiscount(int kind) { lastDiscount_ = kind; }

private:
    IAPInfo() = default;
    void dropOldestBeyondKept();
    engine::Dictionary* purchasedProducts_ = nullptr;  // retained, transaction id -> record
    vantorel::VnDate* lastEndDiscountDate_ = nullptr;  // retained
    int lastDiscount_ = 0;
};
