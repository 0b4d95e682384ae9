/*
 * Supplies the labels, number boxes, icons, row layout and alert frame that the designer screens
 * build on. Lengths pass through res(), so one set of page measurements fits windows of different
 * heights. A row is laid by a RowCursor, whose label() and box() place a child at the cursor and
 * then move it right. Typed text goes through readCount(), which refuses what is not a plain whole
 * number, while intAt() and floatAt() read stored settings leniently and fall back to 0.
 */
#include "tools/screens/EditorParts.h"

#include <climits>
#include <cstdlib>

#include "engine/run/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scale9Sprite.h"
#include "config/LocalizedNames.h"
#include "engine/core/StringFormat.h"
#include "engine/core/Value.h"
#include "model/data/GameUser.h"
#include "model/rules/Slots.h"
#include "scenes/reels/SymbolSprite.h"
#include "ui/board/CCLayerBoard.h"

namespace toolscreens {

namespace {
// The page the tools were laid out on is 2048 points high.
constexpr float kPageHeight = 2048.0f;
// The backing that shows where a box takes touches on the white page.
constexpr engine::Color4B kBoxBacking{228, 228, 236, 255};
}  // namespace

float res(float pagePoints) {
    // Height alone sets the scale, widths included: on a 1024-high window res(50) is 50 * 1024 /
    // 2048 = 25, however wide the window is.
    return pagePoints * engine::Director::getInstance()->getWinSize().height / kPageHeight;
}

engine::LabelTTF* textLabel(const std::string& text, float size, const engine::Color3B& color) {
    engine::LabelTTF* label = engine::LabelTTF::create(text, "", size);
    label->setColor(color);
    return label;
}

engine::MenuItemLabel* textButton(const std::string& text, float size, std::function<void()> pressed,
                                  const engine::Color3B& color) {
    engine::MenuItemLabel* item = engine::MenuItemLabel::create(textLabel(text, size, color));
    // The sender is dropped and `pressed` is called without a test, so the caller must pass a
    // function that is not empty.
    item->setCallback([pressed = std::move(pressed)](engine::Ref*) { pressed(); });
    return item;
}

engine::EditBox* numberBox(const engine::Size& size, const std::string& text, engine::EditBoxDelegate* delegate) {
    engine::EditBox* box = engine::EditBox::create(size, engine::Scale9Sprite::create());
    engine::LayerColor* backing = engine::LayerColor::create(kBoxBacking, size.width, size.height);
    // Order -1 puts the backing behind the box's own text; at a higher order it could cover the
    // digits.
    box->addChild(backing, -1);
    box->setFont("", res(50));
    box->setFontColor(kBlack);
    box->setPlaceHolder("0");
    box->setPlaceholderFontColor(kBlack);
    box->setInputMode(engine::EditBoxInputMode::Numeric);
    box->setReturnType(engine::KeyboardReturnType::Done);
    box->setDelegate(delegate);
    box->setText(text);
    return box;
}

engine::Node* symbolIcon(int symbolType, float height) {
    if (Slots* machine = GameUser::currentUserSlots())
        CCLayerBoard::loadTextureForKey(
            engine::stringf("SlotScene_0/slots_%d/hero", machine->getSlotsResID()).c_str());
    // The captions some symbols wear (the diamond's) come from the game scene's atlases.
    CCLayerBoard::loadTextureForKey("GameLayer/GameLayer");
    CCLayerBoard::loadTextureForKey(vantorel::getLocalizedFileName("GameLayer/GameLayer").c_str());
    SymbolSprite* icon = SymbolSprite::createWithSymbolType(symbolType);
    // A type with no sprite gives an empty node, so the caller can place and add the result
    // without testing for null.
    if (!icon) return engine::Node::create();
    const engine::Size size = icon->getContentSize();
    // A tall wild is drawn over several cells: its icon is as tall as the others.
    const float drawn = size.height > 0 ? size.height : 1;
    icon->setScale(height / drawn);
    return icon;
}

int intAt(const engine::Dictionary* settings, const char* key) {
    // A null dictionary and a missing key both end as 0, so the caller cannot tell them from a
    // stored "0".
    const engine::String* s = settings ? settings->stringForKey(key) : nullptr;
    return s ? std::atoi(s->getCString()) : 0;
}

float floatAt(const engine::Dictionary* settings, const char* key) {
    const engine::String* s = settings ? settings->stringForKey(key) : nullptr;
    return s ? std::strtof(s->getCString(), nullptr) : 0.0f;
}

bool isDigit(const std::string& text) {
    // Signs, spaces and points fail as well, so "-1" and "1.5" are refused. Empty text never
    // enters the loop and passes.
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

bool readCount(const std::string& text, int* value) {
    if (!isDigit(text)) return false;
    long long n = 0;
    for (char c : text) {
        n = n * 10 + (c - '0');
        // Testing after each digit stops n long before a long long could overflow. For
        // "2147483648" the last step gives 214748364 * 10 + 8, one above INT_MAX, and *value is
        // left untouched.
        if (n > INT_MAX) return false;  // a digit string too long for an int is refused, not wrapped
    }
    *value = static_cast<int>(n);
    return true;
}

bool readBox(engine::EditBox* box, int* value) {
    const bool ok = readCount(box->getText(), value);
    // The colour is set on success too, so a box once marked red turns black again when its text
    // is corrected.
    box->setFontColor(ok ? kBlack : kRed);
    return ok;
}

engine::LabelTTF* RowCursor::label(const std::string& caption) {
    engine::LabelTTF* made = textLabel(caption, res(50));
    made->setAnchorPoint({0, 1});
    made->setPosition(x_, y_);
    row_->addChild(made, 1);
    // With a gap of 25, a caption 120 wide placed at 0 leaves the cursor at 145.
    x_ += made->getContentSize().width + gap();
    return made;
}

engine::EditBox* RowCursor::box(int tag, float width, const std::string& text) {
    engine::EditBox* made = numberBox({width, res(70)}, text, delegate_);
    made->setAnchorPoint({0, 1});
    made->setPosition(x_, y_);
    made->setTouchPriority(touchPriority_);
    made->setTag(tag);
    row_->addChild(made, 1);
    x_ += width + gap();
    return made;
}

engine::NodeRGBA* ToolAlert::whitePage() {
    engine::NodeRGBA* page = engine::NodeRGBA::create();
    page->setContentSize(engine::Director::getInstance()->getWinSize());
    return page;
}

bool ToolAlert::createView() {
    // Stops a second call from adding another white page and setting the frame up again.
    if (getLayerCreated()) return true;
    CCAlertBase::createView();
    setAnimationType(CCAlertAnimationTypeTop);
    setTouchPriority(kAlertTouchPriority);
    const engine::Size win = getWinSize();
    addChild(engine::LayerColor::create({255, 255, 255, 255}, win.width, win.height), -1);
    return true;
}

engine::MenuItemLabel* ToolAlert::addButton(const std::string& text, float size, const engine::Point& at,
                                            const engine::Point& anchor, std::function<void()> pressed) {
    engine::MenuItemLabel* item = textButton(text, size, std::move(pressed));
    item->setAnchorPoint(anchor);
    item->setPosition(at);
    getMenu()->addChild(item);
    return item;
}

}  // namespace toolscreens
