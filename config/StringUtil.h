#pragma once
// Small text helpers the path code rests on.

#include <string>
#include <vector>

// Replaces every occurrence of `from`, searching again from the start after each replacement.
// `to` must not contain `from`, or this would not end.
std::string& replace_all(std::string& text, const std::string& from, const std::string& to);

// Splits on the whole separator, keeping empty pieces as `emptyValue`:
// split("a//b", "/", "") gives a, "", b. An empty text or separator gives no pieces.
std::vector<std::string> split(const std::string& text, std::string separator, std::string emptyValue);
