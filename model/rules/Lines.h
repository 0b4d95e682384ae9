#pragma once
// One pay line: five decimal digits, digit k being the 1-based row of the line on reel k.

#include "engine/core/Ref.h"
#include "engine/core/Value.h"

class Lines : public engine::Ref {
public:
    // Null for a null definition.
    static Lines* createWithString(engine::String* definition);
    ~Lines() override;

    [[nodiscard]] engine::String* getDefinition() const { return definition_; }
    // False when the definition has fewer than five characters or a non-digit among its first
    // five; such a line pays nothing.
    [[nodiscard]] bool isValid() const { return valid_; }
    // The 0-based row of the line on reel `reel` (0 to 4) in a window of `rowCount` rows: the
    // digit minus 1, a digit below 1 reading as row 0 and one past the window as its last row.
    // -1 when the line is not valid, the reel is out of range or the window is empty.
    [[nodiscard]] int getPositionInReel(int reel, int rowCount) const;

private:
    explicit Lines(engine::String* definition);
    engine::String* definition_;  // retained
    int digits_[5] = {0, 0, 0, 0, 0};
    bool valid_ = false;
};
