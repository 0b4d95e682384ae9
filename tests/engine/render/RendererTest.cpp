/*
 * Drives the recording renderer directly, with no director or scene: one test nests clips and
 * reads back the active area and the count of changes, the other draws one quad under two clips
 * and asks which records count as visible.
 */
#include <gtest/gtest.h>

#include "engine/render/RecordingRenderer.h"

using namespace engine;

TEST(Renderer, ClipsIntersectAsTheyNestAndAnswerQueriesInDesignPoints) {
    RecordingRenderer r;
    EXPECT_FALSE(r.activeClip().has_value());
    // A rectangle of negative width (a mirrored node) names the same area.
    EXPECT_TRUE(r.pushClip({100, 0, -40, 20}));
    EXPECT_EQ(*r.activeClip(), Rect(60, 0, 40, 20));
    EXPECT_TRUE(r.pushClip({80, 10, 100, 100}));
    EXPECT_EQ(*r.activeClip(), Rect(80, 10, 20, 10));
    // An empty intersection is still a level of its own: it needs the next pop, which brings back
    // the 20 x 10 clip.
    EXPECT_FALSE(r.pushClip({0, 50, 10, 10}));  // no overlap
    r.popClip();
    EXPECT_EQ(*r.activeClip(), Rect(80, 10, 20, 10));
    r.popClip();
    r.popClip();
    r.popClip();  // one too many is harmless
    EXPECT_FALSE(r.activeClip().has_value());
    EXPECT_EQ(r.clipChanges().size(), 6u);
}

TEST(Renderer, RecordsTellWhetherTheirDrawingLiesInsideTheClip) {
    RecordingRenderer r;
    QuadCommand q;
    q.frameName = "symbol.png";
    q.corners[0] = {0, 0};
    q.corners[1] = {10, 0};
    q.corners[2] = {0, 10};
    q.corners[3] = {10, 10};
    // The quad covers 0 to 10 both ways, so only its corner from (5, 5) on overlaps this clip, and
    // that is enough to count as inside. The second clip starts at 50 and misses it.
    r.pushClip({5, 5, 100, 100});
    r.drawQuad(q);
    r.popClip();
    r.pushClip({50, 50, 10, 10});
    r.drawQuad(q);
    r.popClip();
    auto quads = r.quadsNamed("symbol.png");
    ASSERT_EQ(quads.size(), 2u);
    std::vector<bool> inside;
    for (const auto& rec : r.records())
        if (rec.kind == DrawRecord::Kind::Quad) inside.push_back(rec.insideClip());
    EXPECT_EQ(inside, (std::vector<bool>{true, false}));
    EXPECT_TRUE(r.isShown("symbol.png"));
    q.opacity = 0;
    // Without a new frame the visible quad recorded earlier would still answer for this name.
    r.beginFrame();
    r.drawQuad(q);
    EXPECT_FALSE(r.isShown("symbol.png"));  // fully transparent
}
