/*
 * Draws small node trees into a RecordingRenderer and checks the clips, quads, triangles and
 * primitives it recorded, so no window is needed. The Drawing fixture owns the renderer, and each
 * call of its draw helper starts a new frame, which lets a test change a node and draw it again.
 * Most pictures are textures registered with only a name and a size, and the name then identifies
 * the quad in the records. Positions are measured from the bottom-left, with y growing upwards.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/WorldReset.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ClippingRectNode.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

using namespace engine;

namespace {

class Drawing : public ::testing::Test {
protected:
    // The bar cases each register a texture called "bar", so global state is reset after every
    // test.
    void TearDown() override { resetWorld(); }

    // Returns a reference to the renderer's own list, which the next draw replaces; finish reading
    // it before drawing again.
    const std::vector<DrawRecord>& draw(Node* root) {
        renderer.beginFrame();
        root->visit(renderer, AffineTransform::identity());
        return renderer.records();
    }

    // A sprite of a registered (pixel-less) texture, anchored at its bottom-left.
    Sprite* square(const char* name, float size) {
        Texture2D* t = TextureCache::getInstance()->registerTexture(name, {size, size});
        Sprite* s = Sprite::createWithTexture(t);
        s->setAnchorPoint({0, 0});
        return s;
    }

    RecordingRenderer renderer;
};

}  // namespace

TEST_F(Drawing, ChildrenBehindTheParentDrawFirstAndHiddenSubtreesNotAtAll) {
    Sprite* parent = square("parent", 10);
    Sprite* behind = square("behind", 10);
    Sprite* front = square("front", 10);
    Sprite* hidden = square("hidden", 10);
    // This child is itself visible, so its absence shows that the visit stops at the hidden
    // parent.
    hidden->addChild(square("hiddenChild", 10));
    hidden->setVisible(false);
    // Added in a different order from the expected one, so the z order must decide: -1 goes before
    // the parent, 1 after it.
    parent->addChild(front, 1);
    parent->addChild(behind, -1);
    parent->addChild(hidden, 2);
    std::vector<std::string> names;
    // The comma operator makes the drawing happen before the quads are read.
    for (const auto& q : (draw(parent), renderer.quads())) names.push_back(q.textureName);
    EXPECT_EQ(names, (std::vector<std::string>{"behind", "parent", "front"}));
}

TEST_F(Drawing, ClipsNestAsIntersectionsAndAreRestoredInDrawOrder) {
    Node* root = Node::create();
    ClippingRectNode* outer = ClippingRectNode::create({0, 0, 100, 100});
    ClippingRectNode* inner = ClippingRectNode::create({0, 0, 100, 100});
    // The inner clip spans 50 to 150 on both axes and the outer ends at 100, which leaves a 50 by
    // 50 overlap.
    inner->setPosition(50, 50);
    root->addChild(outer);
    outer->addChild(inner);
    inner->addChild(square("inside", 10));
    root->addChild(square("after", 10), 1);

    const auto& records = draw(root);
    // Two clips set, the inner quad, two clips restored, then the quad drawn after the clipped
    // subtree.
    ASSERT_EQ(records.size(), 6u);
    EXPECT_EQ(records[0].kind, DrawRecord::Kind::Clip);
    EXPECT_EQ(*records[0].clip, Rect(0, 0, 100, 100));
    EXPECT_EQ(*records[1].clip, Rect(50, 50, 50, 50));
    EXPECT_EQ(records[2].quad.textureName, "inside");
    EXPECT_EQ(*records[2].clip, Rect(50, 50, 50, 50));
    EXPECT_EQ(*records[3].clip, Rect(0, 0, 100, 100));  // back to the outer clip
    EXPECT_FALSE(records[4].clip.has_value());          // scissor off
    EXPECT_EQ(records[5].quad.textureName, "after");
    EXPECT_FALSE(records[5].clip.has_value());
    EXPECT_EQ(renderer.clipDepth(), 0u);
}

TEST_F(Drawing, ContentOutsideAnEnclosingClipIsNotDrawn) {
    ClippingRectNode* outer = ClippingRectNode::create({0, 0, 100, 100});
    ClippingRectNode* inner = ClippingRectNode::create({0, 0, 50, 50});
    // Moves the inner clip to x 200 to 250, wholly beyond the outer one, so the intersection is
    // empty.
    inner->setPosition(200, 0);
    outer->addChild(inner);
    inner->addChild(square("lost", 10));
    draw(outer);
    EXPECT_TRUE(renderer.quadsNamed("lost").empty());
    EXPECT_FALSE(renderer.isShown("lost"));
}

struct BarCase {
    float percent;
    // The point that stays fixed while the bar grows: with x at 0.5, 50 percent shows 0.25 to
    // 0.75.
    Point midpoint;
    // How far each axis follows the percentage: {1, 0} changes the width and keeps the full
    // height.
    Point rate;
    Rect shown;  // normalised
};

class ProgressBar : public Drawing, public ::testing::WithParamInterface<BarCase> {};

TEST_P(ProgressBar, ShowsThePartOfThePictureThePercentageAsks) {
    const BarCase& c = GetParam();
    ProgressTimer* bar = ProgressTimer::create(square("bar", 100));
    bar->setType(ProgressTimerType::Bar);
    bar->setMidpoint(c.midpoint);
    bar->setBarChangeRate(c.rate);
    bar->setPercentage(c.percent);
    Rect r = bar->barRect();
    EXPECT_NEAR(r.getMinX(), c.shown.getMinX(), 1e-5);
    EXPECT_NEAR(r.getMaxX(), c.shown.getMaxX(), 1e-5);
    EXPECT_NEAR(r.getMinY(), c.shown.getMinY(), 1e-5);
    EXPECT_NEAR(r.getMaxY(), c.shown.getMaxY(), 1e-5);
    // Puts the node's origin at its bottom-left corner, so a drawn x is the normalised x times
    // 100: 0.75 becomes 75.
    bar->setAnchorPoint({0, 0});
    draw(bar);
    auto quads = renderer.quadsNamed("bar");
    ASSERT_EQ(quads.size(), 1u);
    Rect drawnArea = quads[0].bounds();
    EXPECT_NEAR(drawnArea.size.width, c.shown.size.width * 100, 1e-3);
    EXPECT_NEAR(drawnArea.origin.x, c.shown.origin.x * 100, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Cases, ProgressBar,
                         ::testing::Values(BarCase{25, {0, 0}, {1, 0}, {0, 0, 0.25f, 1}},   // fills from the left
                                           BarCase{25, {1, 0}, {1, 0}, {0.75f, 0, 0.25f, 1}},  // from the right
                                           BarCase{50, {0.5f, 0.5f}, {1, 0}, {0.25f, 0, 0.5f, 1}},
                                           BarCase{40, {0, 0}, {0, 1}, {0, 0, 1, 0.4f}},   // from the bottom
                                           BarCase{100, {0, 0}, {1, 0}, {0, 0, 1, 1}}));

TEST_F(Drawing, RadialProgressSweepsClockwiseFromTwelve) {
    struct Case {
        float percent;
        // The sweep adds a triangle for each corner of the square it passes, at 12.5, 37.5, 62.5
        // and 87.5 percent. So 10 percent needs one, 25 percent two and a full turn five.
        std::size_t triangles;
    } cases[] = {{10, 1}, {25, 2}, {50, 3}, {75, 4}, {100, 5}};
    ProgressTimer* timer = ProgressTimer::create(square("dial", 100));
    timer->setAnchorPoint({0, 0});
    for (const Case& c : cases) {
        timer->setPercentage(c.percent);
        const auto& records = draw(timer);
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].triangles.vertices.size(), c.triangles * 3) << c.percent << "%";
    }
    // A quarter ends at three o'clock: the last vertex is the right edge's middle.
    timer->setPercentage(25);
    const auto& tri = draw(timer)[0].triangles.vertices;
    EXPECT_NEAR(tri.back().position.x, 100, 1e-3);
    EXPECT_NEAR(tri.back().position.y, 50, 1e-3);
    timer->setPercentage(0);
    // Zero percent leaves no record at all, not a record with an empty triangle list.
    EXPECT_TRUE(draw(timer).empty());
}

TEST_F(Drawing, NineSliceKeepsCornersAndStretchesTheMiddle) {
    Texture2D* t = TextureCache::getInstance()->registerTexture("panel", {30, 30});
    Scale9Sprite* panel = Scale9Sprite::createWithSpriteFrame(SpriteFrame::createWithTexture(t, {0, 0, 30, 30}),
                                                              {10, 10, 10, 10});
    panel->setAnchorPoint({0, 0});
    panel->setPreferredSize({100, 50});
    auto quads = (draw(panel), renderer.quads());
    ASSERT_EQ(quads.size(), 9u);
    // Rows from the picture's top: the first quad is the top-left corner.
    EXPECT_EQ(quads[0].bounds(), Rect(0, 40, 10, 10));
    // The middle takes what the 10-unit borders leave: 100 - 20 = 80 wide and 50 - 20 = 30 high.
    EXPECT_EQ(quads[4].bounds(), Rect(10, 10, 80, 30));
    EXPECT_EQ(quads[8].bounds(), Rect(90, 0, 10, 10));
    EXPECT_NEAR(quads[4].uv[2].x, 10 / 30.0f, 1e-5);  // centre slice starts a third in
    // Smaller than its borders: the corners shrink and the middle disappears.
    panel->setPreferredSize({10, 10});
    quads = (draw(panel), renderer.quads());
    // Two borders of 10 do not fit in 10, so each shrinks to 5. The middle row and column have no
    // size left, and their five quads are dropped.
    ASSERT_EQ(quads.size(), 4u);
    EXPECT_EQ(quads[0].bounds(), Rect(0, 5, 5, 5));
}

TEST_F(Drawing, DrawNodeShapesFollowTheNodeTransform) {
    DrawNode* d = DrawNode::create();
    d->setPosition(10, 10);
    d->setScale(2);
    d->drawSegment({0, 0}, {5, 0}, 1, {1, 0, 0, 1});
    d->drawDot({1, 1}, 3, {0, 1, 0, 1});
    d->drawPolygon(std::vector<Point>{{0, 0}, {1, 0}, {1, 1}}, {0, 0, 1, 1}, 0.5f, {1, 1, 1, 1});
    d->drawPolygon(std::vector<Point>{{0, 0}, {1, 0}}, {0, 0, 1, 1}, 0, {});  // too few corners
    // The scale of 2 applies to lengths as well as points. The segment's end lands at x = 10 + 5 *
    // 2 = 20, its radius becomes 2 and the 0.5 border becomes 1.
    const auto& records = draw(d);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].primitive.kind, PrimitiveCommand::Kind::Segment);
    EXPECT_EQ(records[0].primitive.points[1], Point(20, 10));
    EXPECT_FLOAT_EQ(records[0].primitive.radius, 2);
    EXPECT_EQ(records[1].primitive.points[0], Point(12, 12));
    EXPECT_FLOAT_EQ(records[2].primitive.borderWidth, 1);
    d->clear();
    EXPECT_TRUE(draw(d).empty());
}

TEST_F(Drawing, ColourLayerDrawsItsColourAndCascadedOpacity) {
    NodeRGBA* holder = NodeRGBA::create();
    // Without this the holder's opacity would not reach the layer.
    holder->setCascadeOpacityEnabled(true);
    holder->setOpacity(128);
    LayerColor* shadow = LayerColor::create({0, 0, 0, 153}, 200, 100);
    holder->addChild(shadow);
    const auto& records = draw(holder);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].quad.textureId, 0u);
    EXPECT_EQ(records[0].quad.color, Color3B(0, 0, 0));
    // Integer division cuts 76.8 down to 76.
    EXPECT_EQ(records[0].quad.opacity, 153 * 128 / 255);
    EXPECT_EQ(records[0].quad.bounds(), Rect(0, 0, 200, 100));
}

TEST_F(Drawing, SystemFontLabelsMeasureHeadlessAndDrawNothingWithoutATextRenderer) {
    LabelTTF* label = LabelTTF::create("Spin", "", 20);
    // At size 20 a code point counts as 12 wide and a line as 24 high, so four letters give 48 by
    // 24.
    EXPECT_EQ(label->getContentSize(), Size(48, 24));
    label->setString("金币\nx");  // two code points on the longest line
    // The two Chinese characters are six bytes in UTF-8; counting bytes would give a width of 72
    // instead of 24.
    EXPECT_EQ(label->getContentSize(), Size(24, 48));
    EXPECT_TRUE(draw(label).empty());
}
