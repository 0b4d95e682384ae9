#pragma once
// What a slots-sim command prints, kept apart from how: a list of sections, each with labelled
// fields and an optional table, printed as a readable text on a terminal, as one JSON object
// (--json) or as CSV lines "section,key,value" and "section,column..." (--csv).

#include <ostream>
#include <string>
#include <vector>

namespace slots::sim {

// One value with its three spellings.
struct Cell {
    std::string text;  // for people
    std::string json;  // a JSON value
    std::string csv;   // a CSV field

    static Cell number(double value, int decimals = 6);
    static Cell whole(long long value);
    // A share shown as a percentage ("12.345 %"), kept as a fraction in JSON and CSV.
    static Cell percent(double fraction, int decimals = 3);
    // "1 in 123.4" for people, the probability itself in JSON and CSV.
    static Cell oneIn(double probability);
    // 1 / probability ("123.4"; "never" and null for 0).
    static Cell reciprocal(double probability);
    static Cell words(const std::string& value);
    static Cell flag(bool value);
    static Cell list(const std::vector<int>& values);
};

struct Field {
    std::string key;    // JSON and CSV key
    std::string label;  // for people
    Cell value;
};

struct Column {
    std::string key;
    std::string label;
};

struct Section {
    std::string key;
    std::string title;
    std::vector<Field> fields;
    std::vector<Column> columns;
    std::vector<std::vector<Cell>> rows;

    Section& field(const std::string& key, const std::string& label, Cell value) {
        fields.push_back({key, label, std::move(value)});
        return *this;
    }
};

enum class OutputFormat { Text, Json, Csv };

struct Report {
    std::vector<Section> sections;
    Section& add(const std::string& key, const std::string& title) {
        sections.push_back({key, title, {}, {}, {}});
        return sections.back();
    }
    void print(OutputFormat format, std::ostream& out) const;
};

std::string jsonQuote(const std::string& text);

}  // namespace slots::sim
