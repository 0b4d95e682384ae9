/*
 * Turns the cells of a pay line into separate line segments and draws them as one or two strokes.
 * drawLine() measures each cell in world space, because the cells hang on different strips, picks
 * the end points with getCrossPoint() and converts them to this node's space for addStroke(). Each
 * stroke is both a child and an entry of lines_, which is how clearLine() finds it again.
 */
#include "scenes/reels/PayLineDrawNode.h"

#include <cmath>

#include "scenes/common/ResValues.h"
#include "scenes/reels/LineColors.h"
#include "scenes/reels/SymbolSprite.h"

namespace {

struct LineCell {
    engine::Point centre, left, right;  // world points
    engine::Rect frame;                 // the cell inset by the frame margin, world
    bool connected = false;             // the cell takes part in the win
};

LineCell lineCell(SymbolSprite* cell, float inset) {
    engine::Node* strip = cell->getParent();
    auto world = [&](const engine::Point& p) { return strip ? strip->convertToWorldSpace(p) : p; };
    LineCell out;
    out.centre = world(cell->getSymbolSpirtePosition());
    out.left = world(cell->getLeftMiddlePosition());
    out.right = world(cell->getRightMiddlePosition());
    // The cell's position is the middle of its bottom edge, hence half the width to either side
    // and the full height upwards. Two opposite corners give the frame, which holds only while the
    // strip is not rotated. The inset is in world units: a 100 x 100 cell with an inset of 4 gives
    // a 92 x 92 frame.
    const engine::Point low = world(cell->getPosition() + engine::Point(-cell->getContentSize().width / 2, 0));
    const engine::Point high = world(cell->getPosition() + engine::Point(cell->getContentSize().width / 2, cell->getContentSize().height));
    out.frame = engine::Rect(low.x + inset, low.y + inset, high.x - low.x - 2 * inset, high.y - low.y - 2 * inset);
    out.connected = cell->getPayLineConnected();
    return out;
}

}  // namespace

PayLineDrawNode* PayLineDrawNode::create() {
    auto* node = new PayLineDrawNode();
    node->init();
    return engine::autoreleased(node);
}

bool PayLineDrawNode::init() {
    if (!Node::init()) return false;
    lines_ = engine::Array::create();
    return true;
}

engine::Point PayLineDrawNode::getCrossPoint(const engine::Point& from, const engine::Point& to, const engine::Rect& frame,
                                            bool entering) {
    const engine::Point& at = entering ? to : from;
    const engine::Point& other = entering ? from : to;
    // Nearly level segments are handled apart, which also keeps the division below away from zero.
    if (std::fabs(to.y - from.y) < 0.5f) {
        const float x = other.x > at.x ? frame.getMaxX() : frame.getMinX();
        return {x, at.y};
    }
    const float y = other.y > at.y ? frame.getMaxY() : frame.getMinY();
    // From (0, 0) to (100, 100), entering a frame with its lower edge at y = 70: t is 0.7 and the
    // point is (70, 70).
    const float t = (y - from.y) / (to.y - from.y);
    return {from.x + (to.x - from.x) * t, y};
}

void PayLineDrawNode::drawLine(engine::Array* cells, int lineIndex, bool connected, bool clear) {
    // Clearing comes before the check for an empty walk, so a call without cells can still take
    // the old lines away.
    if (clear) clearLine();
    const float inset = scenes::resNumber(4);
    std::vector<LineCell> walk;
    for (SymbolSprite* cell : engine::typedItems<SymbolSprite>(cells)) walk.push_back(lineCell(cell, inset));
    if (walk.empty()) return;

    std::vector<engine::Point> points;  // a polyline: consecutive pairs are joined
    auto segment = [&](const engine::Point& a, const engine::Point& b) {
        points.push_back(a);
        points.push_back(b);
    };
    const LineCell& first = walk.front();
    if (connected && first.connected)
        segment(first.left, getCrossPoint(first.left, first.centre, first.frame, true));
    else
        segment(first.left, first.centre);
    // Two winning neighbours are joined from frame edge to frame edge; a winning cell followed by
    // one outside the win is joined from its frame edge to the next centre.
    for (std::size_t i = 1; i < walk.size(); ++i) {
        const LineCell& prev = walk[i - 1];
        const LineCell& cur = walk[i];
        if (connected && cur.connected)
            segment(getCrossPoint(prev.centre, cur.centre, prev.frame, false), getCrossPoint(prev.centre, cur.centre, cur.frame, true));
        else if (connected && prev.connected)
            segment(getCrossPoint(prev.centre, cur.centre, prev.frame, false), cur.centre);
        else
            segment(prev.centre, cur.centre);
    }
    const LineCell& last = walk.back();
    if (connected && last.connected)
        segment(getCrossPoint(last.centre, last.right, last.frame, false), last.right);
    else
        segment(last.centre, last.right);

    for (engine::Point& p : points) p = convertToNodeSpace(p);
    // The outline goes in first so that the colour lies over it; radius 6 under radius 4 leaves a
    // black rim of 2 on each side, before scaling.
    if (reels::drawsOutlines()) addStroke(points, scenes::resNumber(6), {0, 0, 0, 1});
    const engine::Color3B c = reels::lineColor(lineIndex);
    addStroke(points, scenes::resNumber(4), {float(c.r) / 255.0f, float(c.g) / 255.0f, float(c.b) / 255.0f, 1});
}

void PayLineDrawNode::addStroke(const std::vector<engine::Point>& points, float radius, const engine::Color4F& colour) {
    engine::DrawNode* node = engine::DrawNode::create();
    // Points are used in twos. A step of 1 would also join the end of one segment to the start of
    // the next and draw across the inside of a winning cell's frame.
    for (std::size_t i = 0; i + 1 < points.size(); i += 2) node->drawSegment(points[i], points[i + 1], radius, colour);
    node->setAnchorPoint({0, 0});
    node->setPosition(0, 0);
    addChild(node);
    lines_->addObject(node);
}

void PayLineDrawNode::clearLine() {
    for (engine::Node* node : engine::typedItems<engine::Node>(lines_)) node->removeFromParentAndCleanup(true);
    lines_->removeAllObjects();
}
