#pragma once
// The daily wheel's summary: the consecutive-day bonus and the level bonus, each with its
// multiplier, and their total; the claim button closes it, and the wheel screen pays the total
// when it hears of the dismissal. The back key does nothing here.

#include <vector>

#include "ui/board/CCAlertBase.h"
#include "ui/label/CCAnimateLabel.h"

class BonusAlert : public CCAlertBase {
public:
    static constexpr const char* kFrame = "Common/bg_alert_0.pvr.ccz";

    // The summary for the free wheel (a daily claim) or the paid one.
    static BonusAlert* create(bool free);

    void keyBackClicked() override {}
    bool load() override { return true; }
    void unload() override;
    bool createView() override;
    // Sets the three amounts from the wheel's rules (no count), then shows.
    void showInNode(engine::Node* node, bool animated) override;
    using CCAlertBase::showInNode;

    [[nodiscard]] bool isFree() const { return free_; }
    // Consecutive-day bonus, level bonus, total.
    [[nodiscard]] CCAnimateLabel* getAmountLabel(int row) const { return amounts_.at(std::size_t(row)); }
    [[nodiscard]] engine::MenuItem* getClaimButton() const { return claim_; }

private:
    BonusAlert() = default;
    void addRow(int row, const char* icon, const char* digits, int number, const char* textKey,
                const std::string& multiplier);
    void onClaim(engine::Ref* sender);

    bool free_ = true;
    std::vector<CCAnimateLabel*> amounts_;  // children: days, level, total
    engine::MenuItem* claim_ = nullptr;     // in the menu
};
