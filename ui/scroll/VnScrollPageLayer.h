#pragma once
// One page at a time of a row (or column) of equally sized pages, snapping to whole pages: the
// pay table. A flick of 350 points per second or more turns one page however little was
// dragged. Touches at priority -100, one at a time.
//
// States: idle -> dragging -> moving to a page (0.7 s) -> idle.

#include "ui/scroll/ScrollContainerLayer.h"

namespace vantorel {

class VnScrollPageLayer;

enum VnScrollPageLayerStyle : int {
    VnScrollPageLayerStyleHorizontal = 1,
    VnScrollPageLayerStyleVertical = 2,
};

class VnScrollPageLayerDelegate {
public:
    virtual ~VnScrollPageLayerDelegate() = default;
    virtual void scrollPageLayerWillBeginDragging(VnScrollPageLayer* layer) {}
    virtual void scrollPageLayerDidEndDragging(VnScrollPageLayer* layer) {}
    virtual void scrollPageLayerWillScrollToPage(VnScrollPageLayer* layer, int page) {}
    virtual void scrollPageLayerDidScrollToPage(VnScrollPageLayer* layer, int page) {}
    virtual void scrollPageLayerDidScroll(VnScrollPageLayer* layer) {}
};

class VnScrollPageLayer : public ScrollContainerLayer {
public:
    static constexpr int kPageMoveActionTag = 10;
    static constexpr float kPageMoveSeconds = 0.7f;
    static constexpr float kFlickSpeed = 350;  // points per second that turn a page

    // View = window, page = view, one page.
    static VnScrollPageLayer* create();
    static VnScrollPageLayer* create(const engine::Size& viewSize);
    static VnScrollPageLayer* create(const engine::Size& viewSize, const engine::Size& pageSize);
    static VnScrollPageLayer* create(const engine::Size& viewSize, const engine::Size& pageSize, int pages);

    bool init() override;
    virtual bool init(const engine::Size& viewSize);
    virtual bool init(const engine::Size& viewSize, const engine::Size& pageSize);
    virtual bool init(const engine::Size& viewSize, const engine::Size& pageSize, int pages);

    // The view's size.
    void setContentSize(const engine::Size& size) override;
    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void ccTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void ccTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void ccTouchCancelled(engine::Touch* touch, engine::Event* event) override;

    void setStyle(VnScrollPageLayerStyle style);
    [[nodiscard]] VnScrollPageLayerStyle getStyle() const { return style_; }
    // Below 0 becomes 0; the current page moves into range.
    void setNumberOfPage(int pages);
    [[nodiscard]] int getNumberOfPage() const { return pages_; }
    void setPageSize(const engine::Size& size);
    [[nodiscard]] const engine::Size& getPageSize() const { return pageSize_; }
    // Sizes of 0 or less become 1.
    void setBoundSize(const engine::Size& size);
    [[nodiscard]] const engine::Size& getBoundSize() const { return viewSize_; }
    // How far (as a part of a page) the row follows the finger past its ends, 0 to 1.
    void setBouncesRate(float rate);
    [[nodiscard]] float getBouncesRate() const { return bounceRate_; }
    void setDelegate(VnScrollPageLayerDelegate* delegate) { delegate_ = delegate; }
    [[nodiscard]] VnScrollPageLayerDelegate* getDelegate() const { return delegate_; }
    void setScrollEnabled(bool enabled) { scrollEnabled_ = enabled; }
    [[nodiscard]] bool isScrollEnabled() const { return scrollEnabled_; }

    [[nodiscard]] int getPage() const { return page_; }
    // Jumps to a page (clamped).
    void setPage(int page) { scrollToPage(page, false); }
    void scrollToPage(int page, bool animated);
    // The container position that shows page `page` (clamped) in the middle of the view.
    [[nodiscard]] engine::Point positionForPage(int page) const;
    // The page a container position shows.
    [[nodiscard]] int pageForPosition(const engine::Point& position) const;
    [[nodiscard]] bool isDragging() const { return dragging_; }

protected:
    VnScrollPageLayer() = default;
    void moveToPage(int page);

private:
    [[nodiscard]] int clampPage(int page) const;
    [[nodiscard]] float along(const engine::Point& p) const;
    [[nodiscard]] float viewAlong() const;
    [[nodiscard]] float pageAlong() const;
    // The container coordinate of the first and of the last page.
    [[nodiscard]] float firstOffset() const;
    [[nodiscard]] float minOffset() const;
    void layoutContainer();
    void didScroll();
    void pageMoveDone();
    void stopCheck();

    VnScrollPageLayerDelegate* delegate_ = nullptr;  // not retained
    VnScrollPageLayerStyle style_ = VnScrollPageLayerStyleHorizontal;
    int pages_ = 0;
    int page_ = 0;
    engine::Size pageSize_;
    double previousMoveTime_ = -1, lastMoveTime_ = -1;  // seconds of game time
    engine::Point touchStart_, lastTouch_, lastDelta_;
    bool dragging_ = false;
    bool scrollEnabled_ = true;
    float bounceRate_ = 0.5f;
    bool checking_ = false;  // the scroll check runs while the page move does
};

}  // namespace vantorel
