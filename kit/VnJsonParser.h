#pragma once
// The kit's JSON reader: text to a tree of dictionaries, arrays, String objects, VnNumber and
// VnNull. Strict about numbers, escapes and trailing commas; lenient about a missing comma
// between members. Every failure leaves its reason in the error trace, innermost first.

#include <string>

#include "engine/core/Array.h"
#include "engine/core/Dictionary.h"
#include "kit/VnJsonBase.h"
#include "kit/VnJsonParserInterface.h"

namespace vantorel {

class VnJsonParser : public VnJsonBase, public VnJsonParserInterface {
public:
    static VnJsonParser* create();

    // Clears the trace, then reads one dictionary or array that only whitespace may follow.
    engine::Ref* objectWithString(const char* text) override;

private:
    VnJsonParser() = default;

    bool scanValue(engine::Ref** out);
    bool scanRestOfArray(engine::Array** out);
    bool scanRestOfDictionary(engine::Dictionary** out);
    // Scans after the opening quote; appends the string's bytes to out.
    bool scanRestOfString(std::string& out);
    bool scanNumber(engine::Ref** out);
    bool scanUnicodeChar(unsigned* codePoint);
    bool scanHexQuad(unsigned* value);
    bool scanWord(const char* word, const char* error);
    // After a member: whitespace and an optional comma; false at a comma before the closer.
    bool scanSeparator(char closer, const char* trailingCommaError);
    void skipWhitespace();

    const char* c_ = nullptr;  // the cursor
    std::string scratch_;      // string values are built here, then copied into their object
};

}  // namespace vantorel
