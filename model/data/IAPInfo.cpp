/*
 * Keeps credited purchases in a dictionary by transaction id, with the last discount and its end
 * date, and moves them to and from a coder. On load each coded object becomes a record through the
 * installed decoder or, without one, a StoredRecord that holds on to the coder itself and can
 * write it out again. A decoder therefore has to be installed before initWithCoder runs: records
 * already loaded are not converted later. Adding and loading both finish by trimming the
 * dictionary to its limit.
 */
#include "model/data/IAPInfo.h"

#include "engine/core/Ref.h"
#include "kit/Require.h"
#include "kit/VnNumber.h"

namespace {

// A coded object kept exactly as it was read: written back key by key, nested objects included.
class StoredRecord : public IAPPurchaseRecord {
public:
    static StoredRecord* create(vantorel::VnCoder* coder) { return engine::autoreleased(new StoredRecord(coder)); }
    ~StoredRecord() override { coder_->release(); }

    // Copies by runtime type, since the stored dictionary holds plain object pointers. A nested
    // coder is wrapped in a StoredRecord of its own, so the same method writes the inner level; a
    // null value is skipped.
    void encodeWithCoder(vantorel::VnCoder* coder) override {
        for (const auto& entry : *coder_->getEncodeDic()) {
            const std::string& key = entry.key.strKey;
            if (auto* nested = dynamic_cast<vantorel::VnCoder*>(entry.value))
                coder->encodeObjectForKey(StoredRecord::create(nested), key);
            else if (auto* d = dynamic_cast<engine::Dictionary*>(entry.value))
                coder->encodeDictionaryForKey(d, key);
            else if (auto* a = dynamic_cast<engine::Array*>(entry.value))
                coder->encodeArrayForKey(a, key);
            else if (auto* s = dynamic_cast<engine::String*>(entry.value))
                coder->encodeStringForKey(s, key);
            else if (entry.value)
                coder->getEncodeDic()->setObject(entry.value, key);
        }
    }
    // Empty because the content comes from the coder passed to the constructor.
    void initWithCoder(vantorel::VnCoder* /*coder*/) override {}

    // The id lies one level down, in "transactionId" of the "purchasedInfo" object. If either is
    // absent the result is "", which addPurchasedProduct and isAlreadyGivenReward treat as no
    // transaction.
    [[nodiscard]] std::string getPurchaseTransactionId() const override {
        vantorel::VnCoder* info = coder_->decodeObjectForKey("purchasedInfo");
        engine::String* id = info ? info->decodeStringForKey("transactionId") : nullptr;
        return id ? id->getString() : std::string();
    }

private:
    explicit StoredRecord(vantorel::VnCoder* coder) : coder_(coder) { coder_->retain(); }
    vantorel::VnCoder* coder_;
};

// A function-local static is built on the first call, so a decoder can be installed even during
// static initialization. Until then the function is empty, which initWithCoder tests.
IAPInfo::RecordDecoder& recordDecoder() {
    static IAPInfo::RecordDecoder decoder;
    return decoder;
}

}  // namespace

void IAPInfo::setRecordDecoder(RecordDecoder decoder) { recordDecoder() = std::move(decoder); }

IAPInfo* IAPInfo::create() { return engine::autoreleased(new IAPInfo); }

IAPInfo::~IAPInfo() {
    engine::releaseAndClear(purchasedProducts_);
    engine::releaseAndClear(lastEndDiscountDate_);
}

void IAPInfo::encodeWithCoder(vantorel::VnCoder* coder) {
    if (purchasedProducts_) coder->encodeDictionaryForKey(purchasedProducts_, "purchasedProducts");
    if (lastEndDiscountDate_) coder->encodeObjectForKey(lastEndDiscountDate_, "lastEndDiscountDate");
    coder->encodeIntForKey(lastDiscount_, "lastDiscount");
}

void IAPInfo::initWithCoder(vantorel::VnCoder* coder) {
    engine::releaseAndClear(purchasedProducts_);
    if (engine::Dictionary* saved = coder->decodeDictionaryForKey("purchasedProducts")) {
        auto* products = engine::Dictionary::create();
        for (const auto& entry : *saved) {
            auto* productCoder = dynamic_cast<vantorel::VnCoder*>(entry.value);
            if (!productCoder) continue;  // not an object wrapper
            IAPPurchaseRecord* record =
                recordDecoder() ? recordDecoder()(productCoder) : StoredRecord::create(productCoder);
            // Keeps the saved key instead of asking the record for its id, and follows the saved
            // order, which the trimming below relies on.
            if (record) products->setObject(record, entry.key);
        }
        engine::assignRetained(purchasedProducts_, products);
        dropOldestBeyondKept();  // a save from before the limit may hold thousands
    }
    if (vantorel::VnCoder* date = coder->decodeObjectForKey("lastEndDiscountDate")) {
        // The 0 is only a starting value; the next line loads the saved date over it.
        vantorel::VnDate* d = vantorel::VnDate::createWithSecondsSince1970(0);
        d->initWithCoder(date);
        setLastEndDiscountDate(d);
    }
    lastDiscount_ = coder->decodeIntForKey("lastDiscount", 0);
}

void IAPInfo::addPurchasedProduct(IAPPurchaseRecord* product) {
    VN_REQUIRE(product);
    std::string id = product->getPurchaseTransactionId();
    // Leaves before the dictionary is made, so a record without an id does not create an empty
    // one.
    if (id.empty()) return;
    if (!purchasedProducts_) engine::assignRetained(purchasedProducts_, engine::Dictionary::create());
    purchasedProducts_->setObject(product, id);
    dropOldestBeyondKept();
}

void IAPInfo::dropOldestBeyondKept() {
    // The dictionary keeps insertion order, in memory and in the file: the front is the oldest.
    while (purchasedProducts_ && purchasedProducts_->count() > kKeptTransactions) {
        // The key is copied, not referenced, because the removal destroys the entry it comes from.
        // With 250 loaded records this runs 150 times; after an add to a full dictionary, once.
        engine::DictKey oldest = purchasedProducts_->entries().front().key;
        purchasedProducts_->removeObjectForKey(oldest);
    }
}

bool IAPInfo::isAlreadyGivenReward(const IAPPurchaseRecord* product) const {
    if (!product || !purchasedProducts_) return false;
    std::string id = product->getPurchaseTransactionId();
    return !id.empty() && purchasedProducts_->objectForKey(id) != nullptr;
}

void IAPInfo::setLastEndDiscountDate(vantorel::VnDate* date) { engine::assignRetained(lastEndDiscountDate_, date); }
