/*
 * Parses command-line arguments in two steps. First parse matches each argument against the
 * accepted options and stores the values as text; then the typed getters convert and check them on
 * request. A getter whose option was not given succeeds and leaves the caller's variable alone, so
 * defaults are simply the values set beforehand.
 */
#include "cli/slots-sim/Options.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace slots::sim {

bool parseWhole(const std::string& text, long long* value) {
    if (text.empty()) return false;
    // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would
    // otherwise reject a good number.
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(text.c_str(), &end, 10);
    // Characters left over, as in "12x", make the whole text invalid; the output is not written in
    // that case.
    if (*end != '\0' || errno == ERANGE) return false;
    *value = v;
    return true;
}

bool Options::parse(const std::vector<std::string>& args, const std::vector<OptionInfo>& accepted, std::string* error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const OptionInfo* known = nullptr;
        for (const OptionInfo& s : accepted)
            if (a == s.name) known = &s;
        if (!known) {
            *error = a.rfind("--", 0) == 0 ? "unknown option " + a : "unexpected argument '" + a + "'";
            return false;
        }
        if (!known->takesValue) {
            values_[a] = "1";
            continue;
        }
        if (i + 1 >= args.size()) {
            *error = "missing value after " + a;
            return false;
        }
        // Takes the next argument whatever it looks like, so negative numbers work as values. A
        // repeated option keeps its last value.
        values_[a] = args[++i];
    }
    return true;
}

std::string Options::text(const std::string& name, const std::string& fallback) const {
    auto it = values_.find(name);
    return it == values_.end() ? fallback : it->second;
}

bool Options::integer(const std::string& name, long long low, long long high, long long* value, std::string* error) const {
    auto it = values_.find(name);
    if (it == values_.end()) return true;
    long long v = 0;
    if (!parseWhole(it->second, &v) || v < low || v > high) {
        *error = name + " wants a whole number from " + std::to_string(low) + " to " + std::to_string(high) + ", not '" +
                 it->second + "'";
        return false;
    }
    *value = v;
    return true;
}

bool Options::integer(const std::string& name, int low, int high, int* value, std::string* error) const {
    // Starts from the caller's value, so an absent option writes the same number back.
    long long v = *value;
    if (!integer(name, static_cast<long long>(low), static_cast<long long>(high), &v, error)) return false;
    *value = static_cast<int>(v);
    return true;
}

bool Options::real(const std::string& name, double low, double high, double* value, std::string* error) const {
    auto it = values_.find(name);
    if (it == values_.end()) return true;
    char* end = nullptr;
    double v = std::strtod(it->second.c_str(), &end);
    // strtod accepts "nan" and "inf". A NaN compares false with both limits and would pass them,
    // hence the separate finiteness test.
    if (it->second.empty() || *end != '\0' || !std::isfinite(v) || v < low || v > high) {
        *error =
            name + " wants a number from " + std::to_string(low) + " to " + std::to_string(high) + ", not '" + it->second + "'";
        return false;
    }
    *value = v;
    return true;
}

bool Options::integers(const std::string& name, std::vector<long long>* values, std::string* error) const {
    auto it = values_.find(name);
    if (it == values_.end()) return true;
    values->clear();
    std::string item;
    const std::string& text = it->second;
    // Goes one step past the end so that the last item is stored too: "3,14" stores 3 at the comma
    // and 14 at the end. An empty item, as in "3,,5" or "3,", is an error.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != ',') {
            item += text[i];
            continue;
        }
        long long v = 0;
        if (!parseWhole(item, &v)) {
            *error = name + " wants whole numbers separated by commas, not '" + text + "'";
            return false;
        }
        values->push_back(v);
        item.clear();
    }
    return true;
}

}  // namespace slots::sim
