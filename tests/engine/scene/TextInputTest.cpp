// System-font text and the designer tools' edit boxes: FreeType pictures of Chinese and Latin
// text with alignment and wrapping, and what an edit box shows, keeps and tells its delegate.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/run/TouchDispatcher.h"
#include "engine/scene/EditBox.h"
#include "engine/scene/Label.h"
#include "engine/scene/MessageBox.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/SystemFont.h"

using namespace engine;

namespace {

// Columns and rows that hold any ink.
struct Ink {
    // The starting values lie outside every real picture, so the first inked pixel replaces all
    // four. Without ink, right stays -1 and the other bounds mean nothing.
    int left = 1 << 30, right = -1, top = 1 << 30, bottom = -1;
    [[nodiscard]] bool any() const { return right >= 0; }
};
// Finds the bounding box of the pixels whose fourth byte, the alpha, is above 64, so faint
// smoothed edges do not widen it. Pixels lie row by row with four bytes each: in a picture 200
// wide, the alpha of x 3, y 2 is at (2 * 200 + 3) * 4 + 3 = 1615.
Ink inkOf(const Image& image) {
    Ink ink;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (image.rgba[(std::size_t(y) * std::size_t(image.width) + std::size_t(x)) * 4 + 3] > 64) {
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y);
            }
    return ink;
}

// A zero in the box leaves that dimension to the text, as the wrapping check does with {70, 0}. An
// empty result is what the first test takes as a sign that no font is installed.
std::optional<Image> text(const std::string& s, float size, Size box = {},
                          TextHAlignment h = TextHAlignment::Left) {
    TextDefinition d;
    d.text = s;
    d.fontSize = size;
    d.dimensions = box;
    d.hAlignment = h;
    return rasteriseText(d);
}

TEST(SystemFont, DrawsChineseAndLatinWithAlignmentAndWrapping) {
    auto chinese = text("中文", 32);
    if (!chinese) GTEST_SKIP() << "no system font installed";
    EXPECT_TRUE(inkOf(*chinese).any());  // the CJK face, not a box-less fallback
    EXPECT_TRUE(chinese->premultipliedAlpha);
    // Two full-width characters at size 32 come to about 64 pixels, and 56 leaves room for
    // differences between fonts.
    EXPECT_GE(chinese->width, 56);

    auto centred = text("AB", 20, {200, 40}, TextHAlignment::Center);
    ASSERT_TRUE(centred);
    EXPECT_EQ(centred->width, 200);
    EXPECT_EQ(centred->height, 40);
    const Ink c = inkOf(*centred);
    // The middle of the ink may be 4 pixels away from the box's middle at 100, because letters
    // carry uneven space at their sides.
    EXPECT_NEAR((c.left + c.right) / 2.0, 100, 4);
    const Ink r = inkOf(*text("AB", 20, {200, 40}, TextHAlignment::Right));
    EXPECT_GT(r.right, 190);

    const Ink oneLine = inkOf(*text("WWW WWW", 20));
    const Ink wrapped = inkOf(*text("WWW WWW", 20, {70, 0}));
    // Two lines of ink must be clearly taller than one; the factor 1.5 tells a real wrap from
    // small differences in glyph height.
    EXPECT_GT(wrapped.bottom - wrapped.top, 1.5 * (oneLine.bottom - oneLine.top));
}

TEST(SystemFont, LabelsGetATextureOfTheirText) {
    if (!installSystemFontRenderer()) GTEST_SKIP() << "no system font installed";
    LabelTTF* label = LabelTTF::create("Spin 旋转", "Arial", 24);
    EXPECT_NE(label->getTexture(), nullptr);
    EXPECT_GT(label->getContentSize().width, 40);
    // The renderer is static, so it is taken out again to keep later tests from inheriting it. The
    // checks above do not stop the test when they fail, so they still reach this line.
    LabelTTF::setTextRenderer(nullptr);
}

// Writes every notification into one list, so a test can check the order of the calls as well as
// the text that came with them.
class RecordingDelegate : public EditBoxDelegate {
public:
    void editBoxEditingDidBegin(EditBox*) override { calls.push_back("begin"); }
    void editBoxEditingDidEnd(EditBox*) override { calls.push_back("end"); }
    void editBoxTextChanged(EditBox*, const std::string& text) override { calls.push_back("text:" + text); }
    void editBoxReturn(EditBox*) override { calls.push_back("return"); }
    std::vector<std::string> calls;
};

