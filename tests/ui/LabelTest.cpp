/*
 * Checks the number and text labels: how values are written and counted up, where each character
 * lands, how bitmap-font text wraps and aligns, and how effects run letter by letter. Fixture art
 * with known glyph sizes makes the positions and widths exact sums that can be worked out by hand.
 * Timed behaviour is stepped in frames of 1/60 second and checked just before and just after the
 * moment it should happen. Characters are addressed by their index in the text, and a space or
 * line break takes an index too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/action/ActionInterval.h"
#include "engine/scene/Sprite.h"
#include "tests/ui/UiTestFixture.h"
#include "ui/label/CCAnimateLabel.h"
#include "ui/label/CCLabelSpriteFrame.h"
#include "ui/label/TextCodec.h"
#include "ui/label/VnLabelBMFont.h"
#include "ui/label/VnLabelBMFontAnimated.h"
#include "ui/label/VnLabelSpriteFrame.h"

namespace {

using engine::Point;
using slots::test::UiTest;
using vantorel::VnLabelBMFont;
using vantorel::VnLabelSpriteFrame;

// Digits of the fixture atlas are 20 x 30, "," and "." 8 x 30; "Tall/A" is 25 x 40, "Tall/B" 15 x 30.
constexpr const char* kDigits = "Num/";
constexpr const char* kDigitsTexture = "Digits.pvr.ccz";
constexpr const char* kFont = "Font/Test.fnt";

class LabelTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The atlas has to be loaded before a label is created, because the labels find their
        // characters as frames named prefix plus character, such as "Num/1".
        loadAtlas("Digits.plist");
    }
    // Both sprite-frame labels keep their characters in a batch, tagged by index in the text, but
    // the two classes are told apart here by a cast. The node passed in must be one of the two. An
    // index without a sprite gives null.
    static engine::Sprite* character(const engine::Node* label, int index) {
        const engine::Node* batch = dynamic_cast<const VnLabelSpriteFrame*>(label)
                                        ? static_cast<const VnLabelSpriteFrame*>(label)->getCharacterBatch()
                                        : static_cast<const CCLabelSpriteFrame*>(label)->getCharacterBatch();
        return dynamic_cast<engine::Sprite*>(batch->getChildByTag(index));
    }
    // A character's bottom-left corner in the label's own space.
    static Point cornerInLabel(const engine::Node* label, const engine::Sprite* sprite) {
        // Position minus anchor is the corner in the batch's space, and adding the batch's own
        // position moves it into the label's. This holds as long as neither the sprite nor the
        // batch is scaled or rotated.
        const Point local = sprite->getPosition() - sprite->getAnchorPointInPoints();
        return sprite->getParent()->getPosition() + local;
    }
};

// Counts the calls a label makes when it has finished counting, so that a missing call and a
// repeated one both show.
struct CounterDelegate : CCAnimateLabelDelegate {
    int calls = 0;
    void animatedLabelDidUpdated(CCAnimateLabel*) override { ++calls; }
};

// --- number formatting -------------------------------------------------------------------------

struct FormatCase {
    double value;
    LabelFormat format;
    const char* text;
};

TEST_F(LabelTest, NumbersAreWrittenWithThousandsSeparators) {
    // The default format writes two decimals for the smaller amounts and drops them from 100,000
    // on: 99,999.5 keeps its ".50" while 100,000 has none. The integer format cuts the fraction
    // instead of rounding, so 1,234,567.9 ends in 567.
    const FormatCase cases[] = {
        {99999.5, LabelFormatDefault, "99,999.50"}, {100000, LabelFormatDefault, "100,000"},
        {100000, LabelFormatInteger, "100,000"},    {7, LabelFormatInteger, "7"},
        {1234.5, LabelFormatDefault, "1,234.50"},   {50, LabelFormatDefault, "50.00"},
        {0, LabelFormatDefault, "0.00"},            {999, LabelFormatDefault, "999.00"},
        {1234567, LabelFormatDefault, "1,234,567"}, {1234567.9, LabelFormatInteger, "1,234,567"},
        {123456789, LabelFormatInteger, "123,456,789"},
    };
    for (const FormatCase& c : cases) EXPECT_EQ(CCAnimateLabel::formatNumber(c.value, c.format), c.text) << c.value;
}

TEST_F(LabelTest, NegativeNumbersShowAsZero) {
    CCAnimateLabel* label = CCAnimateLabel::create("", kDigits, kDigitsTexture);
    // The value is raised to zero before it is written, so the default format gives "0.00" and no
    // minus sign, for which the digit atlas would need a picture.
    label->updateLabelNumber(-5, false);
    EXPECT_EQ(label->getString(), "0.00");
}

// --- counting ----------------------------------------------------------------------------------

TEST_F(LabelTest, AShortWholeNumberCountMovesAtLeastOneUnitPerTick) {
    // The label is made and set up inside the lambda and then fetched back from the scene by its
    // tag.
    runScene()->addChild([&] {
        auto* label = CCAnimateLabel::create("0", kDigits, kDigitsTexture);
        label->setLabelFormat(LabelFormatInteger);
        label->setTag(1);
        return label;
    }());
    auto* label = static_cast<CCAnimateLabel*>(director->getRunningScene()->getChildByTag(1));
    CounterDelegate delegate;
    label->setDelegate(&delegate);
    label->updateLabelNumber(0, 3, true);
    // Spread evenly over the usual 1.5 s, three units would need 90 frames. With at least one
    // whole unit per tick the count is done after three, and the delegate has been called once.
    frames(3);
    EXPECT_EQ(label->getString(), "3");
    EXPECT_FALSE(label->isCounting());
    EXPECT_EQ(delegate.calls, 1);
}

TEST_F(LabelTest, ASineInCountStartsSlowlyAndEndsExactlyOnTime) {
    engine::Scene* scene = runScene();
    CCAnimateLabel* label = CCAnimateLabel::create("0", kDigits, kDigitsTexture);
    scene->addChild(label);
    CounterDelegate delegate;
    label->setDelegate(&delegate);
    // A count lasts 1.5 s, or 90 frames, whatever the distance, and by default follows the sine-in
    // curve 1 - cos(t * pi / 2).
    label->updateLabelNumber(0, 1000000, true);
    frames(9);  // a tenth of the time
    const double early = label->getCurrentNumber();
    EXPECT_GT(early, 0);
    EXPECT_LT(early, 0.02 * 1000000);  // 1 - cos(0.05 pi) = 1.2 %
    // 54 of 90 frames have passed, so t is 0.6 and the curve is at 1 - cos(0.3 pi), about 41 %. A
    // linear count would already be at 60 % and fail here.
    frames(45);
    const double half = label->getCurrentNumber();
    EXPECT_LT(half, 0.5 * 1000000);
    frames(35);  // 89 frames
    EXPECT_LT(label->getCurrentNumber(), 1000000);
    EXPECT_EQ(delegate.calls, 0);
    frames(1);  // 90 frames: 1.5 s
    // Exact equality is meant: the last tick has to land on the target itself, not on a rounded
    // result of the curve.
    EXPECT_EQ(label->getCurrentNumber(), 1000000);
    EXPECT_EQ(label->getString(), "1,000,000");
    EXPECT_EQ(delegate.calls, 1);
    // Further frames must not report the end a second time.
    frames(10);
    EXPECT_EQ(delegate.calls, 1);
}

TEST_F(LabelTest, EasingCurvesRunFromZeroToOne) {
    // The exponential curves stop a hair short of their ends (by 0.001 and 2^-11).
    for (int type = 1; type <= 11; ++type) {
        SCOPED_TRACE(type);
        // The two exponential curves don't quite reach their ends, so they get a wider tolerance
        // than the others.
        const bool exponential = type == AnimateTypeExponentialIn || type == AnimateTypeExponentialInOut;
        EXPECT_NEAR(CCAnimateLabel::easedProgress(AnimateType(type), 0, 3), 0, exponential ? 1e-3 : 1e-6);
        EXPECT_NEAR(CCAnimateLabel::easedProgress(AnimateType(type), 1, 3), 1, exponential ? 1e-3 : 1e-6);
    }
    // With rate 3, ease-in is t cubed: 0.5 gives 0.125. Ease-in-out does the same over each half
    // at half the height, so 0.25 becomes 0.5 cubed divided by 2, or 0.0625.
    EXPECT_FLOAT_EQ(CCAnimateLabel::easedProgress(AnimateTypeEaseIn, 0.5f, 3), 0.125f);
    EXPECT_FLOAT_EQ(CCAnimateLabel::easedProgress(AnimateTypeEaseInOut, 0.25f, 3), 0.0625f);
    EXPECT_FLOAT_EQ(CCAnimateLabel::easedProgress(AnimateTypeSineInOut, 0.5f, 3), 0.5f);
    // A type that isn't in the enum falls back to linear, so progress 0.3 comes back as 0.3.
    EXPECT_FLOAT_EQ(CCAnimateLabel::easedProgress(AnimateType(42), 0.3f, 3), 0.3f);
}

TEST_F(LabelTest, CountingDownShowsTheTargetAtOnce) {
    engine::Scene* scene = runScene();
    CCAnimateLabel* label = CCAnimateLabel::create("0", kDigits, kDigitsTexture);
    scene->addChild(label);
    // Only upward counts are animated. Here the target is below the start, so it is shown at once
    // without a single frame being stepped.
    label->updateLabelNumber(500, 200, true);
    EXPECT_EQ(label->getString(), "200.00");
    EXPECT_FALSE(label->isCounting());
}

TEST_F(LabelTest, ANewCountStopsTheRunningOneAndGoesOnFromTheNumberShown) {
    engine::Scene* scene = runScene();
    CCAnimateLabel* label = CCAnimateLabel::create("0", kDigits, kDigitsTexture);
    // A linear curve makes the halfway value easy to state: 45 of 90 frames towards 600 is 300.
    label->setAnimateType(AnimateTypeLinear);
    scene->addChild(label);
    label->updateLabelNumber(0, 600, true);
    frames(45);  // half way
    const double shown = label->getCurrentNumber();
    EXPECT_NEAR(shown, 300, 1);
    // Without a starting number the count goes on from the one on display, about 300, so the
    // player sees no jump. It also gets a full 90 frames of its own; the rest of the old count is
    // dropped.
    label->updateLabelNumber(1200, true);
    EXPECT_EQ(label->getFromNumber(), shown);
    frames(90);
    EXPECT_EQ(label->getCurrentNumber(), 1200);
}

// One fitting case: the value shown, the width it should fit into and the scale that must result.
struct FitCase {
    double value;
    float perfectWidth;
    float scale;
};

TEST_F(LabelTest, ALabelShrinksToItsPerfectWidthButNeverGrows) {
    // "100,000" is 6 x 20 + 8 = 128 points wide; "12" is 40.
    const FitCase cases[] = {{100000, 51.2f, 0.4f}, {12, 100, 1}, {100000, -1, 1}};
    for (const FitCase& c : cases) {
        CCAnimateLabel* label = CCAnimateLabel::create("", kDigits, kDigitsTexture);
        label->setLabelFormat(LabelFormatInteger);
        label->updateLabelNumber(c.value, false);
        label->setPerfectWidth(c.perfectWidth);
        EXPECT_FLOAT_EQ(label->getScale(), c.scale) << c.value << " into " << c.perfectWidth;
    }
    // Without any drawable character the label is 0 wide; fitting it scales by 1.
    CCAnimateLabel* blank = CCAnimateLabel::create("", "NoSuchDigits/", kDigitsTexture);
    // No frame matches this prefix, so the text has a value but no width. Fitting must not divide
    // by that zero.
    blank->updateLabelNumber(5, false);
    blank->setPerfectWidth(100);
    EXPECT_EQ(blank->getContentSize().width, 0);
    EXPECT_FLOAT_EQ(blank->getScale(), 1);
}

// --- sprite-frame layout -----------------------------------------------------------------------

TEST_F(LabelTest, SettingTheSameTextDoesNotRebuildTheCharacters) {
    VnLabelSpriteFrame* label = VnLabelSpriteFrame::create("12", kDigits, kDigitsTexture);
    // Hiding a character serves as a marker: if it is still hidden after setString, the characters
    // were left alone; if it is visible again, they were set up anew.
    character(label, 0)->setVisible(false);
    label->setString("12");
    EXPECT_FALSE(character(label, 0)->isVisible());
    label->setString("13");
    EXPECT_TRUE(character(label, 0)->isVisible());
}

TEST_F(LabelTest, LinesStepDownByTheHeightOfTheLineAbove) {
    VnLabelSpriteFrame* label = VnLabelSpriteFrame::create("A\nB", "Tall/", kDigitsTexture);
    // The width is that of the wider line, 25. The height is 40 for A, a gap of 1 and another 40:
    // the step down follows the line above, so B's own 30 doesn't count.
    EXPECT_EQ(label->getContentSize(), engine::Size(25, 81));
    const Point a = cornerInLabel(label, character(label, 0));
    // Index 2, because the line break holds index 1.
    const Point b = cornerInLabel(label, character(label, 2));
    EXPECT_FLOAT_EQ(a.y + 40, 81);  // the first line's top touches the label's top
    EXPECT_FLOAT_EQ(b.y, 0);        // the last line rests on the bottom
}

TEST_F(LabelTest, SpacesAndMissingCharactersTakeTheWidestCharacterOfTheLine) {
    VnLabelSpriteFrame* label = VnLabelSpriteFrame::create("1x1 1", kDigits, kDigitsTexture);
    // There is no picture for "x" and none for a space, so both are given 20, the widest character
    // of the line. All five places are then 20 wide and the last "1" starts at 4 x 20 = 80.
    EXPECT_EQ(label->getContentSize().width, 5 * 20);
    EXPECT_FLOAT_EQ(cornerInLabel(label, character(label, 4)).x, 80);
    label->setCharacterOffset(Point(2, 1));  // 2 points after each character
    // The spacing counts between characters only: five characters have four gaps, so 100 grows to
    // 108 and nothing is added after the last one.
    EXPECT_EQ(label->getContentSize().width, 5 * 20 + 4 * 2);
}

TEST_F(LabelTest, CharactersTakeTheLabelsColourAndOpacity) {
    VnLabelSpriteFrame* label = VnLabelSpriteFrame::create("10", kDigits, kDigitsTexture);
    label->setColor({255, 200, 0});
    label->setOpacity(128);
    EXPECT_EQ(character(label, 1)->getDisplayedColor(), engine::Color3B(255, 200, 0));
    EXPECT_EQ(character(label, 1)->getDisplayedOpacity(), 128);
    // The changed text must keep the opacity set earlier, so it can't be a one-time setting on the
    // characters that existed then.
    label->setString("11");
    EXPECT_EQ(character(label, 0)->getDisplayedOpacity(), 128);
}

TEST_F(LabelTest, TheOlderSpriteFrameLabelLaysLinesFromTheBottomUp) {
    CCLabelSpriteFrame* label = CCLabelSpriteFrame::create("A\nB", "Tall/", kDigitsTexture);
    // Here each line takes its own height: 30 for B, a gap of 1 and 40 for A make 71, where
    // VnLabelSpriteFrame gives 81 for the same text.
    EXPECT_EQ(label->getContentSize(), engine::Size(25, 71));
    EXPECT_FLOAT_EQ(character(label, 2)->getPositionY(), 15);       // B: half its height
    EXPECT_FLOAT_EQ(character(label, 0)->getPositionY(), 31 + 20);  // A: above B's line and the gap
    CCLabelSpriteFrame* digits = CCLabelSpriteFrame::create("1 1", kDigits, kDigitsTexture);
    EXPECT_EQ(digits->getContentSize().width, 60);  // the space takes the widest so far
    // A fixed default width replaces the widest-so-far rule for the space, and the label is laid
    // out again at once: 20 + 5 + 20 = 45.
    digits->setDefaultCharacterWidth(5);
    EXPECT_EQ(digits->getContentSize().width, 45);
}

// --- bitmap fonts ------------------------------------------------------------------------------
// The fixture font: line height 20; "A" 10 wide (advance 10), "B" 10 wide at x offset 1 (advance
// 11), "W" 30, "i" 4 wide with advance 3, a space advancing 6; kerning A->B -2.

TEST_F(LabelTest, ABitmapFontLabelPlacesGlyphsWithOffsetsAndKerning) {
    VnLabelBMFont* label = VnLabelBMFont::create("AB", kFont);
    ASSERT_NE(label, nullptr);
    // A advances 10, kerning takes back 2, and B advances 11: 19 in all. The height is one line.
    EXPECT_EQ(label->getContentSize(), engine::Size(19, 20));
    EXPECT_EQ(label->letterAt(0)->getPosition(), Point(5, 11));
    // B's pen position is 10 - 2 = 8. Its x offset of 1 puts its left edge at 9, and half its
    // width of 10 puts the centre at 14.
    EXPECT_EQ(label->letterAt(1)->getPosition(), Point(14, 11));
    EXPECT_EQ(label->letterAt(1)->getTextureRect(), engine::Rect(11, 0, 10, 14));
    // A glyph wider than its advance widens the label at the end.
    EXPECT_EQ(VnLabelBMFont::create("i", kFont)->getContentSize().width, 4);
}

TEST_F(LabelTest, BitmapFontLinesStackFromTheTop) {
    VnLabelBMFont* label = VnLabelBMFont::create("A\nB", kFont);
    // B's line is the wider one at 11, its full advance, and two lines of 20 make 40.
    EXPECT_EQ(label->getContentSize(), engine::Size(11, 40));
    // The first line sits one line height above the last: 11 + 20 = 31.
    EXPECT_FLOAT_EQ(label->letterAt(0)->getPositionY(), 31);
    EXPECT_FLOAT_EQ(label->letterAt(2)->getPositionY(), 11);
    EXPECT_FLOAT_EQ(label->letterAt(2)->getPositionX(), 6);  // no kerning across the break
}

// One wrapping case: the text, the width to fit, whether a word may be split, and the text
// expected on display.
struct WrapCase {
    const char* text;
    float width;
    bool breakWithoutSpace;
    const char* wrapped;
};

TEST_F(LabelTest, BitmapFontTextWrapsToTheWidth) {
    const WrapCase cases[] = {
        {"AB AB", 30, false, "AB\nAB"},
        {"AB AB", -1, false, "AB AB"},
        {"AAAA", 25, true, "AA\nAA"},
        {"AAAA", 25, false, "AAAA"},   // one word longer than the line stays whole
        {"WA", 20, true, "W\nA"},      // a letter wider than the line still gets one
        {"W", 10, true, "W"},
        {"AB  \nAB", 100, false, "AB\nAB"},  // trailing spaces before a newline go
    };
    // "AB AB" measures 19 + 6 + 19 = 44, too much for 30, so it breaks at the space, which
    // disappears. "AAAA" may be split at 25 because two letters take 20 and a third would make 30.
    // A width of -1 means no wrapping.
    for (const WrapCase& c : cases) {
        VnLabelBMFont* label = VnLabelBMFont::create(c.text, kFont);
        label->setLineBreakWithoutSpace(c.breakWithoutSpace);
        label->setWidth(c.width);
        EXPECT_EQ(label->getDisplayedText(), vantorel::utf8ToUtf16(c.wrapped)) << c.text << " in " << c.width;
        // Wrapping changes only the displayed text. The string that was set stays as it was, so a
        // later change of width can start from the original.
        EXPECT_EQ(label->getString(), c.text);
    }
}

struct AlignCase {
    engine::TextHAlignment alignment;
    float secondLineX;  // centre of the "A" of line two
};

TEST_F(LabelTest, LinesAlignWithinTheLabelsWidth) {
    // The label is 19 wide, from "AB", and the lone "A" is 10, leaving 9 to share out. Its centre
    // is at 5 on the left, 4.5 + 5 = 9.5 in the middle and 9 + 5 = 14 on the right.
    const AlignCase cases[] = {{engine::TextHAlignment::Left, 5},
                               {engine::TextHAlignment::Center, 9.5f},
                               {engine::TextHAlignment::Right, 14}};
    for (const AlignCase& c : cases) {
        VnLabelBMFont* label = VnLabelBMFont::create("AB\nA", kFont, -1, c.alignment);
        EXPECT_FLOAT_EQ(label->letterAt(3)->getPositionX(), c.secondLineX) << int(c.alignment);
        // The widest line has no room to move, so B stays at 14 under each alignment.
        EXPECT_FLOAT_EQ(label->letterAt(1)->getPositionX(), 14) << int(c.alignment);
    }
}

TEST_F(LabelTest, KerningAndSpaceWidthSettingsWidenTheText) {
    VnLabelBMFont* label = VnLabelBMFont::create("A A", kFont);
    // 10 + 6 + 10 = 26. A space width of 10 instead of the font's 6 makes it 30, and a letter
    // kerning of 1 for each of the three characters makes it 33.
    EXPECT_EQ(label->getContentSize().width, 26);
    label->setSpaceWidth(10);
    EXPECT_EQ(label->getContentSize().width, 30);
    label->setLetterKerning(1);
    EXPECT_EQ(label->getContentSize().width, 33);
    label->setString("A\nA");
    label->setLineKerning(4);
    EXPECT_EQ(label->getContentSize().height, 44);
    // The line kerning goes between the lines: 20 + 4 = 24 from one to the next, and 20 + 4 + 20 =
    // 44 overall.
    EXPECT_FLOAT_EQ(label->letterAt(0)->getPositionY() - label->letterAt(2)->getPositionY(), 24);
    EXPECT_FLOAT_EQ(label->letterAt(2)->getPositionY(), 11);  // the last line still on the bottom
}

TEST_F(LabelTest, AnUnreadableFontGivesNoLabelAndLeavesNoLetters) {
    EXPECT_EQ(VnLabelBMFont::create("AB", "Font/Missing.fnt"), nullptr);
    VnLabelBMFont* label = VnLabelBMFont::create("AB", kFont);
    // Losing the font on an existing label also removes its letters and size, so nothing is left
    // over from the old font. The label itself stays usable.
    label->setFntFile("Font/Missing.fnt");
    EXPECT_EQ(label->letterAt(0), nullptr);
    EXPECT_EQ(label->getContentSize(), engine::Size(0, 0));
    VnLabelBMFont* empty = VnLabelBMFont::create();
    ASSERT_NE(empty, nullptr);
    // A label made without a font accepts text and remembers it.
    empty->setString("AB");
    EXPECT_EQ(empty->getString(), "AB");
}

TEST_F(LabelTest, BitmapFontLettersDrawFromThePage) {
    engine::Scene* scene = runScene();
    VnLabelBMFont* label = VnLabelBMFont::create("AB", kFont);
    label->setColor({0, 255, 0});
    scene->addChild(label);
    frames(1);
    // One quad per letter, drawn from the font's page picture, carrying the label's colour.
    const auto quads = renderer.quadsNamed("Font/Test.png");
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0].color, engine::Color3B(0, 255, 0));
}

// --- letter effects ----------------------------------------------------------------------------

TEST_F(LabelTest, StaggeredLetterActionsStartInTurnAndTheLastCarriesTheCall) {
    engine::Scene* scene = runScene();
    auto* label = vantorel::VnLabelBMFontAnimated::create("AAA", kFont);
    scene->addChild(label);
    int calls = 0;
    // The label asks for a function that makes the action, since each letter needs its own action
    // object. With three letters and 1 s the starts are 0.5 s apart: at 0, 0.5 and 1 s.
    label->runActionOnAllSpritesSequentially([] { return engine::ScaleTo::create(0, 2); }, 1.0f, false,
                                             [&] { ++calls; });
    auto letters = label->letters();
    ASSERT_EQ(letters.size(), 3u);
    // The checks sit on both sides of each start: frame 29 is just before the second letter's at
    // 0.5 s, frame 31 just after it, and frame 61 just after the last one's at 1 s.
    frames(29);
    EXPECT_EQ(letters[0]->getScale(), 2);
    EXPECT_EQ(letters[1]->getScale(), 1);
    frames(2);
    EXPECT_EQ(letters[1]->getScale(), 2);
    EXPECT_EQ(letters[2]->getScale(), 1);
    // Two letters are done and the call has still not come; it belongs to the last letter.
    EXPECT_EQ(calls, 0);
    frames(30);
    EXPECT_EQ(letters[2]->getScale(), 2);
    EXPECT_EQ(calls, 1);

    label->setCharScale(7, 3);  // out of range: ignored
    auto* one = vantorel::VnLabelBMFontAnimated::create("A", kFont);
    // A single letter leaves no gap to divide the time by, and no action is started on it.
    one->runActionOnAllSpritesSequentially([] { return engine::ScaleTo::create(0, 2); }, 1.0f);
    EXPECT_EQ(one->getLettersNode()->getChildren()[0]->numberOfRunningActions(), 0u);
}

TEST_F(LabelTest, TheTypewriterRevealsLettersOneAfterAnother) {
    engine::Scene* scene = runScene();
    auto* label = vantorel::VnLabelBMFontAnimated::create("ABA", kFont);
    scene->addChild(label);
    // The letters are scaled to 0 at once and then appear in turn over half a second, so after 31
    // frames the last one is at full size too.
    label->animateInTypewriter(0.5f);
    auto letters = label->letters();
    EXPECT_EQ(letters[2]->getScale(), 0);
    frames(31);
    for (auto* letter : letters) EXPECT_EQ(letter->getScale(), 1);
}

}  // namespace
