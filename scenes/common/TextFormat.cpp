/*
 * Copies a text through once from left to right, putting the next number of the list in place of
 * each number mark.
 */
#include "scenes/common/TextFormat.h"

namespace scenes {

std::string formatNumbers(const std::string& format, std::initializer_list<long long> numbers) {
    std::string out;
    auto next = numbers.begin();
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%' || i + 1 >= format.size()) {
            out += format[i];
            continue;
        }
        if (format[i + 1] == '%') {
            out += '%';
            ++i;
            continue;
        }
        // Steps over at most two l, so %lld is taken whole, while %llld fails the test below and
        // is copied as text.
        std::size_t j = i + 1;
        while (j < format.size() && format[j] == 'l' && j < i + 3) ++j;
        if (j < format.size() && (format[j] == 'd' || format[j] == 'i' || format[j] == 'u')) {
            if (next != numbers.end()) out += std::to_string(*next++);
            i = j;
            continue;
        }
        out += format[i];
    }
    return out;
}

}  // namespace scenes
