#pragma once
// The miniature of one pay line on the pay table: the line's number beside a small grid of the
// machine's five reels, the line's cell green in every column and the others grey. Machines
// with more rows squeeze their cells into the same height.

#include "engine/scene/Node.h"

class MiniPayLineNode : public engine::Node {
public:
    // Null without a current machine or when the machine has no such line.
    static MiniPayLineNode* createWithIndex(int lineIndex);
    bool initWithIndex(int lineIndex);

private:
    MiniPayLineNode() = default;
};
