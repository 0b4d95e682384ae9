/*
 * Turns the commands of a frame into GLES2 draw calls. init builds the programs and buffers and
 * registers the renderer as texture backend; beginFrame then fixes the viewport and clears, the
 * draw methods only fill the batcher, and endFrame sends everything to GL in flush. upload and
 * destroy keep three tables keyed by texture id: the GL names, the fully opaque textures and the
 * partly opaque ones. flush reads these tables to skip textures without a GL copy and to switch
 * blending off where it cannot change the picture.
 */
#include "engine/render/GLRenderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/ViewInfo.h"

namespace engine {

namespace {

// Fixed slots shared by all programs, so flush can enable the arrays once and switch programs
// without looking up attribute locations.
enum Attribute : GLuint { kPosition = 0, kTexCoord = 1, kColor = 2 };

const char* kVertexShader = R"(#version 100
attribute vec2 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform vec2 u_scale;   // design points to clip space
uniform vec2 u_offset;
varying vec2 v_texCoord;
varying lowp vec4 v_color;
void main() {
    gl_Position = vec4(a_position * u_scale + u_offset, 0.0, 1.0);
    v_texCoord = a_texCoord;
    v_color = a_color;
}
)";

// Every fragment shader starts the same; `c` is the textured, tinted colour.
const char* kFragmentHead = R"(#version 100
precision mediump float;
uniform sampler2D u_texture;
varying vec2 v_texCoord;
varying lowp vec4 v_color;
)";

const char* kTextureColorBody = R"(
void main() {
    gl_FragColor = v_color * texture2D(u_texture, v_texCoord);
}
)";

// Leaves u_texture unused, so the linked program has no such uniform and its samplerLocation is
// -1; flush tests for that.
const char* kColorBody = R"(
void main() {
    gl_FragColor = v_color;
}
)";

// Drops pixels under half coverage, for masks drawn with hard edges.
const char* kAlphaTestBody = R"(
void main() {
    vec4 c = v_color * texture2D(u_texture, v_texCoord);
    if (c.a <= 0.5) discard;
    gl_FragColor = c;
}
)";

// Disabled buttons: the picture in its luminance, alpha kept (premultiplied stays premultiplied,
// since grey of a premultiplied colour is the premultiplied grey).
const char* kGrayscaleBody = R"(
void main() {
    vec4 c = v_color * texture2D(u_texture, v_texCoord);
    float grey = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    gl_FragColor = vec4(grey, grey, grey, c.a);
}
)";

// The return after the switch catches a value that matches no case and falls back to GL_ONE.
GLenum glFactor(BlendFactor f) {
    switch (f) {
        case BlendFactor::Zero: return GL_ZERO;
        case BlendFactor::One: return GL_ONE;
        case BlendFactor::SrcAlpha: return GL_SRC_ALPHA;
        case BlendFactor::OneMinusSrcAlpha: return GL_ONE_MINUS_SRC_ALPHA;
        case BlendFactor::DstAlpha: return GL_DST_ALPHA;
        case BlendFactor::OneMinusDstAlpha: return GL_ONE_MINUS_DST_ALPHA;
        case BlendFactor::SrcColor: return GL_SRC_COLOR;
        case BlendFactor::OneMinusSrcColor: return GL_ONE_MINUS_SRC_COLOR;
        case BlendFactor::DstColor: return GL_DST_COLOR;
        case BlendFactor::OneMinusDstColor: return GL_ONE_MINUS_DST_COLOR;
    }
    return GL_ONE;
}

// Returns 0 on failure, which GL never uses as a shader name, so callers can test the result
// directly.
GLuint compile(GLenum type, const char* source) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {0};
        glGetShaderInfoLog(shader, sizeof log - 1, nullptr, log);
        logf(LogLevel::Error, "GL shader does not compile: %s", log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// The result indexes programs_, which has four entries, so a kind must have a value from 0 to 3.
int index(ShaderKind kind) { return static_cast<int>(kind); }

}  // namespace

GLRenderer::GLRenderer() = default;

