#pragma once
// A nine-slice picture: the corners keep their size, the edges stretch along one axis and the
// centre along both when the node is resized. Cap insets name the centre slice in the
// picture's pixels (origin top-left, as in the texture); a zero rectangle takes the middle third.

#include <string>

#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/scene/NodeRGBA.h"

namespace engine {

class SpriteFrame;

class Scale9Sprite : public NodeRGBA {
public:
    static Scale9Sprite* create(const std::string& file, const Rect& rect = {}, const Rect& capInsets = {});
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets = {});
    static Scale9Sprite* createWithSpriteFrameName(const std::string& name, const Rect& capInsets = {});
    // An empty nine-slice (draws nothing), as edit boxes without a background use.
    static Scale9Sprite* create();

    void setPreferredSize(const Size& size) { setContentSize(size); }
    [[nodiscard]] const Size& getPreferredSize() const { return getContentSize(); }
    void setCapInsets(const Rect& insets);
    [[nodiscard]] const Rect& getCapInsets() const { return capInsets_; }
    // The picture's own size.
    [[nodiscard]] Size getOriginalSize() const;
    [[nodiscard]] SpriteFrame* getSpriteFrame() const { return frame_.get(); }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

private:
    Scale9Sprite() = default;
    bool initWithFrame(SpriteFrame* frame, const Rect& capInsets);

    RefPtr<SpriteFrame> frame_;
    Rect capInsets_;
};

}  // namespace engine