TEST(EditBoxes, InputModesKeepOnlyWhatTheyAllow) {
    struct Case {
        EditBoxInputMode mode;
        const char* typed;
        const char* kept;
    };
    // Numeric keeps digits and a leading minus, so the second minus and the point go. Decimal also
    // keeps the first point but not the next. The phone number ends in a space because only the
    // letters of "ext" are dropped.
    const Case cases[] = {
        {EditBoxInputMode::Numeric, "-12a3-4.5", "-12345"},
        {EditBoxInputMode::Decimal, "-1.2.3x", "-1.23"},
        {EditBoxInputMode::PhoneNumber, "+44 (20) 7946-0958 ext", "+44 (20) 7946-0958 "},
        {EditBoxInputMode::SingleLine, "two\nlines", "twolines"},
        {EditBoxInputMode::Any, "any\nthing 中", "any\nthing 中"},
    };
    for (const Case& c : cases) EXPECT_EQ(EditBox::filterForMode(c.mode, c.typed), c.kept) << c.typed;
}

TEST(EditBoxes, ShowsThePlaceholderTheTextOrBulletsAndKeepsWholeCharacters) {
    EditBox* box = EditBox::create({200, 40}, Scale9Sprite::create());
    box->setPlaceHolder("Reel length");
    box->setPlaceholderFontColor({128, 128, 128});
    box->setFontColor({255, 255, 0});
    // With no text set, the one label shows the placeholder in the placeholder's colour; setText
    // below switches both its string and its colour.
    EXPECT_EQ(box->getLabel()->getString(), "Reel length");
    EXPECT_EQ(box->getLabel()->getColor(), Color3B(128, 128, 128));

    box->setText("42");
    EXPECT_EQ(box->getLabel()->getString(), "42");
    EXPECT_EQ(box->getLabel()->getColor(), Color3B(255, 255, 0));
    box->setInputFlag(EditBoxInputFlag::Password);
    // One bullet stands for each character, so "42" shows two.
    EXPECT_EQ(box->getLabel()->getString(), "\u2022\u2022");

    box->setInputFlag(EditBoxInputFlag::Sensitive);
    // The limit counts bytes. "ab中" takes 2 + 3 bytes and a cut at 4 would leave part of the last
    // character, so that character goes entirely and 2 bytes remain.
    box->setMaxLength(4);
    box->setText("ab中");  // 5 bytes: the cut may not split the Chinese character
    EXPECT_EQ(box->getText(), "ab");
}

TEST(EditBoxes, TellTheDelegateAndOpenTheKeyboardOnATap) {
    EditBox* box = EditBox::create({200, 40}, nullptr);
    box->setPosition(100, 100);  // centred there: covers (0, 80) to (200, 120)
    box->setInputMode(EditBoxInputMode::Numeric);
    box->setReturnType(KeyboardReturnType::Done);
    RecordingDelegate delegate;
    box->setDelegate(&delegate);
    EditBox* opened = nullptr;
    // The handler is static and captures a local variable by reference, so it has to be cleared
    // before the test returns.
    EditBox::setKeyboardHandler([&](EditBox* b) { opened = b; });

    // At y 200 this touch is above the box's upper edge at 120, so the box must not claim it.
    Touch* outside = Touch::create(1, {100, 200});
    EXPECT_FALSE(box->ccTouchBegan(outside, nullptr));
    Touch* inside = Touch::create(1, {150, 110});
    ASSERT_TRUE(box->ccTouchBegan(inside, nullptr));
    box->ccTouchEnded(inside, nullptr);
    EXPECT_EQ(opened, box);
    EXPECT_TRUE(box->isEditing());
    EXPECT_EQ(box->getLabel()->getString(), "|");  // the caret while editing

    // Keyboard input passes through the numeric filter before it is stored, and the delegate hears
    // the filtered "75", not what was typed.
    box->setTextFromKeyboard("7x5");
    box->endEditing(true);  // the "done" key
    EXPECT_EQ(box->getText(), "75");
    // The end of editing is reported before the return, which belongs to endEditing(true).
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"begin", "text:75", "end", "return"}));
    EditBox::setKeyboardHandler(nullptr);
}

TEST(MessageBoxes, GoToTheHostsHandler) {
    std::vector<std::string> shown;
    // The handler receives title, message and button text in that order. It captures a local list,
    // hence the reset to null below.
    setMessageBoxHandler([&](const std::string& t, const std::string& m, const std::string& b) {
        shown = {t, m, b};
    });
    showMessageBox("Saved", "The reel strips were written.", "Close");
    EXPECT_EQ(shown, (std::vector<std::string>{"Saved", "The reel strips were written.", "Close"}));
    setMessageBoxHandler(nullptr);
    showMessageBox("Nobody", "listens");  // logged, no crash
}

}  // namespace