GLRenderer::~GLRenderer() {
    // Unregisters first, so that no texture reaches a dead renderer through the backend pointer.
    // Another backend installed in the meantime is left in place.
    if (Texture2D::getBackend() == this) Texture2D::setBackend(nullptr);
    if (!ready_) return;
    for (auto& [id, name] : glTextures_) glDeleteTextures(1, &name);
    for (Program& p : programs_)
        if (p.id) glDeleteProgram(p.id);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
}

bool GLRenderer::buildProgram(ShaderKind kind, const char* fragmentBody) {
    GLuint vs = compile(GL_VERTEX_SHADER, kVertexShader);
    const std::string fragment = std::string(kFragmentHead) + fragmentBody;
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragment.c_str());
    // Both shaders are compiled before either result is tested, so one run logs the errors of
    // both; whichever did compile is released here.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    // Attribute slots take effect at link time, so they must be bound before glLinkProgram.
    glBindAttribLocation(program, kPosition, "a_position");
    glBindAttribLocation(program, kTexCoord, "a_texCoord");
    glBindAttribLocation(program, kColor, "a_color");
    glLinkProgram(program);
    // GL only marks attached shaders for deletion; they live on until the program itself is
    // deleted.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {0};
        glGetProgramInfoLog(program, sizeof log - 1, nullptr, log);
        logf(LogLevel::Error, "GL program does not link: %s", log);
        glDeleteProgram(program);
        return false;
    }
    Program& p = programs_[index(kind)];
    p.id = program;
    p.scaleLocation = glGetUniformLocation(program, "u_scale");
    p.offsetLocation = glGetUniformLocation(program, "u_offset");
    p.samplerLocation = glGetUniformLocation(program, "u_texture");
    return true;
}

