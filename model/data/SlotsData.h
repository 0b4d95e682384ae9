#pragma once
// What the player keeps per machine: its bet index and the free spins left on it.

#include "kit/VnCoder.h"
#include "kit/VnCoding.h"

class SlotsData : public vantorel::VnCoding {
public:
    static SlotsData* create();
    static SlotsData* create(int slotsIndex, int betIndex);

    void encodeWithCoder(vantorel::VnCoder* coder) override;
    // A negative bet index reads as 0.
    void initWithCoder(vantorel::VnCoder* coder) override;
    [[nodiscard]] virtual int getSlotsIndex() const { return slotsIndex_; }
    virtual void setSlotsIndex(int index) { slotsIndex_ = index; }
    [[nodiscard]] virtual int getBetIndex() const { return betIndex_; }
    virtual void setBetIndex(int index) { betIndex_ = index; }
    [[nodiscard]] virtual int getFreeSpinCount() const { return freeSpinCount_; }
    virtual void setFreeSpinCount(int count) { freeSpinCount_ = count; }

private:
    SlotsData() = default;
    int slotsIndex_ = 0;
    int betIndex_ = 0;
    int freeSpinCount_ = 0;
};
