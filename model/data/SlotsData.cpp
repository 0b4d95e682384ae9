/*
 * Saves and loads one machine's state as three integers. Both directions must use the same key
 * strings; a key absent from the save loads as 0.
 */
#include "model/data/SlotsData.h"

SlotsData* SlotsData::create() { return engine::autoreleased(new SlotsData); }

SlotsData* SlotsData::create(int slotsIndex, int betIndex) {
    SlotsData* data = create();
    data->slotsIndex_ = slotsIndex;
    data->betIndex_ = betIndex;
    return data;
}

void SlotsData::encodeWithCoder(vantorel::VnCoder* coder) {
    // The slots index is stored under "SlotsType", so saves depend on that spelling.
    coder->encodeIntForKey(slotsIndex_, "SlotsType");
    coder->encodeIntForKey(betIndex_, "BetIndex");
    coder->encodeIntForKey(freeSpinCount_, "FreeSpinCount");
}

void SlotsData::initWithCoder(vantorel::VnCoder* coder) {
    slotsIndex_ = coder->decodeIntForKey("SlotsType", 0);
    betIndex_ = coder->decodeIntForKey("BetIndex", 0);
    if (betIndex_ < 0) betIndex_ = 0;
    freeSpinCount_ = coder->decodeIntForKey("FreeSpinCount", 0);
}
