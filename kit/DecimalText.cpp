/*
 * Reads and writes floating-point text through one of two back ends, picked at compile time by
 * __cpp_lib_to_chars. The C-library reader screens the text first, because strtod accepts forms
 * from_chars refuses, then translates errno and the end pointer into the same statuses. Both
 * readers take only a leading number, so "12abc" gives 12, and leave the caller's value alone
 * unless the result is Ok.
 */
#include "kit/DecimalText.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <version>

namespace vantorel {

namespace {

// from_chars takes neither leading space nor a plus sign nor hexadecimal, which strtod would.
bool startsLikeFromChars(const char* p, const char* last) {
    // Only one minus is skipped: "-5" passes on its 5, while "-", "--5" and "-+5" are refused.
    if (p < last && *p == '-') ++p;
    if (p == last) return false;
    const char c = *p;
    return (c >= '0' && c <= '9') || c == '.' || c == 'i' || c == 'I' || c == 'n' || c == 'N';
}

// Without this test strtod would read "0x1F" as 31, where from_chars gives 0.
bool startsHexadecimal(const char* p, const char* last) {
    if (p < last && *p == '-') ++p;
    return last - p >= 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X');
}

template <class T>
DecimalStatus parseWithCLibrary(const char* first, const char* last, T& value) {
    if (!startsLikeFromChars(first, last)) return DecimalStatus::Invalid;
    if (startsHexadecimal(first, last)) {
        // from_chars reads the "0" and stops at the "x".
        value = *first == '-' ? -T(0) : T(0);
        return DecimalStatus::Ok;
    }
    const std::string text(first, last);  // strtod needs the terminating zero
    char* end = nullptr;
    // strtod sets errno on failure but does not clear it on success, so a stale ERANGE would be
    // misread. "1e999" gives infinity with ERANGE and is out of range; the text "inf" gives
    // infinity without it and is Ok.
    errno = 0;
    // A float goes through strtof, since narrowing strtod's result would round twice.
    const T parsed = sizeof(T) == sizeof(float) ? T(std::strtof(text.c_str(), &end)) : T(std::strtod(text.c_str(), &end));
    // The first character alone can pass the screen, as in "." or "nice", with no number behind
    // it.
    if (end == text.c_str()) return DecimalStatus::Invalid;
    // strtod also flags a subnormal result that from_chars gives as a value.
    if (errno == ERANGE && (parsed == 0 || std::isinf(parsed))) return DecimalStatus::OutOfRange;
    value = parsed;
    return DecimalStatus::Ok;
}

#if defined(__cpp_lib_to_chars)
template <class T>
DecimalStatus parseWithCharconv(const char* first, const char* last, T& value) {
    T parsed = 0;
    auto result = std::from_chars(first, last, parsed, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) return DecimalStatus::OutOfRange;
    if (result.ec != std::errc()) return DecimalStatus::Invalid;
    value = parsed;
    return DecimalStatus::Ok;
}
#endif

}  // namespace

DecimalStatus parseDecimalWithCLibrary(const char* first, const char* last, double& value) {
    return parseWithCLibrary(first, last, value);
}

DecimalStatus parseDecimalWithCLibrary(const char* first, const char* last, float& value) {
    return parseWithCLibrary(first, last, value);
}

void appendFixed6WithCLibrary(double value, std::string& out) {
    char buf[400];  // the largest double has 309 integer digits
    const int n = std::snprintf(buf, sizeof buf, "%.6f", value);
    // snprintf returns the length it wanted, which may exceed the buffer, so the count is held to
    // what was written. The longest finite text is 317 characters: sign, 309 digits, point and six
    // decimals.
    if (n > 0) out.append(buf, std::size_t(n) < sizeof buf ? std::size_t(n) : sizeof buf - 1);
}

#if defined(__cpp_lib_to_chars)

bool decimalTextUsesCharconv() { return true; }

DecimalStatus parseDecimal(const char* first, const char* last, double& value) {
    return parseWithCharconv(first, last, value);
}

DecimalStatus parseDecimal(const char* first, const char* last, float& value) {
    return parseWithCharconv(first, last, value);
}

void appendFixed6(double value, std::string& out) {
    // to_chars skips printf's parsing and its locale; the digits are the same.
    char buf[400];
    // to_chars writes no terminator; result.ptr marks the end of the text.
    auto result = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 6);
    out.append(buf, result.ptr);
}

#else

bool decimalTextUsesCharconv() { return false; }

DecimalStatus parseDecimal(const char* first, const char* last, double& value) {
    return parseWithCLibrary(first, last, value);
}

DecimalStatus parseDecimal(const char* first, const char* last, float& value) {
    return parseWithCLibrary(first, last, value);
}

void appendFixed6(double value, std::string& out) { appendFixed6WithCLibrary(value, out); }

#endif

}  // namespace vantorel
