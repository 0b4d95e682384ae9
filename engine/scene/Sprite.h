#pragma once
// A textured rectangle: a whole texture, a rectangle of one, or a sprite frame (with atlas
// rotation and trimming). The content size is the untrimmed size; the drawn quad sits at the
// trimming offset inside it. Flips mirror the picture inside its content.

#include <string>

#include "engine/render/Renderer.h"
#include "engine/scene/NodeRGBA.h"

namespace engine {

class SpriteFrame;
class Texture2D;

class Sprite : public NodeRGBA {
public:
    // No texture: draws nothing until given one (or a texture rectangle, drawn untextured).
    static Sprite* create();
    // The whole texture of the file; null when it cannot be loaded.
    static Sprite* create(const std::string& file);
    static Sprite* create(const std::string& file, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // Null when the frame cache has no such frame.
    static Sprite* createWithSpriteFrameName(const std::string& name);
    ~Sprite() override;

    bool init() override;
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated);
    virtual bool initWithSpriteFrame(SpriteFrame* frame);

    virtual void setTexture(Texture2D* texture);
    [[nodiscard]] Texture2D* getTexture() const { return texture_; }
    // The rectangle in texture pixels (untrimmed: the content size becomes its size).
    void setTextureRect(const Rect& rect) { setTextureRect(rect, false, rect.size); }
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    [[nodiscard]] const Rect& getTextureRect() const { return rect_; }
    [[nodiscard]] bool isTextureRectRotated() const { return rectRotated_; }
    // Bottom-left of the drawn quad inside the content, in points.
    [[nodiscard]] const Point& getOffsetPosition() const { return offsetPosition_; }

    virtual void setDisplayFrame(SpriteFrame* frame);
    void setDisplayFrameWithName(const std::string& name);
    [[nodiscard]] bool isFrameDisplayed(const SpriteFrame* frame) const;
    // A new frame describing what is shown now.
    [[nodiscard]] SpriteFrame* displayFrame() const;
    // The name of the frame shown, empty when it came from no named frame.
    [[nodiscard]] const std::string& getFrameName() const { return frameName_; }

    void setFlipX(bool flip);
    void setFlipY(bool flip);
    [[nodiscard]] bool isFlipX() const { return flipX_; }
    [[nodiscard]] bool isFlipY() const { return flipY_; }

    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    [[nodiscard]] const BlendFunc& getBlendFunc() const { return blend_; }
    void setShaderKind(ShaderKind kind) { shader_ = kind; }
    [[nodiscard]] ShaderKind getShaderKind() const { return shader_; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
    // The quad this sprite would draw with the given transform.
    [[nodiscard]] QuadCommand makeQuad(const AffineTransform& nodeToWorld) const;

protected:
    Sprite() = default;
    void updateOffset();
    template <class F>
    static Sprite* make(F&& init);

    Texture2D* texture_ = nullptr;  // retained
    Rect rect_;
    bool rectRotated_ = false;
    Point unflippedOffset_;  // trimming offset from the content centre (points, y up)
    Point offsetPosition_;
    bool flipX_ = false, flipY_ = false;
    BlendFunc blend_ = BlendFunc::premultiplied();
    ShaderKind shader_ = ShaderKind::TextureColor;
    std::string frameName_;
    SpriteFrame* frame_ = nullptr;  // retained: the frame shown, if any
};

// Groups sprites of one texture (the GL backend draws a batch in one call; headless it only
// checks that its children share the texture).
class SpriteBatchNode : public Node {
public:
    static SpriteBatchNode* create(const std::string& textureFile, unsigned capacity = 29);
    static SpriteBatchNode* createWithTexture(Texture2D* texture, unsigned capacity = 29);
    ~SpriteBatchNode() override;

    // Only sprites of the batch's texture are taken.
    void addChild(Node* child, int zOrder, int tag) override;
    using Node::addChild;
    [[nodiscard]] Texture2D* getTexture() const { return texture_; }

private:
    SpriteBatchNode() = default;
    Texture2D* texture_ = nullptr;  // retained
};

}  // namespace engine
