#pragma once
// Locale-free decimal text for floating-point numbers: reading the leading number of a text and
// writing six fixed decimals. Where the standard library has floating-point <charconv> (the
// desktop's) it does the work; elsewhere (the browser build's libc++) the C library's strtod and
// "%.6f" stand in, which read and write the same text there because that C library knows only
// the "C" locale. Both ways are compiled everywhere so tests can hold them to the same results.

#include <string>

namespace vantorel {

enum class DecimalStatus { Ok, Invalid, OutOfRange };

// The leading number of [first, last) as std::from_chars reads it in general format: an
// optional minus, digits with an optional point and exponent, or "inf"/"nan"; no leading space,
// plus sign or hexadecimal. `value` is set only when the status is Ok.
DecimalStatus parseDecimal(const char* first, const char* last, double& value);
DecimalStatus parseDecimal(const char* first, const char* last, float& value);
// "%f" of the value: six decimals, a point whatever the locale ("1.500000", "-0.000000", "inf").
void appendFixed6(double value, std::string& out);

// The C-library way, used where <charconv> has no floating point.
DecimalStatus parseDecimalWithCLibrary(const char* first, const char* last, double& value);
DecimalStatus parseDecimalWithCLibrary(const char* first, const char* last, float& value);
void appendFixed6WithCLibrary(double value, std::string& out);

// Whether the standard library's <charconv> does the work in this build.
bool decimalTextUsesCharconv();

}  // namespace vantorel
