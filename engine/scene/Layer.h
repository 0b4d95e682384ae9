#pragma once
// Layers take input: targeted touches (at a priority, swallowing or not) and the back key.
// A layer registers with the dispatchers when it enters the stage with input enabled, before its
// children (so children at the same priority are served first), and leaves them on exit.

#include "engine/render/Renderer.h"
#include "engine/run/KeypadDispatcher.h"
#include "engine/run/TouchDispatcher.h"
#include "engine/scene/NodeRGBA.h"

namespace engine {

// Touches arrive one at a time (the only mode the game uses).
enum class TouchMode { OneByOne };

class Layer : public NodeRGBA, public TouchDelegate, public KeypadDelegate {
public:
    static Layer* create();
    bool init() override;

    // Registers with the touch dispatcher at the layer's priority and swallowing; subclasses
    // may register differently. The layer unregisters itself when it leaves the stage.
    virtual void registerWithTouchDispatcher();
    virtual void setTouchEnabled(bool enabled);
    [[nodiscard]] bool isTouchEnabled() const { return touchEnabled_; }
    virtual void setTouchPriority(int priority);
    [[nodiscard]] int getTouchPriority() const { return touchPriority_; }
    void setTouchMode(TouchMode mode) { touchMode_ = mode; }
    [[nodiscard]] TouchMode getTouchMode() const { return touchMode_; }
    // Whether a touch this layer claims is hidden from handlers served after it (default true).
    virtual void setSwallowsTouches(bool swallows);
    [[nodiscard]] bool isSwallowsTouches() const { return swallowsTouches_; }

    // Enabling makes this layer the back key's receiver while it is on stage.
    virtual void setKeypadEnabled(bool enabled);
    [[nodiscard]] bool isKeypadEnabled() const { return keypadEnabled_; }

    void onEnter() override;
    void onExit() override;

protected:
    Layer() = default;

private:
    void registerTouch();
    void unregisterTouch();

    bool touchEnabled_ = false;
    int touchPriority_ = 0;
    bool swallowsTouches_ = true;
    TouchMode touchMode_ = TouchMode::OneByOne;
    bool keypadEnabled_ = false;
    bool touchRegistered_ = false;
};

// A filled rectangle of one colour (opacity from the colour's alpha), window-sized by default.
class LayerColor : public Layer {
public:
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    virtual bool initWithColor(const Color4B& color, float width, float height);

    void changeWidth(float width) { setContentSize({width, getContentSize().height}); }
    void changeHeight(float height) { setContentSize({getContentSize().width, height}); }
    void changeWidthAndHeight(float width, float height) { setContentSize({width, height}); }
    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    [[nodiscard]] const BlendFunc& getBlendFunc() const { return blend_; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    LayerColor() = default;
    BlendFunc blend_ = BlendFunc::straightAlpha();
};

}  // namespace engine
