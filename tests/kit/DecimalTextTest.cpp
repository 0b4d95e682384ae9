// The C-library way of reading and writing decimals (what the browser build uses) must give
// exactly what <charconv> gives on the desktop: the JSON text and the numbers read from saves
// and settings may not differ between the two builds.

#include "kit/DecimalText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

using vantorel::DecimalStatus;

namespace {

// Reads one text in both ways and requires the same status and the same value, including whatever
// a failed reading leaves in the output.
template <class T>
void expectSameReading(const std::string& text) {
    SCOPED_TRACE(text);
    // Both outputs start at 7, so a reader that changes its output on failure while the other does
    // not is noticed.
    T viaCharconv = T(7), viaC = T(7);
    const DecimalStatus a = vantorel::parseDecimal(text.data(), text.data() + text.size(), viaCharconv);
    const DecimalStatus b = vantorel::parseDecimalWithCLibrary(text.data(), text.data() + text.size(), viaC);
    EXPECT_EQ(a, b);
    // NaN can have many bit patterns, so for it only being NaN counts. Everything else is compared
    // by bytes, which also tells -0 from 0.
    if (std::isnan(viaCharconv)) {
        EXPECT_TRUE(std::isnan(viaC));
    } else {
        EXPECT_EQ(std::memcmp(&viaCharconv, &viaC, sizeof(T)), 0) << viaCharconv << " vs " << viaC;
    }
}

}  // namespace

TEST(DecimalText, BothWaysReadTheSameNumbers) {
    // Without <charconv> behind parseDecimal, the comparison would not test what it is meant to.
    ASSERT_TRUE(vantorel::decimalTextUsesCharconv()) << "the desktop build should compare against <charconv>";
    const char* texts[] = {
        "0", "-0", "1.5", "-1.5", ".5", "5.", "1e3", "1E-3", "1e", "1e+", "12abc", "0.1", "3.14159265358979323846",
        "1e308", "1e309", "-1e309", "1e-320", "1e-400", "4.9e-324", "3.4e38", "3.5e38", "1e-46",
        "inf", "-Infinity", "nan", "NaN(1)", "0x1A", "-0x10", "", "-", ".", " 1", "+1", "--1", "abc", "1,5",
        "123456789012345678901234567890", "0.000000000000000000000000000001",
    };
    // The types have different limits: 1e308 fits a double but overflows a float, and 1e-46 is
    // below the smallest float.
    for (const char* text : texts) {
        expectSameReading<double>(text);
        expectSameReading<float>(text);
    }
}

TEST(DecimalText, ReadsOnlyTheGivenRange) {
    const std::string text = "2.5e10";
    double value = 0;
    // The range ends after "2.5". A plain strtod would run on to the terminating zero and give
    // 25000000000.
    EXPECT_EQ(vantorel::parseDecimalWithCLibrary(text.data(), text.data() + 3, value), DecimalStatus::Ok);
    EXPECT_EQ(value, 2.5);
}

TEST(DecimalText, BothWaysWriteTheSameSixDecimals) {
    const double values[] = {0.0, -0.0, 1.5, -1.5, 0.1, 2.0 / 3, 1e-7, 5e-7, 4.9999995e-7, 0.0000005, 123456.7890125,
                             1e20, -1e300, std::numeric_limits<double>::max(), std::numeric_limits<double>::denorm_min(),
                             std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                             std::nan("")};
    for (double v : values) {
        std::string a, b;
        vantorel::appendFixed6(v, a);
        vantorel::appendFixed6WithCLibrary(v, b);
        EXPECT_EQ(a, b) << v;
    }
    std::string big;
    vantorel::appendFixed6(std::numeric_limits<double>::max(), big);
    // The largest double has 309 digits before the point; the point and six decimals add 7, so
    // nothing may be cut off or written with an exponent.
    EXPECT_EQ(big.size(), 309u + 7u);
}
