/*
 * Checks the value classes that keep one entry per resolution type and derive the missing ones. A
 * type's own entry comes back as stored; otherwise an entry of a base design is scaled by a factor
 * tied to the wanted type, and with no suitable entry the result is zero or empty. Points, sizes
 * and rectangles scale each component, numbers depend on the kind they were stored as, and strings
 * are passed on unchanged. Most tests name the type; the last lets the shared resolution helper
 * supply it.
 */
#include <gtest/gtest.h>

#include "config/VnResNumber.h"
#include "config/VnResPoint.h"
#include "config/VnResRect.h"
#include "config/VnResSize.h"
#include "config/VnResString.h"
#include "config/VnResolutionHelper.h"
#include "tests/support/LeakCheck.h"

using namespace vantorel;
using engine::Point;

TEST(VnResPoint, DerivesMissingTypesFromTheBaseDesigns) {
    // One value has only the base design and the other also has variants, so each row shows the
    // fallback beside the preferred source. For type 6 that is 0.387 x 100 = 38.7 against 0.387 x
    // 1000 = 387.
    VnResPoint* base = VnResPoint::create({{0, {100, 200}}});
    VnResPoint* withVariants = VnResPoint::create({{0, {100, 200}}, {1, {10, 20}}, {2, {1000, 2000}}, {11, {300, 400}}});
    struct Case {
        VnResolutionType type;
        Point baseOnly;
        Point all;
    } cases[] = {
        {0, {100, 200}, {100, 200}},           // stored values come back unscaled
        {3, {51.5f, 103}, {5.15f, 10.3f}},     // 0.515 of variant 1 when present
        {4, {51.5f, 103}, {51.5f, 103}},       // 0.515 of the base design
        {5, {60.4f, 120.8f}, {60.4f, 120.8f}},
        {6, {38.7f, 77.4f}, {387, 774}},       // 0.387 of variant 2 when present
        {7, {38.7f, 77.4f}, {38.7f, 77.4f}},
        {8, {61.8f, 123.6f}, {618, 1236}},
        {9, {61.8f, 123.6f}, {61.8f, 123.6f}},
        {10, {0, 0}, {150, 200}},              // half of the 1536x2048 design
        {11, {0, 0}, {300, 400}},              // no base design answers for the big tablet
        {1, {0, 0}, {10, 20}},
        {12, {0, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        Point a = base->getPointForType(c.type);
        Point b = withVariants->getPointForType(c.type);
        // Scaled values such as 100 x 0.515 have no exact binary form, so they are compared with a
        // small tolerance.
        EXPECT_FLOAT_EQ(a.x, c.baseOnly.x) << c.type;
        EXPECT_FLOAT_EQ(a.y, c.baseOnly.y) << c.type;
        EXPECT_FLOAT_EQ(b.x, c.all.x) << c.type;
        EXPECT_FLOAT_EQ(b.y, c.all.y) << c.type;
    }
    base->setPoint({1, 2}, 6);  // a type's own value wins over derivation
    EXPECT_EQ(base->getPointForType(6), Point(1, 2));
}

TEST(VnResSizeAndRect, ScaleEveryComponent) {
    VnResSize* size = VnResSize::create({{0, {1000, 500}}});
    EXPECT_FLOAT_EQ(size->getSizeForType(9).width, 618);
    EXPECT_FLOAT_EQ(size->getSizeForType(9).height, 309);
    EXPECT_EQ(size->getSizeForType(11), engine::Size());

    VnResRect* rect = VnResRect::create({{11, {10, 20, 300, 400}}});
    // The position is scaled along with the size: 10, 20 becomes 5, 10. Halves are exact in
    // floating point, so plain equality works here.
    EXPECT_EQ(rect->getRectForType(10), engine::Rect(5, 10, 150, 200));
    // The entry for type 11 serves type 10 but not type 8, which needs a base design that this
    // rectangle lacks.
    EXPECT_EQ(rect->getRectForType(8), engine::Rect());
}

TEST(VnResNumber, ScalesFloatsTruncatesIntsAndKeepsBools) {
    VnResNumber* n = VnResNumber::create();
    n->setNumber(35, 0);
    EXPECT_EQ(n->intValueForType(8), 21);  // 35 x 0.618 = 21.63
    // The stored kind decides, not the reading: an int is truncated however it is read.
    EXPECT_FLOAT_EQ(n->floatValueForType(8), 21.0f);
    EXPECT_DOUBLE_EQ(n->doubleValueForType(3), 18.0);  // 35 x 0.515 = 18.025
    EXPECT_EQ(n->intValueForType(0), 35);
    EXPECT_EQ(n->intValueForType(11), 0);
    EXPECT_FALSE(n->boolValueForType(11));

    n->setNumber(1000, 0);
    // A product that came out a hair under 618 would be truncated to 617, so the scaling has to
    // avoid that rounding error before it cuts.
    EXPECT_EQ(n->intValueForType(9), 618);  // exact, not 617
    EXPECT_EQ(n->intValueForType(7), 387);

    // -35 x 0.618 = -21.63, where rounding down would give -22.
    n->setNumber(-35, 0);
    EXPECT_EQ(n->intValueForType(8), -21);  // truncated toward zero

    VnResNumber* flag = VnResNumber::create();
    flag->setNumber(true, 0);
    EXPECT_TRUE(flag->boolValueForType(6));
    EXPECT_EQ(flag->intValueForType(0), 1);
    EXPECT_EQ(flag->intValueForType(8), 1);  // a bool is never scaled (1 x 0.618 would be 0)
    EXPECT_FLOAT_EQ(flag->floatValueForType(6), 1.0f);

    // A stored float is multiplied, whatever reads it.
    VnResNumber* width = VnResNumber::create({{0, 35.0f}});
    EXPECT_FLOAT_EQ(width->floatValueForType(8), 21.63f);
    EXPECT_EQ(width->intValueForType(8), 21);

    // Values given to create are kept as floats even when written as whole numbers: 100 x 0.387
    // reads 38.7. The same 100 passed to setNumber as an int would be cut to 38.
    VnResNumber* font = VnResNumber::create({{11, 120}, {0, 100}});
    EXPECT_FLOAT_EQ(font->floatValueForType(11), 120);
    EXPECT_FLOAT_EQ(font->floatValueForType(10), 60);
    EXPECT_FLOAT_EQ(font->floatValueForType(6), 38.7f);
    font->setNumber(2.5, 6);  // a double replaces the entry
    EXPECT_DOUBLE_EQ(font->doubleValueForType(6), 2.5);
}

// Type 10 takes the text of type 11 and type 6 that of type 0, the same sources as for numbers. A
// missing or null text reads as an empty string object, so callers need no null check.
TEST(VnResString, TakesTheBaseTextUnscaled) {
    VnResString* s = VnResString::create({{0, "Font/Title.fnt"}, {11, "Font/Title-HD.fnt"}});
    EXPECT_EQ(s->getStringForType(6)->getString(), "Font/Title.fnt");
    EXPECT_EQ(s->getStringForType(10)->getString(), "Font/Title-HD.fnt");
    VnResString* empty = VnResString::create();
    ASSERT_NE(empty->getStringForType(6), nullptr);
    EXPECT_EQ(empty->getStringForType(6)->getString(), "");
    empty->setString(nullptr, 6);
    EXPECT_EQ(empty->getStringForType(6)->getString(), "");
}

TEST(VnResValues, ReadTheSharedHelpersType) {
    slots::test::allowLeaksInThisTest();  // the shared helper lives for the process
    VnResolutionHelper* helper = VnResolutionHelper::sharedResolutionHelper();
    // The helper is shared by the whole process, so its type is saved here and put back at the
    // end. The checks between are EXPECTs, which do not leave the test, so the restoring line is
    // reached even when one fails.
    VnResolutionType saved = helper->getResolutionType();
    VnResPoint* p = VnResPoint::create({{0, {100, 200}}});
    helper->fitResolution(kVnResolution480x800);
    EXPECT_FLOAT_EQ(p->getPoint().x, 38.7f);
    // The same point object now answers for another resolution, which shows that the type is
    // looked up at each read. Its only entry is the base design, which does not serve this tablet
    // size, so the point is zero.
    helper->fitResolution(kVnResolution1536x2048);
    EXPECT_EQ(p->getPoint(), Point());
    helper->fitResolution(saved);
}
