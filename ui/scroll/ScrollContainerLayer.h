#pragma once
// What the scroll and page layers share: a view (the visible window, clipped on request) onto a
// container node that holds everything added to the layer, nodes that stand still over it
// (added "to the bound"), and targeted touches at priority -100, one at a time, swallowed
// unless told otherwise.

#include "engine/render/Renderer.h"
#include "engine/scene/Layer.h"
#include "ui/scroll/ViewClip.h"

namespace vantorel {

class ScrollContainerLayer : public engine::Layer {
public:
    static constexpr int kScrollTouchPriority = -100;

    ~ScrollContainerLayer() override;

    virtual void addChildToBound(engine::Node* node);
    virtual void addChildToBound(engine::Node* node, int zOrder);
    virtual void addChildToBound(engine::Node* node, int zOrder, int tag);
    // Start and end the view's clip around the drawing; beforeDraw gives false when nothing of
    // the view can show.
    virtual bool beforeDraw(engine::Renderer& renderer);
    virtual void afterDraw(engine::Renderer& renderer);

    // Children go into the container.
    void addChild(engine::Node* child) override;
    void addChild(engine::Node* child, int zOrder) override;
    void addChild(engine::Node* child, int zOrder, int tag) override;
    void visit(engine::Renderer& renderer, const engine::AffineTransform& parentToWorld) override;
    void registerWithTouchDispatcher() override;

    void setClipToBounds(bool clip) { clipToBounds_ = clip; }
    [[nodiscard]] bool isClipToBounds() const { return clipToBounds_; }
    // Re-registers with the dispatcher while touches are on.
    void setSwallowTouch(bool swallow);
    [[nodiscard]] bool isSwallowTouch() const { return swallowTouch_; }
    [[nodiscard]] engine::Node* getContainer() const { return container_; }
    [[nodiscard]] engine::Rect getViewRect() const { return ViewClip::viewRect(this, viewSize_); }

protected:
    ScrollContainerLayer() = default;
    // Layer set-up: the view (sizes of 0 or less become 1), the layer's own size, a container of
    // `containerSize` at (0, 0), touches on, anchor (0, 0) used for positioning.
    bool initContainer(const engine::Size& viewSize, const engine::Size& containerSize);
    // Sets the view (0 or less becomes 1) and the layer's own size to it.
    void setViewSize(const engine::Size& size);
    // Whether a touch lies where the layer takes it (inside the view when clipping).
    [[nodiscard]] bool acceptsTouchAt(const engine::Point& local) const;

    engine::Node* container_ = nullptr;  // retained; a child of the layer
    engine::Size viewSize_;

private:
    bool clipToBounds_ = false;
    ViewClip clip_;
    bool swallowTouch_ = true;
};

// Sizes of 0 or less become 1.
engine::Size atLeastOnePoint(const engine::Size& size);

}  // namespace vantorel
