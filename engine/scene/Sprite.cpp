/*
 * Turns a rectangle of a texture into one quad. The factories go through make, and both init paths
 * end in setTexture followed by setTextureRect, which records the rectangle and lets updateOffset
 * place it within the content size. makeQuad reads that state and builds the draw command, for
 * draw here and for the progress timer. The batch node at the end holds one texture and only
 * checks which children may join.
 */
#include "engine/scene/Sprite.h"

#include "engine/core/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {

// Runs init on a new sprite and deletes it if init fails, so callers get null or a complete,
// autoreleased sprite that they must retain to keep.
template <class F>
Sprite* Sprite::make(F&& init) {
    auto* s = new Sprite();
    if (!init(s)) {
        delete s;
        return nullptr;
    }
    return autoreleased(s);
}

namespace {

Rect wholeTexture(const Texture2D* texture) {
    return {0, 0, float(texture->getPixelsWide()), float(texture->getPixelsHigh())};
}
}  // namespace

Sprite* Sprite::create() {
    return make([](Sprite* s) { return s->init(); });
}

Sprite* Sprite::create(const std::string& file) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    if (!texture) return nullptr;
    return createWithTexture(texture);
}

Sprite* Sprite::create(const std::string& file, const Rect& rect) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    if (!texture) return nullptr;
    return createWithTexture(texture, rect);
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    if (!texture) return nullptr;
    return createWithTexture(texture, wholeTexture(texture));
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
    if (!texture) return nullptr;
    return make([&](Sprite* s) { return s->initWithTexture(texture, rect, false); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) return nullptr;
    return make([&](Sprite* s) { return s->initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    return createWithSpriteFrame(SpriteFrameCache::getInstance()->spriteFrameByName(name));
}

Sprite::~Sprite() {
    if (texture_) texture_->release();
    if (frame_) frame_->release();
}

// The empty rectangle makes draw skip this sprite until it is given a real one.
bool Sprite::init() { return initWithTexture(nullptr, {}, false); }

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    setAnchorPoint({0.5f, 0.5f});
    setTexture(texture);
    // Passing the rectangle's own size as the untrimmed size means that no transparent border was
    // cut away.
    setTextureRect(rect, rotated, rect.size);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) return false;
    setAnchorPoint({0.5f, 0.5f});
    setDisplayFrame(frame);
    return true;
}

// Leaves the rectangle, frame and frame name alone; a caller that changes the picture has to set
// the rectangle as well.
void Sprite::setTexture(Texture2D* texture) {
    if (texture == texture_) return;
    if (texture) texture->retain();
    if (texture_) texture_->release();
    texture_ = texture;
    bool premultiplied = !texture || texture->hasPremultipliedAlpha();
    setOpacityModifyRGB(premultiplied);
    // For a textured sprite this pairs with the opacity flag above: premultiplied texels go with
    // colours scaled by opacity.
    blend_ = texture && premultiplied ? BlendFunc::premultiplied() : BlendFunc::straightAlpha();
    shader_ = texture ? ShaderKind::TextureColor : ShaderKind::Color;
}

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    rect_ = rect;
    rectRotated_ = rotated;
    setContentSize(untrimmedSize);
    // Must follow setContentSize, since the offset is computed from the new content size.
    updateOffset();
}

// Finds the lower left corner of the trimmed picture inside the untrimmed size. For a 60 x 40
// rectangle in 100 x 80 with offset (5, -10) it is (25, 10); with flipX the offset turns to -5 and
// x becomes 15, which mirrors the margins.
void Sprite::updateOffset() {
    Point relative = unflippedOffset_;
    if (flipX_) relative.x = -relative.x;
    if (flipY_) relative.y = -relative.y;
    const Size& content = getContentSize();
    offsetPosition_ = {relative.x + (content.width - rect_.size.width) / 2,
                       relative.y + (content.height - rect_.size.height) / 2};
}

void Sprite::setDisplayFrame(SpriteFrame* frame) {
    if (!frame) return;
    // Retaining before releasing keeps the frame alive when it is the one already shown.
    frame->retain();
    if (frame_) frame_->release();
    frame_ = frame;
    frameName_ = frame->getName();
    // Has to be set before setTextureRect, whose updateOffset call reads it.
    unflippedOffset_ = frame->getOffset();
    setTexture(frame->getTexture());
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
}

