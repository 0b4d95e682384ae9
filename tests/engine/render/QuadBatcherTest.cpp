// The quad batcher: which commands share a draw call, the colours vertices get, and the shapes
// primitives become.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/QuadBatcher.h"

using namespace engine;

namespace {

// A 10 x 10 quad at a fixed place, its corners given row by row rather than around the edge. Only
// the arguments vary, so a split between two such quads comes from texture, blend or shader.
QuadCommand quad(unsigned texture, BlendFunc blend = BlendFunc::premultiplied(),
                 ShaderKind shader = ShaderKind::TextureColor) {
    QuadCommand q;
    q.textureId = texture;
    q.blend = blend;
    q.shader = shader;
    q.corners[0] = {0, 0};
    q.corners[1] = {10, 0};
    q.corners[2] = {0, 10};
    q.corners[3] = {10, 10};
    return q;
}

// Only neighbours are merged, since joining quads across a different one would change the drawing
// order: textures 1, 2, 1 give three batches, not two.
TEST(QuadBatcher, BatchesRunsOfEqualTextureBlendShaderAndClip) {
    struct Step {
        QuadCommand quad;
        // No value means unclipped.
        std::optional<Rect> clip = std::nullopt;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        std::size_t batches;
    };
    const Rect clip{0, 0, 5, 5};
    const Case cases[] = {
        {"one atlas", {{quad(1)}, {quad(1)}, {quad(1)}}, 1},
        {"interleaved atlases", {{quad(1)}, {quad(2)}, {quad(1)}}, 3},
        {"another blend", {{quad(1)}, {quad(1, BlendFunc::additive())}}, 2},
        {"the grey-out shader", {{quad(1)}, {quad(1, BlendFunc::premultiplied(), ShaderKind::Grayscale)}}, 2},
        {"a clip starts", {{quad(1)}, {quad(1), clip}, {quad(1), clip}}, 2},
        {"colour quads ignore textures",
         {{quad(0, BlendFunc::straightAlpha(), ShaderKind::Color)}, {quad(7, BlendFunc::straightAlpha(), ShaderKind::Color)}},
         1},
    };
    for (const Case& c : cases) {
        QuadBatcher b;
        for (const Step& s : c.steps) {
            // Set before every quad, even when unchanged, so the cases also show that repeating
            // the same clip does not split a batch.
            b.setClip(s.clip);
            b.addQuad(s.quad);
        }
        EXPECT_EQ(b.batches().size(), c.batches) << c.what;
        std::size_t indices = 0;
        for (const DrawBatch& batch : b.batches()) indices += batch.indexCount;
        // Each quad is two triangles, hence 6 indices: three quads of one atlas give 18, however
        // they are batched.
        EXPECT_EQ(indices, 6 * c.steps.size()) << c.what;
    }
}

// Opacity 128 scales each channel by 128/255: 200 becomes 100, 100 becomes 50 and 50 becomes 25.
// The alpha is 128 whether or not the colour is scaled.
TEST(QuadBatcher, PremultipliesVertexColoursWhenTheQuadSaysSo) {
    QuadCommand q = quad(1);
    q.color = {200, 100, 50};
    q.opacity = 128;
    q.opacityModifiesColor = true;
    BatchVertex v = QuadBatcher::colored({0, 0}, {0, 0}, q);
    EXPECT_EQ((std::vector<int>{v.r, v.g, v.b, v.a}), (std::vector<int>{100, 50, 25, 128}));
    q.opacityModifiesColor = false;
    v = QuadBatcher::colored({0, 0}, {0, 0}, q);
    EXPECT_EQ((std::vector<int>{v.r, v.g, v.b, v.a}), (std::vector<int>{200, 100, 50, 128}));
}

// Every quad here has opacity 0. With straight alpha the source is weighted by that 0, and with
// premultiplied blending it vanishes only if the colour was scaled by the opacity too.
TEST(QuadBatcher, SkipsOnlyQuadsThatCannotChangeThePicture) {
    struct Case {
        BlendFunc blend;
        bool modifies;
        bool kept;
    };
    const Case cases[] = {
        {BlendFunc::straightAlpha(), false, false},
        {BlendFunc::premultiplied(), true, false},
        {BlendFunc::premultiplied(), false, true},  // unpremultiplied colour adds light
        {{BlendFactor::One, BlendFactor::One}, true, true},
    };
    for (const Case& c : cases) {
        QuadCommand q = quad(1, c.blend);
        q.opacity = 0;
        q.opacityModifiesColor = c.modifies;
        QuadBatcher b;
        b.addQuad(q);
        EXPECT_EQ(!b.empty(), c.kept);
    }
}

// The opaque mark needs full opacity, a blend that replaces what lies below and a shader without
// an alpha test; opacity 254 is already enough to lose it.
TEST(QuadBatcher, MarksBatchesThatNeedNoBlending) {
    struct Case {
        const char* what;
        QuadCommand quad;
        std::uint8_t opacity;
        bool opaque;
    };
    const Case cases[] = {
        {"opaque colour", quad(0, BlendFunc::straightAlpha(), ShaderKind::Color), 255, true},
        {"translucent colour", quad(0, BlendFunc::straightAlpha(), ShaderKind::Color), 254, false},
        {"opaque sprite (the texture decides)", quad(1), 255, true},
        {"additive", quad(1, BlendFunc::additive()), 255, false},
        {"alpha-tested", quad(1, BlendFunc::premultiplied(), ShaderKind::TextureAlphaTest), 255, false},
    };
    for (const Case& c : cases) {
        QuadBatcher b;
        QuadCommand q = c.quad;
        q.opacity = c.opacity;
        b.addQuad(q);
        EXPECT_EQ(b.batches()[0].opaque, c.opaque) << c.what;
    }
    // One translucent quad makes the whole batch blend.
    QuadBatcher mixed;
    // The translucent quad is added second, so the mark has to be withdrawn from a batch that
    // already had it.
    QuadCommand translucent = quad(1);
    translucent.opacity = 100;
    mixed.addQuad(quad(1));
    mixed.addQuad(translucent);
    ASSERT_EQ(mixed.batches().size(), 1u);
    EXPECT_FALSE(mixed.batches()[0].opaque);

    // A batch of quads says so, so the backend can look at each quad's texels; triangles
    // joining it take that away.
    QuadBatcher shapes;
    shapes.addQuad(quad(1));
    shapes.addQuad(quad(1));
    EXPECT_TRUE(shapes.batches()[0].quadsOnly);
    TrianglesCommand t;
    // Texture and blend match quad(1), so the triangles join the open batch instead of starting
    // one of their own.
    t.textureId = 1;
    t.blend = BlendFunc::premultiplied();
    t.vertices.resize(3);
    shapes.addTriangles(t);
    ASSERT_EQ(shapes.batches().size(), 1u);
    EXPECT_FALSE(shapes.batches()[0].quadsOnly);
}

TEST(QuadBatcher, StartsANewBatchBeforeSixteenBitIndicesRunOut) {
    QuadBatcher b;
    // Ten quads more than one batch can hold: the first is filled exactly and the second gets the
    // remaining 40 vertices.
    const std::size_t quads = QuadBatcher::kMaxVertices / 4 + 10;
    for (std::size_t i = 0; i < quads; ++i) b.addQuad(quad(1));
    ASSERT_EQ(b.batches().size(), 2u);
    EXPECT_EQ(b.batches()[0].vertexCount, QuadBatcher::kMaxVertices);
    EXPECT_EQ(b.batches()[1].firstVertex, QuadBatcher::kMaxVertices);
    // Indices count from the batch's own first vertex. Counted from the start of the whole buffer,
    // those of the second batch would begin at kMaxVertices and fail this check.
    for (const DrawBatch& batch : b.batches())
        for (std::size_t i = batch.firstIndex; i < batch.firstIndex + batch.indexCount; ++i)
            EXPECT_LT(b.indices()[i], batch.vertexCount);
}

TEST(QuadBatcher, TurnsPrimitivesIntoColouredTriangles) {
    QuadBatcher b;
    PrimitiveCommand dot;
    dot.kind = PrimitiveCommand::Kind::Dot;
    dot.points = {{50, 50}};
    dot.radius = 10;
    dot.fill = {1, 0, 0, 1};
    b.addPrimitive(dot);
    ASSERT_EQ(b.batches().size(), 1u);
    EXPECT_EQ(b.batches()[0].shader, ShaderKind::Color);
    for (const BatchVertex& v : b.vertices()) {
        // The extra 0.001 allows for float rounding of points on the rim.
        EXPECT_LE(std::hypot(v.x - 50, v.y - 50), 10.001f);
        EXPECT_EQ(v.r, 255);
    }

    PrimitiveCommand square;
    square.kind = PrimitiveCommand::Kind::Polygon;
    square.points = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    square.fill = {0, 0, 1, 0.5f};
    square.borderWidth = 1;
    square.border = {1, 1, 1, 1};
    QuadBatcher p;
    p.addPrimitive(square);
    // The fan fills 4 triangles; each of the 4 edges adds a rounded segment.
    EXPECT_GT(p.indices().size(), 4u * 3 * 5);
    // The fill comes before the border, so vertex 0 has the fill's alpha: 0.5 x 255 = 127.5,
    // rounded to 128. A border vertex would have 255.
    EXPECT_EQ(p.vertices()[0].a, 128);

    PrimitiveCommand nothing;
    nothing.kind = PrimitiveCommand::Kind::Segment;
    // A segment with a missing end is dropped without leaving a batch behind.
    nothing.points = {{0, 0}};  // one end only
    QuadBatcher n;
    n.addPrimitive(nothing);
    EXPECT_TRUE(n.empty());
}

// Seven vertices make two whole triangles; the seventh is left out, so it cannot shift the
// grouping of triangles added after it.
TEST(QuadBatcher, TakesTrianglesInWholeThrees) {
    TrianglesCommand t;
    t.textureId = 3;
    t.vertices.resize(7);
    QuadBatcher b;
    b.addTriangles(t);
    EXPECT_EQ(b.vertices().size(), 6u);
    EXPECT_EQ(b.batches()[0].indexCount, 6u);
}

}  // namespace
