#pragma once
// Shows part of a sprite by a percentage (0-100): a bar that grows from its midpoint along the
// change rate ((1, 0) fills horizontally, a midpoint of (0, y) from the left), or a radial sweep
// clockwise from twelve o'clock around the midpoint.

#include "engine/render/Renderer.h"
#include "engine/scene/NodeRGBA.h"

namespace engine {

class Sprite;

enum class ProgressTimerType { Radial, Bar };

class ProgressTimer : public NodeRGBA {
public:
    static ProgressTimer* create(Sprite* sprite);
    ~ProgressTimer() override;

    void setSprite(Sprite* sprite);
    [[nodiscard]] Sprite* getSprite() const { return sprite_; }
    void setType(ProgressTimerType type) { type_ = type; }
    [[nodiscard]] ProgressTimerType getType() const { return type_; }
    // Clamped to 0..100.
    void setPercentage(float percentage);
    [[nodiscard]] float getPercentage() const { return percentage_; }
    // Normalised (0-1) within the sprite's picture.
    void setMidpoint(const Point& midpoint);
    [[nodiscard]] const Point& getMidpoint() const { return midpoint_; }
    void setBarChangeRate(const Point& rate) { barChangeRate_ = rate; }
    [[nodiscard]] const Point& getBarChangeRate() const { return barChangeRate_; }
    // Radial sweeps counter-clockwise when set.
    void setReverseDirection(bool reverse) { reverse_ = reverse; }
    [[nodiscard]] bool isReverseDirection() const { return reverse_; }

    // The shown part of the picture as a normalised rectangle (bar type).
    [[nodiscard]] Rect barRect() const;

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

private:
    ProgressTimer() = default;
    [[nodiscard]] QuadCommand tintedQuad(const AffineTransform& world) const;
    void drawBar(Renderer& renderer, const AffineTransform& world);
    void drawRadial(Renderer& renderer, const AffineTransform& world);

    Sprite* sprite_ = nullptr;  // retained, not a child
    ProgressTimerType type_ = ProgressTimerType::Radial;
    float percentage_ = 0;
    Point midpoint_{0.5f, 0.5f};
    Point barChangeRate_{1, 1};
    bool reverse_ = false;
};

}  // namespace engine
