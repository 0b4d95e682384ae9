/*
 * Pins down how VnNumber turns text, numbers and bools into a kind plus int, int64, double and
 * bool forms. Text goes through create() and a table of expected forms, out-of-range values show
 * where the integer forms clamp, and setValue() on a single object shows that kind and forms
 * change together.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "kit/VnNumber.h"

using vantorel::VnNumber;

namespace {

// One row per input text; the four forms are expected together, whatever the kind.
struct TextCase {
    const char* text;
    int type;
    int intForm;
    long long int64Form;
    double doubleForm;
    bool boolForm;
};

TEST(VnNumber, TextGivesKindAndForms) {
    // A decimal point alone does not settle the kind: "0.1" is a float and "0.7" a double. Integer
    // forms cut toward zero, so "-2.9" gives -2, and beyond the int range they clamp: "3000000000"
    // gives 2147483647.
    const TextCase cases[] = {
        {"12", VnNumber::kTypeInt, 12, 12, 12.0, true},
        {"0", VnNumber::kTypeInt, 0, 0, 0.0, false},
        {"-7", VnNumber::kTypeInt, -7, -7, -7.0, true},
        {"3000000000", VnNumber::kTypeInt64, 2147483647, 3000000000LL, 3e9, true},
        {"-3000000000", VnNumber::kTypeInt64, -2147483647 - 1, -3000000000LL, -3e9, true},
        {"1.5", VnNumber::kTypeFloat, 1, 1, 1.5, true},
        {"0.1", VnNumber::kTypeFloat, 0, 0, 0.1, true},
        {"0.7", VnNumber::kTypeDouble, 0, 0, 0.7, true},
        {"2.9", VnNumber::kTypeFloat, 2, 2, 2.9, true},
        {"2.3", VnNumber::kTypeDouble, 2, 2, 2.3, true},
        {"-2.9", VnNumber::kTypeFloat, -2, -2, -2.9, true},
        {"1e3", VnNumber::kTypeDouble, 1000, 1000, 1000.0, true},
        {"1.5e3", VnNumber::kTypeFloat, 1500, 1500, 1500.0, true},
        {"0.5e-3", VnNumber::kTypeFloat, 0, 0, 0.0005, true},
        {"0.000000", VnNumber::kTypeFloat, 0, 0, 0.0, false},  // a float 0 as the writer gives it
        {"true", VnNumber::kTypeBool, 1, 1, 1.0, true},
        {"false", VnNumber::kTypeBool, 0, 0, 0.0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        VnNumber* n = VnNumber::create(c.text);
        EXPECT_EQ(n->valueType(), c.type);
        EXPECT_EQ(n->intValue(), c.intForm);
        EXPECT_EQ(n->int64Value(), c.int64Form);
        // Tolerates only a few units in the last place, so "0.1" must keep full double precision
        // though its kind is float; 0.1f widened to double would fail here.
        EXPECT_DOUBLE_EQ(n->doubleValue(), c.doubleForm);
        EXPECT_EQ(n->boolValue(), c.boolForm);
    }
}

TEST(VnNumber, NullTextAndNoArgumentGiveIntZero) {
    // The cast picks the text overload, which a bare nullptr would not name.
    for (VnNumber* n : {VnNumber::create(static_cast<const char*>(nullptr)), VnNumber::create()}) {
        EXPECT_EQ(n->valueType(), VnNumber::kTypeInt);
        EXPECT_EQ(n->intValue(), 0);
        EXPECT_FALSE(n->boolValue());
    }
}

TEST(VnNumber, HugeAndNonFiniteValuesSaturateTheIntegerForms) {
    const double inf = std::numeric_limits<double>::infinity();
    const long long maxLL = std::numeric_limits<long long>::max(), minLL = std::numeric_limits<long long>::min();
    struct Case {
        double value;
        int i;
        long long i64;
    } cases[] = {
        {inf, 2147483647, maxLL},           {-inf, -2147483647 - 1, minLL}, {1e300, 2147483647, maxLL},
        {-1e300, -2147483647 - 1, minLL},   {std::nan(""), 0, 0},           {-2.9, -2, -2},
        {2147483647.9, 2147483647, 2147483647},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        VnNumber* n = VnNumber::create(c.value);
        EXPECT_EQ(n->intValue(), c.i);
        EXPECT_EQ(n->int64Value(), c.i64);
        VnNumber* f = VnNumber::create(static_cast<float>(c.value));
        EXPECT_EQ(f->valueType(), VnNumber::kTypeFloat);
        // Infinities, 1e300 and NaN fail this condition (NaN compares false), so their float
        // copies are checked for kind alone. 2147483647.9 passes it and rounds to 2147483648 as a
        // float, so its int form must clamp.
        if (std::fabs(c.value) < 1e30) {
            EXPECT_EQ(f->intValue(), c.i);
        }
    }
    // JSON text beyond the double range reaches the same path.
    VnNumber* big = VnNumber::create("1e999");
    EXPECT_EQ(big->valueType(), VnNumber::kTypeDouble);
    EXPECT_TRUE(std::isinf(big->doubleValue()));
    EXPECT_EQ(big->intValue(), 2147483647);
    EXPECT_EQ(VnNumber::create("-1e999")->int64Value(), minLL);
    EXPECT_EQ(VnNumber::create("1e-999")->doubleValue(), 0.0);
    // About 1e20, past the int64 limit of about 9.2e18, so the form clamps instead of wrapping.
    EXPECT_EQ(VnNumber::create("99999999999999999999")->int64Value(), maxLL);
}

TEST(VnNumber, SettersFillEveryFormAndTheKind) {
    // One object takes all the values, so a form left over from the previous setValue() would show
    // up.
    VnNumber* n = VnNumber::create();
    n->setValue(true);
    EXPECT_EQ(n->valueType(), VnNumber::kTypeBool);
    EXPECT_EQ(n->intValue(), 1);
    EXPECT_DOUBLE_EQ(n->doubleValue(), 1.0);
    n->setValue(2.5f);
    EXPECT_EQ(n->valueType(), VnNumber::kTypeFloat);
    EXPECT_EQ(n->intValue(), 2);
    EXPECT_FLOAT_EQ(n->floatValue(), 2.5f);
    n->setValue(5000000000LL);
    EXPECT_EQ(n->valueType(), VnNumber::kTypeInt64);
    EXPECT_EQ(n->int64Value(), 5000000000LL);
    EXPECT_DOUBLE_EQ(n->doubleValue(), 5e9);
    n->setValue(0);
    EXPECT_EQ(n->valueType(), VnNumber::kTypeInt);
    EXPECT_FALSE(n->boolValue());
}

}  // namespace