bool GLRenderer::init() {
    if (ready_) return true;
    // glGetString returns null when no context is current, which makes it a cheap test before any
    // object is created.
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (!version) {
        logLine(LogLevel::Error, "GL renderer: no current GL context");
        return false;
    }
    if (!buildProgram(ShaderKind::TextureColor, kTextureColorBody) || !buildProgram(ShaderKind::Color, kColorBody) ||
        !buildProgram(ShaderKind::TextureAlphaTest, kAlphaTestBody) || !buildProgram(ShaderKind::Grayscale, kGrayscaleBody))
        return false;
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    // Pixel rows are packed without padding both in upload and in readPixels. This is context
    // state, set once here and relied on afterwards.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Batches are painted in the order they were added, and a mirrored quad has reversed winding,
    // so neither depth test nor culling may drop anything.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    ready_ = true;
    // Registered only once ready_ is true, because upload returns without doing anything before
    // that.
    Texture2D::setBackend(this);
    logf(LogLevel::Info, "GL renderer: %s, %s", version, reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return true;
}

// Sizes below 1 become 1, so the scales in computeViewport stay positive. A new size reaches the
// viewport at the next beginFrame.
void GLRenderer::setDrawableSize(int width, int height) {
    drawableWidth_ = std::max(width, 1);
    drawableHeight_ = std::max(height, 1);
}

// Scales the view's rectangle from frame units to framebuffer pixels. With a 1920 wide frame, a
// 960 wide drawable and a viewport as wide as the frame, sx is 0.5 and viewportW_ is 960; a design
// width of 480 then gives 2 pixels per point. That factor comes from the width alone and serves
// both axes in applyScissor.
void GLRenderer::computeViewport() {
    const ViewInfo* view = ViewInfo::getInstance();
    const Size frame = view->getFrameSize();
    const Rect vp = view->getViewportRect();
    const float sx = frame.width > 0 ? float(drawableWidth_) / frame.width : 1;
    const float sy = frame.height > 0 ? float(drawableHeight_) / frame.height : 1;
    viewportX_ = vp.origin.x * sx;
    viewportY_ = vp.origin.y * sy;
    viewportW_ = vp.size.width * sx;
    viewportH_ = vp.size.height * sy;
    const Size design = view->getDesignResolutionSize();
    pixelsPerPoint_ = design.width > 0 ? viewportW_ / design.width : 1;
}

void GLRenderer::beginFrame() {
    batcher_.clear();
    stats_ = {};
    if (!ready_) return;
    computeViewport();
    // glClear obeys the scissor, so a leftover clip would leave old pixels outside it.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, drawableWidth_, drawableHeight_);
    glClearColor(clearColor_.r, clearColor_.g, clearColor_.b, clearColor_.a);
    glClear(GL_COLOR_BUFFER_BIT);
}

// These methods make no GL calls. A clip applies to the commands added after it, since the batcher
// stores the current clip with each batch.
void GLRenderer::drawQuad(const QuadCommand& quad) { batcher_.addQuad(quad); }
void GLRenderer::drawTriangles(const TrianglesCommand& triangles) { batcher_.addTriangles(triangles); }
void GLRenderer::drawPrimitive(const PrimitiveCommand& primitive) { batcher_.addPrimitive(primitive); }
void GLRenderer::applyClip(const std::optional<Rect>& clip) { batcher_.setClip(clip); }

// Emptying the batcher leaves stats_ alone, so lastFrameStats stays valid until the next
// beginFrame.
void GLRenderer::endFrame() {
    flush();
    batcher_.clear();
}

// Converts a clip in design points to framebuffer pixels using the values beginFrame computed;
// both count from the bottom-left, so no flip is needed.
void GLRenderer::applyScissor(const std::optional<Rect>& clip) {
    if (!clip) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    // Whole pixels that the rectangle covers, rounded outwards so a clip on pixel boundaries
    // keeps its edges.
    const float x0 = viewportX_ + clip->getMinX() * pixelsPerPoint_;
    const float y0 = viewportY_ + clip->getMinY() * pixelsPerPoint_;
    const float x1 = viewportX_ + clip->getMaxX() * pixelsPerPoint_;
    const float y1 = viewportY_ + clip->getMaxY() * pixelsPerPoint_;
    // The 0.001 absorbs float error: a left edge at 9.9995 still gives 10, not 9, while a true
    // 10.5 gives 10. On the right, 20.0004 gives 20 and 20.5 gives 21.
    const GLint ix = GLint(std::floor(x0 + 0.001f)), iy = GLint(std::floor(y0 + 0.001f));
    // glScissor rejects negative sizes, so an inverted clip becomes an empty one.
    const GLint iw = std::max(0, GLint(std::ceil(x1 - 0.001f)) - ix);
    const GLint ih = std::max(0, GLint(std::ceil(y1 - 0.001f)) - iy);
    glEnable(GL_SCISSOR_TEST);
    glScissor(ix, iy, iw, ih);
}

// Uploads the whole frame's vertices and indices once, then walks the batches in order. The local
// variables mirror GL state so that a call is made only when a batch needs something different.
void GLRenderer::flush() {
    if (!ready_ || batcher_.empty()) return;
    const auto& vertices = batcher_.vertices();
    const auto& indices = batcher_.indices();
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(BatchVertex)), vertices.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(std::uint16_t)), indices.data(),
                 GL_STREAM_DRAW);

    // beginFrame covered the whole drawable; from here clip space spans only the design area.
    glViewport(GLint(std::lround(viewportX_)), GLint(std::lround(viewportY_)), GLsizei(std::lround(viewportW_)),
               GLsizei(std::lround(viewportH_)));
    const Size design = ViewInfo::getInstance()->getDesignResolutionSize();
    // With the offset of -1 this maps 0..design to -1..1: for a width of 480, x = 240 gives 240 *
    // 2 / 480 - 1 = 0.
    const float scaleX = design.width > 0 ? 2.0f / design.width : 1;
    const float scaleY = design.height > 0 ? 2.0f / design.height : 1;

    glEnable(GL_BLEND);
    glEnableVertexAttribArray(kPosition);
    glEnableVertexAttribArray(kTexCoord);
    glEnableVertexAttribArray(kColor);
    glActiveTexture(GL_TEXTURE0);

    // Start values that match no real program or texture, so the first batch sets both. blending
    // starts true to agree with the glEnable above.
    int currentProgram = -1;
    unsigned boundTexture = ~0u;
    bool blending = true;
    std::optional<BlendFunc> blend;
    bool scissorSet = false;
    std::optional<Rect> scissor;
    for (const DrawBatch& b : batcher_.batches()) {
        const bool textured = b.shader != ShaderKind::Color;
        if (textured) {
            auto it = glTextures_.find(b.textureId);
            // Skipping comes before any state change, so the mirrored state stays in step with GL.
            if (it == glTextures_.end()) continue;  // a texture without pixels (or already gone)
            if (boundTexture != it->second) {
                glBindTexture(GL_TEXTURE_2D, it->second);
                boundTexture = it->second;
            }
        }
        // Uniforms belong to a program, so scale and offset are sent again at each switch.
        if (currentProgram != index(b.shader)) {
            const Program& p = programs_[index(b.shader)];
            glUseProgram(p.id);
            glUniform2f(p.scaleLocation, scaleX, scaleY);
            glUniform2f(p.offsetLocation, -1.0f, -1.0f);
            if (p.samplerLocation >= 0) glUniform1i(p.samplerLocation, 0);
            currentProgram = index(b.shader);
        }
        // b.opaque covers the vertex alpha, the shader and the blend mode; the texture must be
        // opaque as well. With a source alpha of 1 the usual blends reduce to source * 1 +
        // destination * 0, so drawing without blending gives the same pixels. The costly texel
        // test comes last and runs only if the set lookup fails.
        const bool opaque = b.opaque && (!textured || opaqueTextures_.count(b.textureId) > 0 ||
                                         (b.quadsOnly && showsOnlyOpaqueTexels(b)));
        // Blending should equal !opaque, so equal values here mean the current state is the wrong
        // one.
        if (opaque == blending) {
            blending = !opaque;
            if (blending) glEnable(GL_BLEND);
            else glDisable(GL_BLEND);
        }
        // The blend function is left alone during opaque batches; GL keeps it while blending is
        // off, so the remembered value still holds afterwards.
        if (blending && (!blend || !(*blend == b.blend))) {
            glBlendFunc(glFactor(b.blend.src), glFactor(b.blend.dst));
            blend = b.blend;
        }
        // An empty scissor also means "no clip", so scissorSet is needed to make the first batch
        // set the state.
        if (!scissorSet || !(scissor == b.clip)) {
            applyScissor(b.clip);
            scissor = b.clip;
            scissorSet = true;
        }
        // Indices count from the batch's own first vertex, which keeps them within 16 bits, and
        // GLES2 has no base-vertex draw. The attribute pointers move instead: for a batch starting
        // at vertex 100, index 0 reads byte 100 * sizeof(BatchVertex).
        const auto base = static_cast<std::uintptr_t>(b.firstVertex * sizeof(BatchVertex));
        glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, sizeof(BatchVertex),
                              reinterpret_cast<const void*>(base + offsetof(BatchVertex, x)));
        glVertexAttribPointer(kTexCoord, 2, GL_FLOAT, GL_FALSE, sizeof(BatchVertex),
                              reinterpret_cast<const void*>(base + offsetof(BatchVertex, u)));
        glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(BatchVertex),
                              reinterpret_cast<const void*>(base + offsetof(BatchVertex, r)));
        glDrawElements(GL_TRIANGLES, GLsizei(b.indexCount), GL_UNSIGNED_SHORT,
                       reinterpret_cast<const void*>(b.firstIndex * sizeof(std::uint16_t)));
        ++stats_.drawCalls;
        if (opaque) ++stats_.opaqueDraws;
    }
    stats_.vertices = vertices.size();
    // Counts skipped batches too, so it can exceed drawCalls.
    stats_.batches = batcher_.batches().size();
    glDisable(GL_SCISSOR_TEST);
}

