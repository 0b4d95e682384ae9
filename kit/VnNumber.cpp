#include "kit/VnNumber.h"

#include "kit/DecimalText.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace vantorel {

namespace {

// Leading decimal integer of the text (optional sign, digits), saturated to 64 bits; 0 when the
// text starts with no digits.
long long leadingInt64(const char* s, const char* end) {
    const char* p = s;
    bool negative = false;
    if (p < end && (*p == '-' || *p == '+')) negative = *p++ == '-';
    unsigned long long magnitude = 0;
    bool overflow = false;
    for (; p < end && *p >= '0' && *p <= '9'; ++p) {
        unsigned digit = static_cast<unsigned>(*p - '0');
        if (magnitude > (std::numeric_limits<unsigned long long>::max() - digit) / 10) {
            overflow = true;
            break;
        }
        magnitude = magnitude * 10 + digit;
    }
    constexpr unsigned long long kMaxPositive = static_cast<unsigned long long>(std::numeric_limits<long long>::max());
    if (negative) {
        if (overflow || magnitude > kMaxPositive + 1) return std::numeric_limits<long long>::min();
        return magnitude == kMaxPositive + 1 ? std::numeric_limits<long long>::min()
                                             : -static_cast<long long>(magnitude);
    }
    if (overflow || magnitude > kMaxPositive) return std::numeric_limits<long long>::max();
    return static_cast<long long>(magnitude);
}

int clampToInt(long long v) {
    if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

// Rough decimal exponent of a number text (the power of ten of its first significant digit),
// used only to tell an overflow from an underflow when the exact conversion is out of range.
long decimalMagnitude(const char* p, const char* end) {
    if (p < end && (*p == '-' || *p == '+')) ++p;
    long integerDigits = 0, leadingFractionZeros = 0;
    bool significant = false;
    for (; p < end && *p >= '0' && *p <= '9'; ++p)
        if (significant || *p != '0') significant = true, ++integerDigits;
    if (p < end && *p == '.')
        for (++p; p < end && *p >= '0' && *p <= '9'; ++p)
            if (!significant) {
                if (*p == '0') ++leadingFractionZeros;
                else significant = true;
            }
    long exponent = 0;
    if (p < end && (*p == 'e' || *p == 'E')) {
        long long e = leadingInt64(p + 1, end);
        exponent = e > 100000 ? 100000 : e < -100000 ? -100000 : static_cast<long>(e);
    }
    return (integerDigits > 0 ? integerDigits : -leadingFractionZeros) + exponent;
}

// Decimal conversion of the leading number of the text, independent of the C locale (a device
// set to a comma-decimal language must still read "1.5" as one and a half). Out-of-range texts
// give an infinity or zero of their sign, as strtod does.
template <class T>
T decimalValue(const char* s, const char* end) {
    T value = 0;
    const char* p = s;
    if (p < end && *p == '+') ++p;  // from_chars refuses a plus sign that strtod accepts
    if (parseDecimal(p, end, value) == DecimalStatus::OutOfRange) {
        bool negative = p < end && *p == '-';
        T magnitude = decimalMagnitude(p, end) > 0 ? std::numeric_limits<T>::infinity() : T(0);
        return negative ? -magnitude : magnitude;
    }
    return value;
}

}  // namespace

int VnNumber::saturateToInt(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0) return std::numeric_limits<int>::max();
    if (value <= -2147483648.0) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

long long VnNumber::saturateToInt64(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 9223372036854775807.0) return std::numeric_limits<long long>::max();
    if (value <= -9223372036854775808.0) return std::numeric_limits<long long>::min();
    return static_cast<long long>(value);
}

VnNumber* VnNumber::create() { return engine::autoreleased(new VnNumber()); }

namespace {
template <class T>
VnNumber* numberOf(T value) {
    VnNumber* n = VnNumber::create();
    n->setValue(value);
    return n;
}
}  // namespace

