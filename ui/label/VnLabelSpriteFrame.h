#pragma once
// A label drawn with one picture per character, taken from a texture atlas: the frame of a
// character is prefix + infix + the character + ".png" ("GameLayer/NumGold/" + "7" + ".png").
// Coin balances, wins, bets, counters and timers use it. Lines are laid from the top; the
// label's content size is the widest line by the total height. The atlas plist must already be
// in the sprite-frame cache (the owning screen loads it).

#include <string>
#include <vector>

#include "engine/scene/Label.h"
#include "engine/scene/NodeRGBA.h"

namespace vantorel {

class VnLabelSpriteFrame : public engine::NodeRGBA, public engine::LabelProtocol {
public:
    static VnLabelSpriteFrame* create(const std::string& text, const std::string& prefix,
                                      const std::string& textureFile, const std::string& infix = {});
    ~VnLabelSpriteFrame() override;

    bool initWithString(const std::string& text, const std::string& prefix, const std::string& textureFile,
                        const std::string& infix);

    // Hides every character and lays the text out again.
    virtual void updateFontChars();
    // Nothing happens when the text is the one shown.
    void setString(const std::string& text) override;
    [[nodiscard]] const std::string& getString() const override { return string_; }

    void updateDisplayedColor(const engine::Color3B& parentColor) override;
    void updateDisplayedOpacity(std::uint8_t parentOpacity) override;
    void setOpacityModifyRGB(bool modify) override;

    void createFontChars();
    // The spacing after character `index` (x) and below its line (y): the offset at the index,
    // else the first one, else (0, 1).
    [[nodiscard]] engine::Point getOffsetPoint(std::size_t index) const;
    void setCharacterOffset(const engine::Point& offset);
    void setCharacterOffset(const std::vector<engine::Point>& offsets);

    [[nodiscard]] const std::string& getFramePrefix() const { return prefix_; }
    [[nodiscard]] const std::string& getFrameInfix() const { return infix_; }
    // The node holding the character sprites (tag = character index).
    [[nodiscard]] engine::Node* getCharacterBatch() const { return batch_; }

protected:
    VnLabelSpriteFrame() = default;

private:
    std::string string_;            // UTF-8
    std::u16string utf16_;          // the same text, walked by unit
    std::string prefix_;            // first part of every frame name
    std::string infix_;             // between the prefix and the character
    std::vector<engine::Point> offsets_{engine::Point(0, 1)};
    engine::Node* batch_ = nullptr;  // child: the atlas batch, or a plain node without texture
};

}  // namespace vantorel
