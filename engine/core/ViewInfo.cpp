/*
 * Fits the design area into the frame, centred, whenever either size changes, and maps frame
 * pixels back through that fit.
 */
#include "engine/core/ViewInfo.h"

#include <algorithm>

namespace engine {

ViewInfo* ViewInfo::getInstance() {
    static ViewInfo instance;
    return &instance;
}

void ViewInfo::setFrameSize(Size frame) {
    frame_ = frame;
    refit();
}

void ViewInfo::setDesignResolutionSize(Size design) {
    design_ = design;
    refit();
}

void ViewInfo::refit() {
    if (design_.width <= 0 || design_.height <= 0 || frame_.width <= 0 || frame_.height <= 0) {
        scale_ = 1.0f;
        viewport_ = Rect(0, 0, frame_.width, frame_.height);
        return;
    }
    // The smaller ratio keeps both sides inside: a 1536x2048 frame with a 768x1280 design gives
    // min(2, 1.6) = 1.6, a 1228.8 wide viewport and 153.6 pixels of border left and right.
    scale_ = std::min(frame_.width / design_.width, frame_.height / design_.height);
    float w = design_.width * scale_;
    float h = design_.height * scale_;
    viewport_ = Rect((frame_.width - w) / 2, (frame_.height - h) / 2, w, h);
}

Point ViewInfo::frameToDesign(Point pixel) const {
    float yUp = frame_.height - pixel.y;
    return {(pixel.x - viewport_.origin.x) / scale_, (yUp - viewport_.origin.y) / scale_};
}

}  // namespace engine
