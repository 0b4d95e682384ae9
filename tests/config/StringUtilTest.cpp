/*
 * Pins down the edge cases of the two string helpers, splitting and replacing.
 */
#include <gtest/gtest.h>

#include "config/StringUtil.h"

namespace {

using V = std::vector<std::string>;

TEST(Split, KeepsEmptyPiecesAsTheEmptyValue) {
    struct Case { std::string text, sep; V expected; } cases[] = {
        {"a//b", "/", {"a", "E", "b"}},
        {"a/", "/", {"a", "E"}},
        {"/a", "/", {"E", "a"}},
        {"a", "/", {"a"}},
        {"a::b::", "::", {"a", "b", "E"}},
        {"", "/", {}},
        {"abc", "", {}},
    };
    // An empty text or an empty separator gives no pieces at all, not one placeholder.
    for (auto& c : cases) EXPECT_EQ(split(c.text, c.sep, "E"), c.expected) << c.text;
}

TEST(ReplaceAll, ReplacesEveryOccurrence) {
    std::string s = "a.b..c";
    EXPECT_EQ(replace_all(s, ".", "/"), "a/b//c");
    // Matches do not overlap: the first two letters become b and the third stays.
    std::string t = "aaa";
    EXPECT_EQ(replace_all(t, "aa", "b"), "ba");
}

}  // namespace
