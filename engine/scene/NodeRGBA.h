#pragma once
// The colour-and-opacity protocol and the node that implements it. A node's displayed colour
// and opacity are its own multiplied by what its parent passes down; a parent passes its
// displayed values to its children only when its cascade flag is on (off by default). Labels
// and other nodes that are not NodeRGBA implement RGBAProtocol themselves.

#include <cstdint>

#include "engine/render/Color.h"
#include "engine/scene/Node.h"

namespace engine {

class RGBAProtocol {
public:
    virtual ~RGBAProtocol() = default;

    virtual void setColor(const Color3B& color) = 0;
    [[nodiscard]] virtual const Color3B& getColor() const = 0;
    [[nodiscard]] virtual const Color3B& getDisplayedColor() const = 0;
    virtual void setOpacity(std::uint8_t opacity) = 0;
    [[nodiscard]] virtual std::uint8_t getOpacity() const = 0;
    [[nodiscard]] virtual std::uint8_t getDisplayedOpacity() const = 0;
    // Premultiplied textures draw their colour scaled by the opacity.
    virtual void setOpacityModifyRGB(bool modify) = 0;
    [[nodiscard]] virtual bool isOpacityModifyRGB() const = 0;
    virtual void setCascadeColorEnabled(bool enabled) = 0;
    [[nodiscard]] virtual bool isCascadeColorEnabled() const = 0;
    virtual void setCascadeOpacityEnabled(bool enabled) = 0;
    [[nodiscard]] virtual bool isCascadeOpacityEnabled() const = 0;
    // What the parent passes down changed.
    virtual void updateDisplayedColor(const Color3B& parentColor) = 0;
    virtual void updateDisplayedOpacity(std::uint8_t parentOpacity) = 0;
};

class NodeRGBA : public Node, public RGBAProtocol {
public:
    static NodeRGBA* create();

    void setColor(const Color3B& color) override;
    [[nodiscard]] const Color3B& getColor() const override { return realColor_; }
    [[nodiscard]] const Color3B& getDisplayedColor() const override { return displayedColor_; }
    void setOpacity(std::uint8_t opacity) override;
    [[nodiscard]] std::uint8_t getOpacity() const override { return realOpacity_; }
    [[nodiscard]] std::uint8_t getDisplayedOpacity() const override { return displayedOpacity_; }
    void setOpacityModifyRGB(bool modify) override { opacityModifyRGB_ = modify; }
    [[nodiscard]] bool isOpacityModifyRGB() const override { return opacityModifyRGB_; }
    void setCascadeColorEnabled(bool enabled) override;
    [[nodiscard]] bool isCascadeColorEnabled() const override { return cascadeColor_; }
    void setCascadeOpacityEnabled(bool enabled) override;
    [[nodiscard]] bool isCascadeOpacityEnabled() const override { return cascadeOpacity_; }
    void updateDisplayedColor(const Color3B& parentColor) override;
    void updateDisplayedOpacity(std::uint8_t parentOpacity) override;

protected:
    NodeRGBA() = default;
    void parentDidChange() override;
    // The displayed colour or opacity changed (sprites refresh their vertex colour here).
    virtual void displayedColorDidChange() {}

private:
    Color3B realColor_;
    Color3B displayedColor_;
    std::uint8_t realOpacity_ = 255;
    std::uint8_t displayedOpacity_ = 255;
    bool cascadeColor_ = false;
    bool cascadeOpacity_ = false;
    bool opacityModifyRGB_ = false;
};

// What a node's parent passes down: its displayed values when it cascades, else opaque white.
Color3B cascadedColorFrom(const Node* parent);
std::uint8_t cascadedOpacityFrom(const Node* parent);

}  // namespace engine
