#pragma once
// Clips its children to a rectangle of its own space with the renderer's scissor (nested clips
// intersect; nothing is drawn when the intersection is empty).

#include "engine/scene/Node.h"

namespace engine {

class ClippingRectNode : public Node {
public:
    static ClippingRectNode* create(const Rect& clippingRegion);

    void setClippingRegion(const Rect& region) { region_ = region; }
    [[nodiscard]] const Rect& getClippingRegion() const { return region_; }
    void setClippingEnabled(bool enabled) { enabled_ = enabled; }
    [[nodiscard]] bool isClippingEnabled() const { return enabled_; }

    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

private:
    ClippingRectNode() = default;
    Rect region_;
    bool enabled_ = true;
};

}  // namespace engine
