#pragma once
// The frame around a winning cell, in its pay line's colour: a rectangle a little inside the
// cell, over a black outline except on the small Android screens.

#include "engine/scene/DrawNode.h"
#include "engine/scene/NodeRGBA.h"

class SymbolBorderNode : public engine::NodeRGBA {
public:
    // `colour` packs red in the low byte, then green, then blue (lineColorValue).
    static SymbolBorderNode* createWithBorlderColor(int colour);
    bool initWithBorlderColor(int colour);

    void scaleIn() {}
    // Takes the frame off the screen.
    void scaleOut();

    // The draw node of the coloured border (drawn last).
    [[nodiscard]] engine::DrawNode* getBorder() const { return border_; }

private:
    SymbolBorderNode() = default;
    engine::DrawNode* addRectangle(float width, float height, float radius, const engine::Color4F& colour);

    engine::DrawNode* border_ = nullptr;  // child
};
