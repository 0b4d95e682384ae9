/*
 * Shows one of a row or column of equal pages by moving a container inside a fixed view, and
 * settles it on a whole page after a touch. Page k rests at firstOffset() minus k page lengths, so
 * the container coordinate falls as the page number rises; positionForPage and pageForPosition
 * convert between the two. A touch moves the container directly, then ccTouchEnded picks a page
 * and passes it to moveToPage, which runs the animation and tells the delegate. Setters that
 * change the geometry go through layoutContainer, which puts the container back on page_ unless a
 * drag is under way.
 */
#include "ui/scroll/VnScrollPageLayer.h"

#include <algorithm>
#include <cmath>

#include "engine/action/ActionEase.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/run/Director.h"

namespace vantorel {

namespace {
constexpr float kCheckInterval = 1.0f / 30;  // seconds between scroll reports while a page moves
constexpr const char* kCheckKey = "VnScrollPageLayer.check";
}  // namespace

VnScrollPageLayer* VnScrollPageLayer::create() {
    auto* layer = new VnScrollPageLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    // The layer is handed over autoreleased, so the caller has to add it to a tree or retain it to
    // keep it.
    return engine::autoreleased(layer);
}

VnScrollPageLayer* VnScrollPageLayer::create(const engine::Size& viewSize) { return create(viewSize, viewSize, 1); }

VnScrollPageLayer* VnScrollPageLayer::create(const engine::Size& viewSize, const engine::Size& pageSize) {
    return create(viewSize, pageSize, 1);
}

VnScrollPageLayer* VnScrollPageLayer::create(const engine::Size& viewSize, const engine::Size& pageSize, int pages) {
    auto* layer = new VnScrollPageLayer();
    if (!layer->init(viewSize, pageSize, pages)) {
        delete layer;
        return nullptr;
    }
    return engine::autoreleased(layer);
}

bool VnScrollPageLayer::init() {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    return init(win, win, 1);
}

bool VnScrollPageLayer::init(const engine::Size& viewSize) { return init(viewSize, viewSize, 1); }

bool VnScrollPageLayer::init(const engine::Size& viewSize, const engine::Size& pageSize) {
    return init(viewSize, pageSize, 1);
}

bool VnScrollPageLayer::init(const engine::Size& viewSize, const engine::Size& pageSize, int pages) {
    pageSize_ = pageSize;
    // No pages at all is a valid state: clampPage then answers 0 by itself, because std::clamp
    // with an upper bound of -1 would be undefined.
    pages_ = std::max(0, pages);
    page_ = 0;
    if (!initContainer(viewSize, {})) return false;
    layoutContainer();
    container_->setPosition(positionForPage(0));
    return true;
}

// --- geometry ----------------------------------------------------------------------------------

int VnScrollPageLayer::clampPage(int page) const { return pages_ <= 0 ? 0 : std::clamp(page, 0, pages_ - 1); }

float VnScrollPageLayer::along(const engine::Point& p) const { return style_ == VnScrollPageLayerStyleVertical ? p.y : p.x; }

float VnScrollPageLayer::viewAlong() const {
    return style_ == VnScrollPageLayerStyleVertical ? viewSize_.height : viewSize_.width;
}

float VnScrollPageLayer::pageAlong() const {
    return style_ == VnScrollPageLayerStyleVertical ? pageSize_.height : pageSize_.width;
}

// Centres a page in the view. With a view of 320 and pages of 200 this is 60, which leaves 60
// points on both sides; it is negative when a page is longer than the view.
float VnScrollPageLayer::firstOffset() const { return viewAlong() / 2 - pageAlong() / 2; }

// The lower end of the resting range, as later pages pull the container to smaller coordinates.
// With a first offset of 60 and 3 pages of 200 it is 60 - 400 = -340. Without pages it equals
// firstOffset(), so the range is a single point.
float VnScrollPageLayer::minOffset() const {
    const bool paging = style_ == VnScrollPageLayerStyleHorizontal || style_ == VnScrollPageLayerStyleVertical;
    if (pages_ <= 0 || !paging) return firstOffset();
    return firstOffset() - float(pages_ - 1) * pageAlong();
}

engine::Point VnScrollPageLayer::positionForPage(int page) const {
    const int k = clampPage(page);
    const float coordinate = firstOffset() - float(k) * pageAlong();
    switch (style_) {
        case VnScrollPageLayerStyleHorizontal: return {coordinate, 0};
        case VnScrollPageLayerStyleVertical: return {0, coordinate};
        default: return {0, 0};
    }
}

// Works from the coordinate at which page 0 gives way to page 1, then counts whole page lengths
// below it. View 300, pages of 100: the first offset is 100 and the border g is 50, so 60 gives
// page 0, 50 gives page 1 and -50 gives page 2. A page length of 0 is turned away first because it
// is the divisor.
int VnScrollPageLayer::pageForPosition(const engine::Point& position) const {
    const float p = pageAlong();
    if (pages_ <= 0 || p <= 0) return 0;
    const float c = along(position);
    if (c <= minOffset()) return pages_ - 1;
    if (c >= firstOffset()) return 0;
    // Half of the shorter length is used, so pages longer than the view change after half a view
    // of travel, not half a page.
    const float g = firstOffset() - std::min(p, viewAlong()) / 2;
    if (c > g) return 0;
    return int(std::floor((g - c) / p)) + 1;
}

// Every change of style, page count, page size or view size ends here, so that the content size
// and the resting position match the new geometry. It does nothing before the container exists.
void VnScrollPageLayer::layoutContainer() {
    if (!container_) return;
    const float n = float(pages_);
    if (style_ == VnScrollPageLayerStyleVertical) container_->setContentSize({pageSize_.width, n * pageSize_.height});
    else container_->setContentSize({n * pageSize_.width, pageSize_.height});
    // A finger is holding the row; its position is left alone, and the end of the touch settles it
    // on a page of the new layout.
    if (dragging_) return;
    container_->setPosition(positionForPage(page_));
    didScroll();
}

void VnScrollPageLayer::setStyle(VnScrollPageLayerStyle style) {
    style_ = style;
    layoutContainer();
}

void VnScrollPageLayer::setNumberOfPage(int pages) {
    pages_ = std::max(0, pages);
    // The current page has to be in range before the layout uses it: going from 5 pages to 3 while
    // on page 4 leaves page 2.
    page_ = clampPage(page_);
    layoutContainer();
}

void VnScrollPageLayer::setPageSize(const engine::Size& size) {
    pageSize_ = size;
    layoutContainer();
}

void VnScrollPageLayer::setBoundSize(const engine::Size& size) {
    // The view size goes in first, because the resting positions that layoutContainer sets are
    // worked out from it.
    setViewSize(size);
    layoutContainer();
}

void VnScrollPageLayer::setContentSize(const engine::Size& size) {
    if (!container_) {  // the layer's own set-up
        engine::Layer::setContentSize(size);
        return;
    }
    setBoundSize(size);
}

void VnScrollPageLayer::setBouncesRate(float rate) { bounceRate_ = std::clamp(rate, 0.0f, 1.0f); }

// --- touches -----------------------------------------------------------------------------------

bool VnScrollPageLayer::ccTouchBegan(engine::Touch* touch, engine::Event*) {
    if (!scrollEnabled_) return false;
    const engine::Point p = convertTouchToNodeSpace(touch);
    if (!acceptsTouchAt(p)) return false;
    touchStart_ = lastTouch_ = p;
    lastDelta_ = {};
    // Both times start at the touch, so the speed of a drag with a single move is measured from
    // here.
    previousMoveTime_ = lastMoveTime_ = touchTime();
    dragging_ = false;
    return true;
}

void VnScrollPageLayer::ccTouchMoved(engine::Touch* touch, engine::Event*) {
    if (!scrollEnabled_ || pages_ < 1) return;
    // The delegate hears of a drag at the first move, not at the touch, so a plain tap does not
    // begin one.
    if (!dragging_) {
        dragging_ = true;
        if (delegate_) delegate_->scrollPageLayerWillBeginDragging(this);
    }
    const engine::Point p = convertTouchToNodeSpace(touch);
    engine::Point delta = p - lastTouch_;
    lastTouch_ = p;
    if (style_ == VnScrollPageLayerStyleVertical) delta.x = 0;
    else delta.y = 0;

    // A reference into delta: the damping below changes the step that is applied and remembered.
    float& d = style_ == VnScrollPageLayerStyleVertical ? delta.y : delta.x;
    const float c = along(container_->getPosition());
    // Past the first or the last page the row follows the finger less, and not at all beyond
    // the bounce rate's part of a page.
    float past = 0;
    bool pulling = false;
    if (d > 0 && c + d > firstOffset()) {
        pulling = true;
        past = c - firstOffset();
    } else if (d < 0 && c < minOffset()) {
        pulling = true;
        past = minOffset() - c;
    }
    if (pulling) {
        const float q = std::min(viewAlong(), pageAlong());
        // Example with q = 300 and a bounce rate of 0.8: 60 points past the end the step is scaled
        // by 240 / 300 = 0.8, at 150 by 0.5, and beyond 240 it becomes 0. The rate is both the
        // largest factor and the limit of the pull. The test for q == 0 comes first to avoid
        // dividing by it.
        d *= (q == 0 || past > bounceRate_ * q) ? 0.0f : std::min(std::max(0.0f, q - past) / q, bounceRate_);
    }
    lastDelta_ = delta;
    container_->setPosition(container_->getPosition() + delta);
    // The time of the move before is kept, since lastDelta_ covers the stretch between the two
    // moves.
    previousMoveTime_ = lastMoveTime_;
    lastMoveTime_ = touchTime();
    didScroll();
}

void VnScrollPageLayer::ccTouchEnded(engine::Touch*, engine::Event*) {
    // Cleared before the delegate is called, so a size or page count it changes there also moves
    // the container.
    dragging_ = false;
    // Runs from the move before the last one up to the release, so a finger that rests before
    // lifting lowers the speed. 12 points over 0.03 s make 400 points per second, enough for a
    // flick; after 0.1 s they make 120.
    const double dt = previousMoveTime_ >= 0 ? touchTime() - previousMoveTime_ : 1.0;
    const float velocity = dt != 0 ? float(along(lastDelta_) / dt) : 0.0f;
    if (delegate_) delegate_->scrollPageLayerDidEndDragging(this);
    const int k = pageForPosition(container_->getPosition());
    container_->stopAllActions();
    stopCheck();
    const float here = along(container_->getPosition());
    const float rest = along(positionForPage(k));
    int target = k;
    // A flick adds a page only when it points away from the nearest page's resting place. With
    // view and pages of 320, a flick to the left released at -40 goes from page 0 to 1. Released
    // at -200 the nearest page is already 1, resting at -320, so the flick adds nothing.
    // moveToPage clamps the result at both ends.
    if (here < rest && velocity < 0 && std::abs(velocity) >= kFlickSpeed) target = k + 1;
    else if (here > rest && velocity > 0 && std::abs(velocity) >= kFlickSpeed) target = k - 1;
    moveToPage(target);
}

void VnScrollPageLayer::ccTouchCancelled(engine::Touch* touch, engine::Event* event) { ccTouchEnded(touch, event); }

// --- moving ------------------------------------------------------------------------------------

void VnScrollPageLayer::moveToPage(int page) {
    const int k = clampPage(page);
    if (delegate_) delegate_->scrollPageLayerWillScrollToPage(this, k);
    page_ = k;
    // Drops an unfinished move together with its closing callback, so the delegate gets no arrival
    // report for a page that was left behind.
    container_->stopAllActions();
    engine::Action* move = engine::Sequence::create(
        engine::EaseExponentialOut::create(engine::MoveTo::create(kPageMoveSeconds, positionForPage(k))),
        engine::CallFunc::create(this, callfunc_selector(VnScrollPageLayer::pageMoveDone)));
    // The tag sits on the whole sequence; the scroll check looks for it to tell whether the move
    // still runs.
    move->setTag(kPageMoveActionTag);
    container_->runAction(move);
    // One check is enough: if one is running, it finds the new move under the same tag and carries
    // on.
    if (delegate_ && !checking_) {
        checking_ = true;
        schedule(
            [this](float) {
                if (container_->getActionByTag(kPageMoveActionTag)) didScroll();
                else stopCheck();
            },
            kCheckKey, kCheckInterval);
    }
}

void VnScrollPageLayer::pageMoveDone() {
    if (delegate_) delegate_->scrollPageLayerDidScrollToPage(this, page_);
}

void VnScrollPageLayer::stopCheck() {
    checking_ = false;
    unschedule(kCheckKey);
}

void VnScrollPageLayer::scrollToPage(int page, bool animated) {
    page_ = clampPage(page);
    if (animated) {
        moveToPage(page_);
        return;
    }
    // A jump reports a scroll but no arrival. A check left from a stopped move ends itself at its
    // next turn, when it finds no tagged action.
    container_->stopAllActions();
    container_->setPosition(positionForPage(page_));
    didScroll();
}

void VnScrollPageLayer::didScroll() {
    if (delegate_) delegate_->scrollPageLayerDidScroll(this);
}

}  // namespace vantorel
