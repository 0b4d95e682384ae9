/*
 * Cuts a sprite frame's picture into a three by three grid and draws each non-empty cell as its
 * own quad, stretched to fill the node's content size. The factories that take a picture all end
 * in createWithSpriteFrame, which returns null without a frame. The slices are worked out anew in
 * each draw, so new insets or a new size need no further call.
 */
#include "engine/scene/Scale9Sprite.h"

#include <algorithm>

#include "engine/render/TextureCache.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {

Scale9Sprite* Scale9Sprite::create() {
    auto* s = new Scale9Sprite();
    s->setAnchorPoint({0.5f, 0.5f});
    return autoreleased(s);
}

Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& rect, const Rect& capInsets) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    if (!texture) return nullptr;
    // A rectangle without a positive width and height stands for the whole texture.
    Rect r = rect.size.width > 0 && rect.size.height > 0
                 ? rect
                 : Rect(0, 0, float(texture->getPixelsWide()), float(texture->getPixelsHigh()));
    return createWithSpriteFrame(SpriteFrame::createWithTexture(texture, r), capInsets);
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    if (!frame) return nullptr;
    auto* s = new Scale9Sprite();
    s->initWithFrame(frame, capInsets);
    return autoreleased(s);
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& name, const Rect& capInsets) {
    return createWithSpriteFrame(SpriteFrameCache::getInstance()->spriteFrameByName(name), capInsets);
}

bool Scale9Sprite::initWithFrame(SpriteFrame* frame, const Rect& capInsets) {
    setAnchorPoint({0.5f, 0.5f});
    // The frame has to be set before the insets and the content size, because both are derived
    // from getOriginalSize, which is empty without a frame.
    frame_ = frame;
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    setCapInsets(capInsets);
    setContentSize(getOriginalSize());
    return true;
}

Size Scale9Sprite::getOriginalSize() const { return frame_ ? frame_->getRect().size : Size{}; }

void Scale9Sprite::setCapInsets(const Rect& insets) {
    Size o = getOriginalSize();
    // The thirds are stored as real numbers, not as a marker: a 90 x 60 picture gets (30, 20, 30,
    // 20), and getCapInsets returns that.
    capInsets_ = insets.size.width > 0 && insets.size.height > 0
                     ? insets
                     : Rect(o.width / 3, o.height / 3, o.width / 3, o.height / 3);
}

void Scale9Sprite::draw(Renderer& renderer, const AffineTransform& world) {
    if (!frame_ || !frame_->getTexture()) return;
    const Size o = getOriginalSize();
    const Size target = getContentSize();
    // Source slices (picture pixels, top-left origin): columns left/centre/right, rows top/middle/bottom.
    const float srcX[4] = {0, capInsets_.getMinX(), capInsets_.getMaxX(), o.width};
    // Insets of (10, 20, 30, 40) in a 50 x 100 picture give columns at 0, 10, 40, 50 and rows at
    // 0, 20, 60, 100.
    const float srcY[4] = {0, capInsets_.getMinY(), capInsets_.getMaxY(), o.height};
    // Target slices (node points, bottom-left origin). Fixed borders shrink when the node is
    // smaller than the two of them.
    auto fit = [](float first, float last, float total, float out[4]) {
        float borders = first + last;
        // Two borders of 30 in a width of 40 get k = 2/3, so each shrinks to 20 and the centre has
        // no width left. The test for borders above 0 prevents a division by zero.
        float k = borders > total && borders > 0 ? total / borders : 1;
        out[0] = 0;
        out[1] = first * k;
        out[2] = total - last * k;
        out[3] = total;
    };
    float dstX[4], dstYUp[4];
    fit(srcX[1], o.width - srcX[2], target.width, dstX);
    // Rows are listed top-down in the picture; the node counts bottom-up.
    fit(o.height - srcY[2], srcY[1], target.height, dstYUp);

    Texture2D* texture = frame_->getTexture();
    for (int row = 0; row < 3; ++row) {        // 0 = top row of the picture
        for (int col = 0; col < 3; ++col) {
            Rect src{srcX[col], srcY[row], srcX[col + 1] - srcX[col], srcY[row + 1] - srcY[row]};
            float x0 = dstX[col], x1 = dstX[col + 1];
            // The top picture row (0) takes the highest node span, entries 2 to 3, and the bottom
            // row (2) takes entries 0 to 1.
            float y0 = dstYUp[2 - row], y1 = dstYUp[3 - row];
            // Insets touching the picture's edge and centres squeezed to nothing leave empty
            // cells, which are not sent.
            if (src.size.width <= 0 || src.size.height <= 0 || x1 <= x0 || y1 <= y0) continue;
            QuadCommand q;
            q.textureId = texture->getId();
            q.textureName = texture->getName();
            q.frameName = frame_->getName();
            q.corners[0] = world.apply({x0, y0});
            q.corners[1] = world.apply({x1, y0});
            q.corners[2] = world.apply({x0, y1});
            q.corners[3] = world.apply({x1, y1});
            frameSubRectUV(*frame_, src, false, false, q.uv);
            q.color = getDisplayedColor();
            q.opacity = getDisplayedOpacity();
            // The colour flag and the blend function must agree: premultiplied texels need the
            // tint scaled by opacity too, while straight alpha leaves that to the blending.
            q.opacityModifiesColor = texture->hasPremultipliedAlpha();
            q.blend = texture->hasPremultipliedAlpha() ? BlendFunc::premultiplied() : BlendFunc::straightAlpha();
            renderer.drawQuad(q);
        }
    }
}

}  // namespace engine
