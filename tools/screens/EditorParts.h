#pragma once
// The pieces every designer screen is made of: plain system-font labels and text buttons, the
// numeric edit boxes, the reading of what was typed into them, and the common alert frame (a
// white page of window size sliding in from the top). Sizes are given on the 2048-point-high
// page the tools were first laid out on and scaled to the window's height.

#include <string>

#include "engine/core/Dictionary.h"

#include "engine/scene/EditBox.h"
#include "engine/scene/Label.h"
#include "engine/scene/MenuItem.h"
#include "ui/board/CCAlertBase.h"

namespace toolscreens {

// Black, red and blue as the tools use them.
inline constexpr engine::Color3B kBlack{0, 0, 0};
inline constexpr engine::Color3B kRed{255, 0, 0};
inline constexpr engine::Color3B kBlue{0, 0, 255};

// A length of the 2048-point page on this window (0.375 of it on a 768-point-high window).
float res(float pagePoints);

// A system-font label.
engine::LabelTTF* textLabel(const std::string& text, float size, const engine::Color3B& color = kBlack);
// A system-font label that calls `pressed` when tapped.
engine::MenuItemLabel* textButton(const std::string& text, float size, std::function<void()> pressed,
                                  const engine::Color3B& color = kBlack);
// A numeric box: empty frame on a pale backing, placeholder "0", black text, the "done" key.
engine::EditBox* numberBox(const engine::Size& size, const std::string& text, engine::EditBoxDelegate* delegate);

// The icon of a symbol type of the player's current machine, `height` window points tall (its
// atlas is loaded on first use).
engine::Node* symbolIcon(int symbolType, float height);

// A setting's whole number or decimal number (0 when missing).
int intAt(const engine::Dictionary* settings, const char* key);
float floatAt(const engine::Dictionary* settings, const char* key);

// `node` initialised and autoreleased, or null (and deleted) when init() fails.
template <class Made>
Made* initialised(Made* node) {
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    return engine::autoreleased(node);
}

// Lays one row of a designer list: labels and boxes left to right from the row's top-left
// corner, each a gap after the last ends.
class RowCursor {
public:
    RowCursor(engine::Node* row, engine::EditBoxDelegate* delegate, int touchPriority, float y)
        : row_(row), delegate_(delegate), touchPriority_(touchPriority), y_(y) {}
    // Starts a new line at the left edge.
    void line(float y) {
        x_ = 0;
        y_ = y;
    }
    engine::LabelTTF* label(const std::string& caption);
    engine::EditBox* box(int tag, float width, const std::string& text = "");
    // Leaves room for something `width` wide placed by the caller at x().
    void skip(float width) { x_ += width + gap(); }
    [[nodiscard]] float x() const { return x_; }
    [[nodiscard]] float y() const { return y_; }
    static float gap() { return res(50); }

private:
    engine::Node* row_;
    engine::EditBoxDelegate* delegate_;
    int touchPriority_;
    float x_ = 0, y_;
};

// Every character is a decimal digit; the empty text is a number too (read as 0).
bool isDigit(const std::string& text);
// The typed whole number: digits only (empty is 0) and no larger than the largest int.
bool readCount(const std::string& text, int* value);
// A box's number, shown black when it reads and red when it does not.
bool readBox(engine::EditBox* box, int* value);

// The frame of the designer alerts: a white page of window size, sliding in from the top,
// its buttons served before anything under it.
class ToolAlert : public CCAlertBase {
public:
    bool createView() override;

protected:
    // initWithBackgroundNode (white page, not scaled), load, createView; null on failure.
    template <class Alert>
    static Alert* buildToolAlert(Alert* alert) {
        if (!alert->initWithBackgroundNode(whitePage(), false, 1.0f) || !alert->load() || !alert->createView()) {
            delete alert;
            return nullptr;
        }
        return engine::autoreleased(alert);
    }
    static engine::NodeRGBA* whitePage();
    // Adds a text button to the alert's menu at `at` with anchor `anchor`.
    engine::MenuItemLabel* addButton(const std::string& text, float size, const engine::Point& at,
                                     const engine::Point& anchor, std::function<void()> pressed);
};

}  // namespace toolscreens
