#pragma once
// printf into a std::string of whatever length the text needs: log lines, keys such as
// "Slots_%d", numbers written into configuration trees and reports.

#include <cstdarg>
#include <string>

namespace engine {

std::string stringf(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The same from a va_list (which it leaves unused for the caller's va_end). `ok` (when given) is
// false when the C library cannot format the text; the result is then empty.
std::string vstringf(const char* format, va_list args, bool* ok = nullptr) __attribute__((format(printf, 1, 0)));

}  // namespace engine
