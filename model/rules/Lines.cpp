/*
 * Parses the first five characters of a pay line once, at construction, so that getPositionInReel
 * only has to clamp a stored digit: in a window of 3 rows, digit 5 gives row 2 and digit 0 gives
 * row 0.
 */
#include "model/rules/Lines.h"

Lines::Lines(engine::String* definition) : definition_(definition) {
    definition_->retain();
    const std::string& text = definition_->getString();
    valid_ = text.size() >= 5;
    for (int k = 0; k < 5 && valid_; ++k) {
        char c = text[k];
        if (c < '0' || c > '9')
            valid_ = false;
        else
            digits_[k] = c - '0';
    }
}

Lines::~Lines() { definition_->release(); }

Lines* Lines::createWithString(engine::String* definition) {
    return definition ? engine::autoreleased(new Lines(definition)) : nullptr;
}

int Lines::getPositionInReel(int reel, int rowCount) const {
    if (!valid_ || reel < 0 || reel >= 5 || rowCount <= 0) return -1;
    int row = digits_[reel] - 1;
    if (row < 0) return 0;
    return row >= rowCount ? rowCount - 1 : row;
}