bool GLRenderer::showsOnlyOpaqueTexels(const DrawBatch& b) {
    auto found = partlyOpaque_.find(b.textureId);
    // Fully opaque textures are not in this table; flush has already accepted them. The loop reads
    // four vertices per quad, hence the multiple of 4.
    if (found == partlyOpaque_.end() || b.vertexCount % 4 != 0) return false;
    PartlyOpaque& texture = found->second;
    const int w = texture.spans.width(), h = texture.spans.height();
    const std::vector<BatchVertex>& vertices = batcher_.vertices();
    for (std::size_t q = b.firstVertex; q < b.firstVertex + b.vertexCount; q += 4) {
        // Starts inside out so the corners set the bounds, whichever way the quad is mirrored or
        // rotated.
        float u0 = 1, v0 = 1, u1 = 0, v1 = 0;
        for (std::size_t i = q; i < q + 4; ++i) {
            u0 = std::min(u0, vertices[i].u), u1 = std::max(u1, vertices[i].u);
            v0 = std::min(v0, vertices[i].v), v1 = std::max(v1, vertices[i].v);
        }
        // The texels under the quad and the ring around them that linear filtering blends in.
        const int x0 = int(std::floor(u0 * float(w))) - 1, x1 = int(std::ceil(u1 * float(w))) + 1;
        // On a 64 texel side, coordinates 0.25 to 0.5 cover texels 16 to 32, and the ring widens
        // that to 15 to 33.
        const int y0 = int(std::floor(v0 * float(h))) - 1, y1 = int(std::ceil(v1 * float(h))) + 1;
        // Adding 1 moves the lowest value, -1, to 0, so each bound fits 16 unsigned bits and four
        // of them make one 64-bit key. The bounds 15 and 33 are stored as 16 and 34.
        auto key = [](int v) { return std::uint64_t(std::uint16_t(std::clamp(v, -1, 65534) + 1)); };
        const std::uint64_t asked = key(x0) | key(y0) << 16 | key(x1) << 32 | key(y1) << 48;
        auto answer = texture.answers.find(asked);
        // Answers stay valid as long as the spans do; upload and destroy drop both together.
        if (answer == texture.answers.end()) answer = texture.answers.emplace(asked, texture.spans.covers(x0, y0, x1, y1)).first;
        if (!answer->second) return false;
    }
    return true;
}

