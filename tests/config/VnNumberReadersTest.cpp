/*
 * Checks that the path readers of the configuration convert the kit's number objects, and that
 * they return the caller's default for a null marker. Values are placed in small dictionaries and
 * read back by path.
 */
#include <gtest/gtest.h>

#include <string>

#include "config/ConfigUtil.h"
#include "engine/core/Dictionary.h"
#include "kit/VnNull.h"
#include "kit/VnNumber.h"

using vantorel::VnNumber;

namespace {

// Trees decoded from archives carry the kit's numbers; the typed readers take each as its kind.
TEST(ConfigReadersWithKitNumbers, EachKindReadsAsItsNumber) {
    // An int64 too large for int is clamped, so 5000000000 reads as 2147483647. Fractions are cut
    // toward zero, -2.9 giving -2, and floating kinds print with six decimals.
    struct Case {
        const char* name;
        engine::Ref* value;
        int i;
        double d;
        bool b;
        const char* text;
    } cases[] = {
        {"bool", VnNumber::create(true), 1, 1.0, true, "1"},
        {"false", VnNumber::create(false), 0, 0.0, false, "0"},
        {"int", VnNumber::create(-12), -12, -12.0, true, "-12"},
        {"int64", VnNumber::create(5000000000LL), 2147483647, 5e9, true, "5000000000"},
        {"float", VnNumber::create(2.5f), 2, 2.5, true, "2.500000"},
        {"double", VnNumber::create(-2.9), -2, -2.9, true, "-2.900000"},
        {"parsed double", VnNumber::create("1e3"), 1000, 1000.0, true, "1000.000000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* root = engine::Dictionary::create();
        auto* inner = engine::Dictionary::create();
        inner->setObject(c.value, "v");
        root->setObject(inner, "A");
        // The default 99 differs from every expected number, so a reader that fell back would be
        // noticed. Slash and dot both separate path steps.
        EXPECT_EQ(intAtPath(root, "A/v", 99), c.i);
        EXPECT_DOUBLE_EQ(doubleAtPath(root, "A.v", 99.0), c.d);
        EXPECT_FLOAT_EQ(floatAtPath(root, "A/v", 99.0f), static_cast<float>(c.d));
        // The default is the opposite of the expected value, since a fixed one would hide a
        // fallback in half the cases.
        EXPECT_EQ(boolAtPath(root, "A/v", !c.b), c.b);
        EXPECT_EQ(stringAtPath(root, "A/v", "default")->getString(), c.text);
        EXPECT_TRUE(configvalue::isScalar(c.value));
    }
}

TEST(ConfigReadersWithKitNumbers, NullMarkerIsNotAScalar) {
    auto* root = engine::Dictionary::create();
    root->setObject(vantorel::VnNull::create(), "n");
    EXPECT_EQ(intAtPath(root, "n", 7), 7);
    EXPECT_FLOAT_EQ(floatAtPath(root, "n", 1.5f), 1.5f);
    EXPECT_EQ(stringAtPath(root, "n", "d")->getString(), "d");
}

}  // namespace
