#pragma once
// The store's two tabs and the observer of its purchases.

class StoreAlert;

enum StoreAlertTabType : int {
    StoreAlertTabTypeCoins = 1,
    StoreAlertTabTypeGems = 2,
};

// Told when a purchase made while the store is up has been credited (the coins or gems are in
// the profile and saved by then).
class StoreAlertDelegate {
public:
    virtual ~StoreAlertDelegate() = default;
    virtual void purchaseSuccessful(StoreAlert* alert) {}
};