void GLRenderer::finish() const {
    if (ready_) glFinish();
}

// Returns an empty image before init or before a drawable size is set.
Image GLRenderer::readPixels() const {
    Image image;
    if (!ready_ || drawableWidth_ <= 0 || drawableHeight_ <= 0) return image;
    image.width = drawableWidth_;
    image.height = drawableHeight_;
    const std::size_t row = std::size_t(drawableWidth_) * 4;
    std::vector<std::uint8_t> bottomUp(row * std::size_t(drawableHeight_));
    glReadPixels(0, 0, drawableWidth_, drawableHeight_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    image.rgba.resize(bottomUp.size());
    // GL delivers the bottom row first, so rows are copied in reverse: with a height of 3, output
    // row 0 comes from row 2.
    for (int y = 0; y < drawableHeight_; ++y)
        std::copy_n(&bottomUp[std::size_t(drawableHeight_ - 1 - y) * row], row, &image.rgba[std::size_t(y) * row]);
    // What the player sees is opaque, whatever alpha the blending left in the buffer.
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    return image;
}

void GLRenderer::upload(Texture2D& texture) {
    if (!ready_) return;
    const Image& image = texture.getImage();
    if (!image.hasPixels()) return;  // known by size only: nothing to draw
    GLuint name = 0;
    glGenTextures(1, &name);
    // Leaves this texture bound, which is harmless to flush because it assumes no binding when it
    // starts.
    glBindTexture(GL_TEXTURE_2D, name);
    // Atlases are not powers of two; GLES2 then allows neither mipmaps nor repeat.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // OpaqueSpans::covers depends on this clamping: a filter ring that leaves the picture reads
    // its edge texels.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    glTextures_[texture.getId()] = name;
    bool opaque = true;
    for (std::size_t i = 3; i < image.rgba.size() && opaque; i += 4) opaque = image.rgba[i] == 255;
    // Old entries go first, so answers about earlier pixels of the same id cannot survive a new
    // upload.
    opaqueTextures_.erase(texture.getId());
    partlyOpaque_.erase(texture.getId());
    if (opaque)
        opaqueTextures_.insert(texture.getId());
    else
        partlyOpaque_[texture.getId()].spans = OpaqueSpans(image);
    texture.setBackendHandle(name);
    // Must stay last: the GL upload, the alpha scan and the spans all read these pixels.
    if (!keepPixels_) texture.releaseImagePixels();
}

// A texture that was never uploaded, such as one known by size only, has no entry and is left
// untouched.
void GLRenderer::destroy(Texture2D& texture) {
    auto it = glTextures_.find(texture.getId());
    if (it == glTextures_.end()) return;
    if (ready_) glDeleteTextures(1, &it->second);
    glTextures_.erase(it);
    opaqueTextures_.erase(texture.getId());
    partlyOpaque_.erase(texture.getId());
    texture.setBackendHandle(0);
}

}  // namespace engine
