/*
 * Checks the JSON reader and writer through the VnJSON facade. Reader tests feed in text and
 * compare either the error trace or the tree written back as text, and writer tests build trees by
 * hand and compare the exact output. A failure adds one message per level that gives up, innermost
 * first, and the facade hands out the outermost one as the error. Number tests look closely at the
 * kind of each value, because float, double and integer values are written differently.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "KitTestUtil.h"
#include "engine/core/Array.h"
#include "engine/core/Dictionary.h"
#include "engine/core/Value.h"
#include "kit/VnJSON.h"
#include "kit/VnJsonParser.h"
#include "kit/VnJsonWriter.h"
#include "kit/VnNull.h"
#include "kit/VnNumber.h"

using engine::Array;
using engine::Dictionary;
using engine::String;
using vantorel::VnError;
using vantorel::VnJSON;
using vantorel::VnNumber;

namespace {

// Gives empty arrays nested to the given depth, so nested(2) is "[[]]".
std::string nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

struct ReadFailure {
    const char* text;
    std::vector<std::string> trace;  // innermost first; the facade reports the last
};

TEST(VnJsonReader, FailuresLeaveTheirTraceInnermostFirst) {
    const std::string tooDeep = nested(513);
    // Close neighbours here end in different messages. An unclosed string of plain characters
    // reports the terminator as control character 0x0, but one that ends right after a complete
    // escape reports an unexpected EOF. Likewise "[" alone is end of input in the array, while "[
    // " fails as a missing value.
    const ReadFailure cases[] = {
        {"", {"Unexpected end of string"}},
        {"\"alone\"", {"Valid fragment, but not JSON"}},
        {"{} x", {"Garbage after JSON"}},
        {"[1,]", {"Trailing comma disallowed in array"}},
        {"{\"a\":1 , }", {"Trailing comma disallowed in object"}},
        {"-01", {"Leading 0 disallowed in number"}},
        {"1.", {"No digits after decimal point"}},
        {"1e", {"No digits after exponent"}},
        {"+1", {"Leading + disallowed in number"}},
        {"-", {"No digits after initial minus"}},
        {"[tru]", {"Expected 'true'", "Expected value while parsing array"}},
        {"[fals]", {"Expected 'false'", "Expected value while parsing array"}},
        {"[nul]", {"Expected 'null'", "Expected value while parsing array"}},
        {"[x]", {"Unrecognised leading character", "Expected value while parsing array"}},
        {"[", {"End of input while parsing array"}},
        {"[1", {"End of input while parsing array"}},
        {"[ ", {"Unexpected end of string", "Expected value while parsing array"}},
        {"{", {"End of input while parsing object"}},
        {"{1:2}", {"Object key string expected"}},
        {"{\"a\" 1}", {"Expected ':' separating key and value"}},
        {"{\"a\":}", {"Unrecognised leading character", "Object value expected for key: a"}},
        {"{\"a\x01\":1}", {"Unescaped control character '0x1'", "Object key string expected"}},
        {"[\"a\tb\"]", {"Unescaped control character '0x9'", "Expected value while parsing array"}},
        {"[\"abc", {"Unescaped control character '0x0'", "Expected value while parsing array"}},
        {"[\"a\\x\"]", {"Illegal escape sequence '0x78'", "Expected value while parsing array"}},
        {"[\"a\\", {"Illegal escape sequence '0x0'", "Expected value while parsing array"}},
        {"[\"a\\n", {"Unexpected EOF while parsing string", "Expected value while parsing array"}},
        {"[\"\\u0041", {"Unexpected EOF while parsing string", "Expected value while parsing array"}},
        {"[\"\\u12\"]",
         {"Missing hex digit in quad", "Missing hex quad", "Broken unicode character",
          "Expected value while parsing array"}},
        {"[\"\\uD83D\"]",
         {"Missing low character in surrogate pair", "Broken unicode character", "Expected value while parsing array"}},
        {"[\"\\uD83D\\u00\"]",
         {"Missing hex digit in quad", "Missing low character in surrogate pair", "Broken unicode character",
          "Expected value while parsing array"}},
        {"[\"\\uD83D\\u0041\"]",
         {"Invalid low surrogate char", "Broken unicode character", "Expected value while parsing array"}},
        {"[\"\\uDE00\"]",
         {"Invalid high character in surrogate pair", "Broken unicode character", "Expected value while parsing array"}},
    };
    // One instance serves all the cases, so each failing read must replace the trace of the one
    // before, or the exact comparison below fails.
    VnJSON* json = VnJSON::create();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        VnError* error = nullptr;
        EXPECT_EQ(json->objectWithString(c.text, &error), nullptr);
        EXPECT_EQ(kittest::traceMessages(json), c.trace);
        ASSERT_NE(error, nullptr);
        EXPECT_EQ(error->domain(), "VnJsonErrorDomain");
        // The error handed out is the outermost, so for a bad value inside an array it says only
        // that a value was expected. The precise cause is at the front of the trace.
        EXPECT_EQ(error->localizedDescription()->getString(), c.trace.back());
    }
    VnError* error = nullptr;
    // Depth 513 is one more than the reader accepts by default; the test of accepted texts shows
    // that 512 still parses.
    EXPECT_EQ(json->objectWithString(tooDeep.c_str(), &error), nullptr);
    EXPECT_EQ(kittest::traceMessages(json).front(), "Nested too deep");
    EXPECT_EQ(static_cast<VnError*>(json->errorTrace()->objectAtIndex(0))->code(), vantorel::kVnJsonErrorDepth);
    // Null text has its own error code and message, separate from empty text, which fails as an
    // unexpected end of string.
    EXPECT_EQ(json->objectWithString(nullptr, &error), nullptr);
    EXPECT_EQ(error->code(), vantorel::kVnJsonErrorNullText);
    EXPECT_EQ(error->localizedDescription()->getString(), "Json string is NULL");
}

TEST(VnJsonReader, ErrorCodesMatchTheirKind) {
    struct Case {
        const char* text;
        // Codes are written as plain numbers here, so renumbering the constants makes this test
        // fail. The value belongs to the outermost error: the bad escape inside an array gives 3,
        // the code of the array's own complaint.
        int code;
    } cases[] = {{"[1,]", 9}, {"{}x", 10}, {"\"s\"", 4}, {"[\"\\q\"]", 3}, {"+1", 2}, {"[", 11}, {"", 11}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        VnError* error = nullptr;
        VnJSON::create()->objectWithString(c.text, &error);
        ASSERT_NE(error, nullptr);
        EXPECT_EQ(error->code(), c.code);
    }
    VnJSON* json = VnJSON::create();
    json->objectWithString("[\"\\q\"]");
    // The escape's own code is still available at index 0 of the trace, where the innermost error
    // is kept.
    EXPECT_EQ(static_cast<VnError*>(json->errorTrace()->objectAtIndex(0))->code(), vantorel::kVnJsonErrorEscape);
}

TEST(VnJsonReader, AcceptedTexts) {
    struct Case {
        const char* text;
        const char* rewritten;  // the tree written back compactly
    } cases[] = {
        {"{}   ", "{}"},
        {" \t\n\v\f\r[ ]\r\n", "[]"},
        {"[1 2]", "[1,2]"},
        {"{\"a\":1 \"b\":2}", R"({"a":1,"b":2})"},
        {"{\"a\":1,\"a\":2}", R"({"a":2})"},
        {"[-0, 0.5e-3, 1.5, 12, 3000000000, true, false, null]",
         "[0,0.000500,1.500000,12,3000000000,true,false,null]"},
        {R"(["\"\\\/\b\f\n\r\t"])", R"(["\"\\/\b\f\n\r\t"])"},
        {"[\"caf\xC3\xA9 \xFF\"]", "[\"caf\xC3\xA9 \xFF\"]"},  // bytes of 128 and above pass unchanged
        {R"(["\u0041\u00e9\u20AC"])", "[\"A\xC3\xA9\xE2\x82\xAC\"]"},
        {R"(["\uD83D\uDE00"])", "[\"\xF0\x9F\x98\x80\"]"},
        {R"(["\uDBFF\uDFFF"])", "[\"\xF4\x8F\xBF\xBF\"]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(kittest::jsonOf(kittest::parse(c.text)), c.rewritten);
    }
    EXPECT_NE(kittest::parse(nested(512).c_str()), nullptr);
    VnJSON* unlimited = VnJSON::create();
    // A maximum depth of 0 turns the limit off, so 600 levels parse where the default would stop
    // after 512.
    unlimited->setMaxDepth(0);
    EXPECT_NE(unlimited->objectWithString(nested(600).c_str()), nullptr);
}

TEST(VnJsonReader, NumbersKeepTheKindTheirTextGives) {
    auto* a = dynamic_cast<Array*>(kittest::parse("[1.5, 0.7, 1e3, 12, true]"));
    ASSERT_NE(a, nullptr);
    // 1.5 is exact as a float, whereas 0.7 rounded to a float falls to about 0.69999999 and is
    // kept as a double. 1e3 would also be exact as a float yet is expected to be a double, so
    // exactness alone does not decide the kind.
    const int kinds[] = {VnNumber::kTypeFloat, VnNumber::kTypeDouble, VnNumber::kTypeDouble, VnNumber::kTypeInt,
                         VnNumber::kTypeBool};
    for (std::size_t i = 0; i < a->count(); ++i)
        EXPECT_EQ(static_cast<VnNumber*>(a->objectAtIndex(i))->valueType(), kinds[i]) << i;
    // A JSON null becomes a VnNull object in the array, not a null pointer, so it still takes up
    // an index.
    EXPECT_NE(dynamic_cast<vantorel::VnNull*>(static_cast<Array*>(kittest::parse("[null]"))->objectAtIndex(0)), nullptr);
}

TEST(VnJsonWriter, OutputIsCompactInKeyOrderWithFixedDecimals) {
    auto* d = Dictionary::create();
    // Keys are written in the order they were added, not sorted, which is why "z" comes before "a"
    // in the expected text. Six decimals are fixed, so 1e-7 is written as 0.000000.
    d->setObject(VnNumber::create(1), "z");
    d->setObject(VnNumber::create(0.25f), "a");
    d->setObject(VnNumber::create(1e-7), "tiny");
    d->setObject(VnNumber::create(-2.5), "neg");
    d->setObject(VnNumber::create(5000000000LL), "big");
    d->setObject(VnNumber::create(true), "t");
    d->setObject(vantorel::VnNull::create(), "n");
    auto* a = Array::create();
    a->addObject(String::create("x"));
    a->addObject(Dictionary::create());
    a->addObject(Array::create());
    d->setObject(a, "list");
    EXPECT_EQ(kittest::jsonOf(d),
              R"({"z":1,"a":0.250000,"tiny":0.000000,"neg":-2.500000,"big":5000000000,"t":true,"n":null,)"
              R"("list":["x",{},[]]})");
}

TEST(VnJsonWriter, NumbersReadBackWriteTheSameText) {
    // These read back as floats (the float is the larger) yet must not take the float's rounding.
    const char* text = "[123456789.500000,-5460000000000.000000,0.100000,2.900000,1.500000]";
    // Rounded to a float, 123456789.5 would become 123456792 and the text would change. The writer
    // has to use the value as it was read, even though the box says float.
    EXPECT_EQ(kittest::jsonOf(kittest::parse(text)), text);
    // The exponent form is not kept: the number is written out in full with six decimals.
    EXPECT_EQ(kittest::jsonOf(kittest::parse("[-5460E9]")), "[-5460000000000.000000]");
    auto* a = Array::create();
    a->addObject(VnNumber::create(0.1f));  // a float made in code is written as the float it is
    EXPECT_EQ(kittest::jsonOf(a), "[0.100000]");
    // The literal is already rounded by its own type: 16777217 is 2^24 + 1, which a float cannot
    // hold, so 16777216 is the correct output here.
    a->addObject(VnNumber::create(16777217.0f));
    EXPECT_EQ(kittest::jsonOf(a), "[0.100000,16777216.000000]");
}

TEST(VnJsonWriter, FixedDecimalsMatchPrintf) {
    // The values cover rounding around the sixth decimal (5e-7 and 4.9999e-7), a negative zero
    // that must keep its sign, and magnitudes far beyond a 64-bit integer.
    const double values[] = {0.25, 1e-7, 5e-7, 4.9999e-7, 123456.789, -0.0, 1e20, 0.1, 2.675,
                             static_cast<double>(std::numeric_limits<float>::max()),
                             std::numeric_limits<double>::max(), -1234.5678901};
    for (double v : values) {
        // The largest double has 309 digits before the point. With the point, six decimals, a
        // possible sign, brackets and the terminator, 400 bytes leave room to spare.
        char expected[400];
        std::snprintf(expected, sizeof expected, "[%f]", v);
        auto* a = Array::create();
        a->addObject(VnNumber::create(v));
        EXPECT_EQ(kittest::jsonOf(a), expected) << v;
    }
}

TEST(VnJsonWriter, StringsEscapeOnlyWhatNeedsIt) {
    auto* a = Array::create();
    a->addObject(String::create("q\" b\\ \b\t\n\f\r \x01\x1f / \xC3\xA9"));
    a->addObject(String::create("plain"));
    std::string text = kittest::jsonOf(a);
    EXPECT_EQ(text, "[\"q\\\" b\\\\ \\b\\t\\n\\f\\r \\u0001\\u001f / \xC3\xA9\",\"plain\"]");
    // And back: the tab and byte 1 come back as themselves.
    auto* back = dynamic_cast<Array*>(kittest::parse(text.c_str()));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(static_cast<String*>(back->objectAtIndex(0))->getString(),
              static_cast<String*>(a->objectAtIndex(0))->getString());
}

TEST(VnJsonWriter, FailuresLeaveTheirTrace) {
    // Puts a value under the key "k". Each such dictionary around a bad value adds one
    // "Unsupported value for key k in object" message to the trace.
    auto withValue = [](engine::Ref* v) {
        auto* d = Dictionary::create();
        d->setObject(v, "k");
        return d;
    };
    // The dictionary itself accepts an integer key, and only the writer refuses it, with a message
    // of its own.
    auto* intKeyed = Dictionary::create();
    intKeyed->setObject(String::create("v"), 3);
    // An engine::Integer cannot be written, although a VnNumber with the same value can. In the
    // case that nests this array in two dictionaries, the trace names "k" twice but has no line
    // for the array, because arrays add no message.
    auto* deepInner = Array::create();
    deepInner->addObject(engine::Integer::create(1));
    engine::Ref* deep = Array::create();
    // 513 wraps around one empty array make 514 levels, enough to exceed the writer's depth limit.
    for (int i = 0; i < 513; ++i) {
        auto* wrap = Array::create();
        wrap->addObject(deep);
        deep = wrap;
    }
    struct Case {
        engine::Ref* tree;
        std::vector<std::string> trace;
    } cases[] = {
        {String::create("s"), {"Not valid type for JSON"}},
        {nullptr, {"Not valid type for JSON"}},
        {intKeyed, {"JSON object key must be string", "Not valid type for JSON"}},
        {withValue(engine::Integer::create(1)),
         {"JSON serialisation not supported", "Unsupported value for key k in object", "Not valid type for JSON"}},
        {withValue(withValue(deepInner)),
         {"JSON serialisation not supported", "Unsupported value for key k in object",
          "Unsupported value for key k in object", "Not valid type for JSON"}},
        {withValue(VnNumber::create(std::nan(""))),
         {"JSON serialisation not supported for a non-finite number", "Unsupported value for key k in object",
          "Not valid type for JSON"}},
        {withValue(VnNumber::create(std::numeric_limits<float>::infinity())),
         {"JSON serialisation not supported for a non-finite number", "Unsupported value for key k in object",
          "Not valid type for JSON"}},
    };
    VnJSON* json = VnJSON::create();
    for (const auto& c : cases) {
        VnError* error = nullptr;
        EXPECT_EQ(json->stringWithObject(c.tree, &error), nullptr);
        EXPECT_EQ(kittest::traceMessages(json), c.trace);
        ASSERT_NE(error, nullptr);
        // The code is the same for each case because the outermost error is the same "Not valid
        // type for JSON"; the actual cause can be read only from the trace.
        EXPECT_EQ(error->code(), vantorel::kVnJsonErrorFragment);
    }
    EXPECT_EQ(json->stringWithObject(deep), nullptr);
    EXPECT_EQ(kittest::traceMessages(json).front(), "Nested too deep");
    // A success clears the trace and the error.
    VnError* error = VnError::create();
    // The error starts out non-null, so finding null afterwards shows that the call itself cleared
    // it.
    EXPECT_NE(json->stringWithObject(Array::create(), &error), nullptr);
    EXPECT_EQ(error, nullptr);
    EXPECT_EQ(json->errorTrace(), nullptr);
}

TEST(VnJsonWriter, HumanReadableLayout) {
    auto* d = Dictionary::create();
    auto* a = Array::create();
    a->addObject(VnNumber::create(1));
    d->setObject(a, "a");
    d->setObject(Dictionary::create(), "e");
    VnJSON* json = VnJSON::create();
    json->setHumanReadable(true);
    EXPECT_TRUE(json->humanReadable());
    // Each level indents by two spaces and a key is followed by " : ". An empty container stays on
    // one line as {} instead of opening a new level.
    EXPECT_EQ(json->stringWithObject(d)->getString(), "{\n  \"a\" : [\n    1\n  ],\n  \"e\" : {}\n}");
}

}  // namespace
