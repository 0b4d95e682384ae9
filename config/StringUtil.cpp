/*
 * Plain substring search and replace, working in place, and splitting into a new list.
 */
#include "config/StringUtil.h"

std::string& replace_all(std::string& text, const std::string& from, const std::string& to) {
    if (from.empty()) return text;
    // Starting over also catches matches that a replacement creates: "//" to "/" turns "a///b"
    // into "a//b", then "a/b".
    for (std::string::size_type pos = text.find(from); pos != std::string::npos; pos = text.find(from))
        text.replace(pos, from.size(), to);
    return text;
}

std::vector<std::string> split(const std::string& text, std::string separator, std::string emptyValue) {
    std::vector<std::string> out;
    if (text.empty() || separator.empty()) return out;
    std::string::size_type start = 0;
    for (auto match = text.find(separator); match != std::string::npos; match = text.find(separator, start)) {
        out.push_back(match == start ? emptyValue : text.substr(start, match - start));
        start = match + separator.size();
    }
    // A trailing separator leaves start at the text's size, so "a/" ends with an emptyValue piece.
    out.push_back(start >= text.size() ? emptyValue : text.substr(start));
    return out;
}
