#pragma once
// A number as the keyed coder and the JSON reader keep it: one value held in five parallel forms
// (bool, int, float, double, 64-bit) plus the kind it was made as. Readers ask for the form they
// need and never rely on the kind, because a number read back from JSON may come back as another
// kind than it was written (a float 2.0 is written "2.000000" and may read back as a float or a
// double).

#include <cstddef>

#include "engine/core/Ref.h"

namespace vantorel {

class VnNumber : public engine::Ref {
public:
    // Kind codes, stored as the value type.
    enum Type { kTypeBool = 0, kTypeInt = 1, kTypeFloat = 2, kTypeDouble = 3, kTypeInt64 = 4 };

    static VnNumber* create();  // 0 of type int
    static VnNumber* create(bool value);
    static VnNumber* create(int value);
    static VnNumber* create(float value);
    static VnNumber* create(double value);
    static VnNumber* create(long value);  // int64_t on this platform
    static VnNumber* create(long long value);
    // From number text, as the JSON reader matched it; a null text gives 0 of type int.
    static VnNumber* create(const char* text);
    static VnNumber* createWithText(const char* text, std::size_t length);

    [[nodiscard]] int valueType() const { return type_; }
    [[nodiscard]] bool boolValue() const { return bool_; }
    [[nodiscard]] int intValue() const { return int_; }
    [[nodiscard]] float floatValue() const { return float_; }
    [[nodiscard]] double doubleValue() const { return double_; }
    [[nodiscard]] long long int64Value() const { return int64_; }

    void setValue(bool value);
    void setValue(int value);
    void setValue(float value);
    void setValue(double value);
    void setValue(long value);
    void setValue(long long value);

    // Defined conversions of a floating value to the integer forms: out-of-range values and
    // infinities saturate, NaN gives 0 (JSON text such as 1e999 reaches these).
    static int saturateToInt(double value);
    static long long saturateToInt64(double value);

private:
    VnNumber() = default;
    void fillFromText(const char* text, std::size_t length);

    bool bool_ = false;
    int int_ = 0;
    float float_ = 0.0f;
    double double_ = 0.0;
    long long int64_ = 0;
    int type_ = kTypeInt;
};

}  // namespace vantorel
