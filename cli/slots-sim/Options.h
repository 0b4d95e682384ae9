#pragma once
// Command-line options of the slots-sim commands: "--name value" pairs and "--flag" switches,
// checked against what the command accepts, with typed readers that say what is wrong.

#include <map>
#include <string>
#include <vector>

namespace slots::sim {

struct OptionInfo {
    const char* name;  // with the leading dashes, e.g. "--spins"
    bool takesValue;
};

class Options {
public:
    // False, with the reason, for an unknown option, a missing value or a stray argument.
    bool parse(const std::vector<std::string>& args, const std::vector<OptionInfo>& accepted, std::string* error);

    [[nodiscard]] bool has(const std::string& name) const { return values_.count(name) != 0; }
    [[nodiscard]] std::string text(const std::string& name, const std::string& fallback = {}) const;
    // Leaves *value as it is when the option is absent; false (with a reason) when it is not a
    // whole number in [low, high].
    bool integer(const std::string& name, long long low, long long high, long long* value, std::string* error) const;
    bool integer(const std::string& name, int low, int high, int* value, std::string* error) const;
    bool real(const std::string& name, double low, double high, double* value, std::string* error) const;
    // A comma-separated list of whole numbers.
    bool integers(const std::string& name, std::vector<long long>* values, std::string* error) const;

private:
    std::map<std::string, std::string> values_;
};

// A whole decimal number (optional sign), nothing else.
bool parseWhole(const std::string& text, long long* value);

}  // namespace slots::sim
