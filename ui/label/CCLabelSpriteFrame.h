#pragma once
// The older sprite-frame label, kept for screens that lay out a byte string with frames named
// prefix + infix + character + ".png": lines are laid from the last one upwards, each centred
// on half the height of its first picture, and a space or a missing frame advances by the
// default character width (the widest character so far while it is negative).

#include <string>

#include "engine/scene/Label.h"
#include "engine/scene/NodeRGBA.h"

class CCLabelSpriteFrame : public engine::NodeRGBA, public engine::LabelProtocol {
public:
    static CCLabelSpriteFrame* create(const std::string& text, const std::string& prefix,
                                      const std::string& textureFile, const std::string& infix = {});

    bool initWithString(const std::string& text, const std::string& prefix, const std::string& textureFile,
                        const std::string& infix);
    void setString(const std::string& text) override;
    [[nodiscard]] const std::string& getString() const override { return string_; }

    // x: gap between characters (not after the last), y: gap between lines. Default (0, 1).
    void setCharacterOffset(const engine::Point& offset);
    [[nodiscard]] const engine::Point& getCharacterOffset() const { return offset_; }
    // Advance of a space or a missing character; negative: the widest character so far.
    void setDefaultCharacterWidth(float width);
    [[nodiscard]] float getDefaultCharacterWidth() const { return defaultCharacterWidth_; }

    void updateDisplayedColor(const engine::Color3B& parentColor) override;
    void updateDisplayedOpacity(std::uint8_t parentOpacity) override;

    [[nodiscard]] engine::Node* getCharacterBatch() const { return batch_; }

private:
    CCLabelSpriteFrame() = default;
    void layOut();

    std::string string_;
    std::string prefix_, infix_;
    engine::Point offset_{0, 1};
    float defaultCharacterWidth_ = -1;  // points
    engine::Node* batch_ = nullptr;     // child holding the character sprites (tag = byte index)
};
