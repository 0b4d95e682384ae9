/*
 * Turns values into their text, JSON and CSV spellings and prints a report in one of the three.
 * The spellings are made when a cell is built, so quoting and number formats are settled there and
 * print copies the one it needs unchanged. Section and field keys, titles and labels are plain
 * strings, which print quotes itself where the format asks for it. Sections appear in the order
 * they were added, each with its fields before its table.
 */
#include "cli/slots-sim/Report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/StringFormat.h"

namespace slots::sim {

namespace {

std::string fixed(double value, int decimals) {
    // NaN fails both comparisons and so ends up as "nan".
    if (!std::isfinite(value)) return value > 0 ? "inf" : (value < 0 ? "-inf" : "nan");
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// JSON has no infinities; they print as null.
std::string jsonNumber(double value, int decimals) { return std::isfinite(value) ? fixed(value, decimals) : "null"; }

// Quotes a field just when it holds a comma, a quote or a newline, and doubles the quotes inside:
// a"b becomes "a""b".
std::string csvField(const std::string& text) {
    if (text.find_first_of(",\"\n") == std::string::npos) return text;
    std::string out = "\"";
    for (char c : text) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

// Display width of UTF-8 text: each code point one column, East Asian ones two.
std::size_t displayWidth(const std::string& text) {
    std::size_t width = 0;
    for (std::size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length of the sequence, and the length decides the width: a
        // two-byte é counts one column, a three-byte 中 two.
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
        width += len >= 3 ? 2 : 1;
        i += static_cast<std::size_t>(len);
    }
    return width;
}

// Pads by display width, not bytes, so accented labels line up. Text wider than the column is
// returned whole, never cut.
std::string padded(const std::string& text, std::size_t width, bool right) {
    std::size_t w = displayWidth(text);
    std::string pad(w < width ? width - w : 0, ' ');
    return right ? pad + text : text + pad;
}

}  // namespace

std::string jsonQuote(const std::string& text) {
    std::string out = "\"";
    // The bytes must be unsigned: as signed chars, UTF-8 bytes from 0x80 up would be negative,
    // pass the test for control characters and be escaped. As it is, they are copied unchanged.
    for (unsigned char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\t': out += "\\t"; break;
            case '\r': out += "\\r"; break;
            default:
                if (c < 0x20) {
                    char esc[8];
                    std::snprintf(esc, sizeof esc, "\\u%04x", c);
                    out += esc;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out + "\"";
}

// An infinite value reads "inf" in text and CSV but null in JSON.
Cell Cell::number(double value, int decimals) {
    return {fixed(value, decimals), jsonNumber(value, decimals), fixed(value, decimals)};
}

Cell Cell::whole(long long value) {
    std::string digits = std::to_string(value);
    return {digits, digits, digits};
}

// The fraction gets four more decimals than the percentage: 0.95 prints as "95.000 %" and is
// stored as 0.9500000.
Cell Cell::percent(double fraction, int decimals) {
    return {fixed(fraction * 100.0, decimals) + " %", jsonNumber(fraction, decimals + 4), fixed(fraction, decimals + 4)};
}

// For 0.004 the text is "1 in 250.0" and the stored value 0.004000000. Zero is caught before the
// division and reads "never".
Cell Cell::oneIn(double probability) {
    std::string text = probability > 0 ? "1 in " + engine::stringf("%.1f", 1.0 / probability) : "never";
    return {text, jsonNumber(probability, 9), fixed(probability, 9)};
}

// Zero or less has no reciprocal, so CSV gets an empty field.
Cell Cell::reciprocal(double probability) {
    if (probability <= 0) return {"never", "null", ""};
    return {fixed(1.0 / probability, 1), jsonNumber(1.0 / probability, 1), fixed(1.0 / probability, 1)};
}

Cell Cell::words(const std::string& value) { return {value, jsonQuote(value), csvField(value)}; }

Cell Cell::flag(bool value) { return {value ? "yes" : "no", value ? "true" : "false", value ? "1" : "0"}; }

// Values are parted by spaces in text and CSV, so the list stays one CSV field without quotes;
// {1,2,3} gives "1 2 3" and [1,2,3].
Cell Cell::list(const std::vector<int>& values) {
    std::string text, json = "[";
    for (std::size_t i = 0; i < values.size(); ++i) {
        text += (i ? " " : "") + std::to_string(values[i]);
        json += (i ? "," : "") + std::to_string(values[i]);
    }
    return {text, json + "]", text};
}

void Report::print(OutputFormat format, std::ostream& out) const {
    if (format == OutputFormat::Json) {
        out << "{";
        for (std::size_t s = 0; s < sections.size(); ++s) {
            const Section& section = sections[s];
            out << (s ? ",\n " : "\n ") << jsonQuote(section.key) << ": {";
            // Carries the comma state from the fields over to "rows", which needs no comma when
            // the section has no fields.
            bool first = true;
            for (const Field& f : section.fields) {
                out << (first ? "" : ", ") << jsonQuote(f.key) << ": " << f.value.json;
                first = false;
            }
            // The columns decide whether there is a table: with columns but no rows it prints an
            // empty array, without columns "rows" is left out.
            if (!section.columns.empty()) {
                out << (first ? "" : ", ") << "\"rows\": [";
                for (std::size_t r = 0; r < section.rows.size(); ++r) {
                    out << (r ? ",\n   {" : "\n   {");
                    // Stops at the shorter of the two, so a short row just lacks its last keys.
                    for (std::size_t c = 0; c < section.columns.size() && c < section.rows[r].size(); ++c)
                        out << (c ? ", " : "") << jsonQuote(section.columns[c].key) << ": " << section.rows[r][c].json;
                    out << "}";
                }
                out << "]";
            }
            out << "}";
        }
        out << "\n}\n";
        return;
    }
    if (format == OutputFormat::Csv) {
        for (const Section& section : sections) {
            for (const Field& f : section.fields)
                out << csvField(section.key) << "," << csvField(f.key) << "," << f.value.csv << "\n";
            // Table lines follow the field lines under the same section key, with a header line of
            // column keys first.
            if (section.columns.empty()) continue;
            out << csvField(section.key);
            for (const Column& c : section.columns) out << "," << csvField(c.key);
            out << "\n";
            for (const auto& row : section.rows) {
                out << csvField(section.key);
                for (const Cell& cell : row) out << "," << cell.csv;
                out << "\n";
            }
        }
        return;
    }
    for (std::size_t s = 0; s < sections.size(); ++s) {
        const Section& section = sections[s];
        if (s) out << "\n";
        if (!section.title.empty()) out << section.title << "\n";
        std::size_t labelWidth = 0;
        for (const Field& f : section.fields) labelWidth = std::max(labelWidth, displayWidth(f.label));
        for (const Field& f : section.fields) out << "  " << padded(f.label, labelWidth, false) << "  " << f.value.text << "\n";
        if (section.columns.empty()) continue;
        // Widths start from the headers and grow to the widest cell, which takes a full pass over
        // the rows before anything is printed. Cells beyond the last column are ignored.
        std::vector<std::size_t> widths;
        for (const Column& c : section.columns) widths.push_back(displayWidth(c.label));
        for (const auto& row : section.rows)
            for (std::size_t c = 0; c < row.size() && c < widths.size(); ++c)
                widths[c] = std::max(widths[c], displayWidth(row[c].text));
        out << " ";
        // The first column is aligned left as the row's name, the others right so that digits line
        // up.
        for (std::size_t c = 0; c < section.columns.size(); ++c) out << " " << padded(section.columns[c].label, widths[c], c > 0);
        out << "\n";
        for (const auto& row : section.rows) {
            out << " ";
            for (std::size_t c = 0; c < row.size() && c < widths.size(); ++c) out << " " << padded(row[c].text, widths[c], c > 0);
            out << "\n";
        }
    }
}

}  // namespace slots::sim