VnNumber* VnNumber::create(bool value) { return numberOf(value); }
VnNumber* VnNumber::create(int value) { return numberOf(value); }
VnNumber* VnNumber::create(float value) { return numberOf(value); }
VnNumber* VnNumber::create(double value) { return numberOf(value); }
VnNumber* VnNumber::create(long value) { return numberOf(static_cast<long long>(value)); }
VnNumber* VnNumber::create(long long value) { return numberOf(value); }

VnNumber* VnNumber::create(const char* text) {
    if (!text) return create();
    return createWithText(text, std::strlen(text));
}

VnNumber* VnNumber::createWithText(const char* text, std::size_t length) {
    auto* n = create();
    if (text) n->fillFromText(text, length);
    return n;
}

void VnNumber::setValue(bool value) {
    bool_ = value;
    int_ = value ? 1 : 0;
    float_ = value ? 1.0f : 0.0f;
    double_ = value ? 1.0 : 0.0;
    int64_ = value ? 1 : 0;
    type_ = kTypeBool;
}

void VnNumber::setValue(int value) {
    bool_ = value != 0;
    int_ = value;
    float_ = static_cast<float>(value);
    double_ = value;
    int64_ = value;
    type_ = kTypeInt;
}

void VnNumber::setValue(float value) {
    setValue(static_cast<double>(value));
    float_ = value;
    type_ = kTypeFloat;
}

void VnNumber::setValue(double value) {
    bool_ = value != 0;  // NaN counts as non-zero, as any comparison with it does
    int_ = saturateToInt(value);
    float_ = static_cast<float>(value);
    double_ = value;
    int64_ = saturateToInt64(value);
    type_ = kTypeDouble;
}

void VnNumber::setValue(long value) { setValue(static_cast<long long>(value)); }

void VnNumber::setValue(long long value) {
    bool_ = value != 0;
    int_ = clampToInt(value);
    float_ = static_cast<float>(value);
    double_ = static_cast<double>(value);
    int64_ = value;
    type_ = kTypeInt64;
}

void VnNumber::fillFromText(const char* text, std::size_t length) {
    const char* end = text + length;
    bool hasPoint = std::memchr(text, '.', length) != nullptr;
    bool hasExponent = std::memchr(text, 'e', length) || std::memchr(text, 'E', length);
    bool isTrue = length == 4 && std::memcmp(text, "true", 4) == 0;
    bool isFalse = length == 5 && std::memcmp(text, "false", 5) == 0;

    if (isTrue || isFalse) {
        setValue(isTrue);
        return;
    }
    if (!hasPoint && !hasExponent) {
        // Whole numbers: the decimal forms of an exact integer equal the integer's own rounding,
        // so one pass over the digits gives every form.
        int64_ = leadingInt64(text, end);
        int_ = clampToInt(int64_);
        bool fits = int64_ != std::numeric_limits<long long>::max() && int64_ != std::numeric_limits<long long>::min();
        double_ = fits ? static_cast<double>(int64_) : decimalValue<double>(text, end);
        float_ = fits ? static_cast<float>(int64_) : decimalValue<float>(text, end);
        bool_ = double_ != 0;
        type_ = std::fabs(static_cast<double>(int64_)) > std::fabs(static_cast<double>(int_)) ? kTypeInt64 : kTypeInt;
        return;
    }
    double_ = decimalValue<double>(text, end);
    float_ = decimalValue<float>(text, end);
    // A zero written with decimals ("0.000000", as the writer gives a float 0) is false.
    bool_ = double_ != 0;
    if (hasExponent) {
        // The leading integer of "1e3" would be 1; the integer forms follow the value instead.
        int_ = saturateToInt(double_);
        int64_ = saturateToInt64(double_);
    } else {
        int64_ = leadingInt64(text, end);
        int_ = clampToInt(int64_);
    }
    if (hasPoint)
        type_ = std::fabs(double_) > std::fabs(static_cast<double>(float_)) ? kTypeDouble : kTypeFloat;
    else
        type_ = kTypeDouble;
}

}  // namespace vantorel