void Sprite::setDisplayFrameWithName(const std::string& name) {
    // An unknown name leaves the current picture in place.
    if (SpriteFrame* frame = SpriteFrameCache::getInstance()->spriteFrameByName(name)) setDisplayFrame(frame);
}

// Compares what is shown rather than the frame pointer, so a separately built frame with equal
// values matches too. The original size and the name play no part.
bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const {
    return frame && frame->getTexture() == texture_ && frame->getRect() == rect_ &&
           frame->isRotated() == rectRotated_ && frame->getOffset() == unflippedOffset_;
}

SpriteFrame* Sprite::displayFrame() const {
    // Built from the current state and not from frame_, so it also reflects a texture or rectangle
    // set directly since then.
    SpriteFrame* f = SpriteFrame::createWithTexture(texture_, rect_, rectRotated_, unflippedOffset_, getContentSize());
    f->setName(frameName_);
    return f;
}

void Sprite::setFlipX(bool flip) {
    flipX_ = flip;
    updateOffset();
}

void Sprite::setFlipY(bool flip) {
    flipY_ = flip;
    updateOffset();
}

QuadCommand Sprite::makeQuad(const AffineTransform& world) const {
    QuadCommand q;
    if (texture_) {
        q.textureId = texture_->getId();
        q.textureName = texture_->getName();
    }
    q.frameName = frameName_;
    const float x1 = offsetPosition_.x, y1 = offsetPosition_.y;
    const float x2 = x1 + rect_.size.width, y2 = y1 + rect_.size.height;
    // Corners go bottom left, bottom right, top left, top right, the order the progress timer
    // interpolates in. The size comes from rect_ even for a rotated frame; rotation and flips only
    // affect the texture coordinates.
    q.corners[0] = world.apply({x1, y1});
    q.corners[1] = world.apply({x2, y1});
    q.corners[2] = world.apply({x1, y2});
    q.corners[3] = world.apply({x2, y2});
    if (texture_) textureRectUV(*texture_, rect_, rectRotated_, flipX_, flipY_, q.uv);
    q.color = getDisplayedColor();
    q.opacity = getDisplayedOpacity();
    q.opacityModifiesColor = isOpacityModifyRGB();
    q.blend = blend_;
    q.shader = shader_;
    return q;
}

void Sprite::draw(Renderer& renderer, const AffineTransform& world) {
    // Only draw makes this check; a direct call to makeQuad still returns a quad of no area.
    if (rect_.size.width <= 0 || rect_.size.height <= 0) return;
    renderer.drawQuad(makeQuad(world));
}

// --- batch ---------------------------------------------------------------------------------------

SpriteBatchNode* SpriteBatchNode::create(const std::string& textureFile, unsigned capacity) {
    return createWithTexture(TextureCache::getInstance()->addImage(textureFile), capacity);
}

// The capacity is accepted but has no effect.
SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture2D* texture, unsigned) {
    if (!texture) return nullptr;
    auto* b = new SpriteBatchNode();
    texture->retain();
    b->texture_ = texture;
    return autoreleased(b);
}

SpriteBatchNode::~SpriteBatchNode() {
    if (texture_) texture_->release();
}

// A refused child is logged and not added, so it gets no parent here. A sprite without a texture
// is accepted; otherwise its texture must be the very same object as the batch's, tested once on
// adding.
void SpriteBatchNode::addChild(Node* child, int zOrder, int tag) {
    auto* sprite = dynamic_cast<Sprite*>(child);
    if (!sprite) {
        logf(LogLevel::Error, "SpriteBatchNode takes only sprites (tag %d)", tag);
        return;
    }
    if (sprite->getTexture() && sprite->getTexture() != texture_) {
        logf(LogLevel::Error, "SpriteBatchNode: sprite of another texture (tag %d)", tag);
        return;
    }
    Node::addChild(child, zOrder, tag);
}

}  // namespace engine
