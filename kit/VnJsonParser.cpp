/*
 * Recursive-descent reader over a null-terminated text. objectWithString sets the cursor c_,
 * scanValue chooses a scanner by the first byte, and the array and object scanners call scanValue
 * again for their members. The scanners share the cursor, the depth count and the error trace. A
 * false return means an error has already been added; enclosing scanners may add their own, so the
 * trace runs from the inner cause outwards.
 */
#include "kit/VnJsonParser.h"

#include <cstdio>
#include <cstring>

#include "engine/codec/Utf8.h"
#include "engine/core/Value.h"
#include "kit/VnNull.h"
#include "kit/VnNumber.h"

namespace vantorel {

namespace {

// Byte classes: whitespace, and the bytes a string run stops at (quote, backslash, 0 to 31).
struct ByteTables {
    bool space[256] = {};
    bool stop[256] = {};
    ByteTables() {
        // Zero is not whitespace, so skipWhitespace stops at the terminator. The vertical tab and
        // form feed are accepted although standard JSON does not count them as whitespace.
        for (unsigned char ch : {' ', '\t', '\n', '\v', '\f', '\r'}) space[ch] = true;
        // Includes the terminator, which is what keeps the run loop in scanRestOfString inside the
        // text.
        for (int i = 0; i < 32; ++i) stop[i] = true;
        stop[static_cast<unsigned char>('"')] = true;
        stop[static_cast<unsigned char>('\\')] = true;
    }
};
const ByteTables kBytes;

// Plain char may be signed; without the cast a UTF-8 byte above 127 could index the tables with a
// negative number.
inline unsigned char byteAt(const char* p) { return static_cast<unsigned char>(*p); }
inline bool isDigit(char ch) { return ch >= '0' && ch <= '9'; }

}  // namespace

VnJsonParser* VnJsonParser::create() { return engine::autoreleased(new VnJsonParser()); }

void VnJsonParser::skipWhitespace() {
    while (kBytes.space[byteAt(c_)]) ++c_;
}

engine::Ref* VnJsonParser::objectWithString(const char* text) {
    clearErrorTrace();
    // A failed parse returns without leaving its open containers, so the count has to start afresh
    // here.
    depth_ = 0;
    if (!text) {
        addError(kVnJsonErrorNullText, "Json string is NULL");
        return nullptr;
    }
    c_ = text;
    engine::Ref* o = nullptr;
    bool ok = scanValue(&o);
    if (ok) {
        skipWhitespace();
        // Trailing text is checked before the kind of value: "12 x" is reported as garbage, while
        // "12" alone parses and is then refused as a fragment.
        if (*c_) {
            addError(kVnJsonErrorGarbage, "Garbage after JSON");
            ok = false;
        } else if (!dynamic_cast<engine::Dictionary*>(o) && !dynamic_cast<engine::Array*>(o)) {
            addError(kVnJsonErrorFragment, "Valid fragment, but not JSON");
            ok = false;
        }
    }
    c_ = nullptr;  // never keep a pointer into the caller's text
    return ok ? o : nullptr;
}

// On success the cursor stands just past the value and *out is set; on failure *out is left
// untouched.
bool VnJsonParser::scanValue(engine::Ref** out) {
    skipWhitespace();
    switch (*c_) {
        case '\0':
            addError(kVnJsonErrorEndOfText, "Unexpected end of string");
            return false;
        case '"': {
            ++c_;
            scratch_.clear();
            if (!scanRestOfString(scratch_)) return false;
            *out = engine::String::create(scratch_);
            return true;
        }
        case '-':
        case '0': case '1': case '2': case '3': case '4':
        case '5': case '6': case '7': case '8': case '9':
            return scanNumber(out);
        case '+':
            addError(kVnJsonErrorNumber, "Leading + disallowed in number");
            return false;
        case '[': {
            ++c_;
            engine::Array* a = nullptr;
            if (!scanRestOfArray(&a)) return false;
            *out = a;
            return true;
        }
        case '{': {
            ++c_;
            engine::Dictionary* d = nullptr;
            if (!scanRestOfDictionary(&d)) return false;
            *out = d;
            return true;
        }
        case 'f':
            if (!scanWord("false", "Expected 'false'")) return false;
            *out = VnNumber::create(false);
            return true;
        case 't':
            if (!scanWord("true", "Expected 'true'")) return false;
            *out = VnNumber::create(true);
            return true;
        case 'n':
            if (!scanWord("null", "Expected 'null'")) return false;
            *out = VnNull::create();
            return true;
        default:
            addError(kVnJsonErrorExpected, "Unrecognised leading character");
            return false;
    }
}

bool VnJsonParser::scanWord(const char* word, const char* error) {
    std::size_t n = std::strlen(word);
    // strncmp stops at the terminator, so a text shorter than the word is not read past its end.
    // The byte after the word is not looked at here: "truex" matches, and the x then fails at the
    // top level as garbage.
    if (std::strncmp(c_, word, n) != 0) {
        addError(kVnJsonErrorExpected, error);
        return false;
    }
    c_ += n;
    return true;
}

// Checks the syntax only and hands the matched characters to VnNumber. For "-12.5e+3," the cursor
// passes the sign, "12", ".5" and "e+3" and stops at the comma, giving a length of 8.
bool VnJsonParser::scanNumber(engine::Ref** out) {
    const char* start = c_;
    if (*c_ == '-') ++c_;
    if (*c_ == '0') {
        ++c_;
        // "0" and "-0.5" pass, "01" fails.
        if (isDigit(*c_)) {
            addError(kVnJsonErrorNumber, "Leading 0 disallowed in number");
            return false;
        }
    } else if (!isDigit(*c_)) {
        // Only reached after a minus, because scanValue comes here for nothing but '-' or a digit.
        addError(kVnJsonErrorNumber, "No digits after initial minus");
        return false;
    } else {
        while (isDigit(*c_)) ++c_;
    }
    if (*c_ == '.') {
        ++c_;
        if (!isDigit(*c_)) {
            addError(kVnJsonErrorNumber, "No digits after decimal point");
            return false;
        }
        while (isDigit(*c_)) ++c_;
    }
    if (*c_ == 'e' || *c_ == 'E') {
        ++c_;
        if (*c_ == '-' || *c_ == '+') ++c_;
        if (!isDigit(*c_)) {
            addError(kVnJsonErrorNumber, "No digits after exponent");
            return false;
        }
        while (isDigit(*c_)) ++c_;
    }
    *out = VnNumber::createWithText(start, static_cast<std::size_t>(c_ - start));
    return true;
}

// Expects the opening quote to be consumed already and appends to out. Plain bytes are copied in
// whole runs, and the loop goes round once per escape.
bool VnJsonParser::scanRestOfString(std::string& out) {
    for (;;) {
        const char* run = c_;
        while (!kBytes.stop[byteAt(c_)]) ++c_;
        out.append(run, static_cast<std::size_t>(c_ - run));
        char ch = *c_;
        if (ch == '"') {
            ++c_;
            return true;
        }
        // The terminator is a stop byte too, so a text that ends within a plain run is reported
        // here with 0x0.
        if (ch != '\\') {
            char message[64];
            std::snprintf(message, sizeof message, "Unescaped control character '0x%x'", byteAt(c_));
            addError(kVnJsonErrorControl, message);
            return false;
        }
        ++c_;  // past the backslash
        switch (*c_) {
            case '"': case '/': case '\\': out.push_back(*c_++); break;
            case 'b': out.push_back('\b'); ++c_; break;
            case 'f': out.push_back('\f'); ++c_; break;
            case 'n': out.push_back('\n'); ++c_; break;
            case 'r': out.push_back('\r'); ++c_; break;
            case 't': out.push_back('\t'); ++c_; break;
            case 'u': {
                ++c_;
                unsigned cp = 0;
                if (!scanUnicodeChar(&cp)) {
                    addError(kVnJsonErrorUnicode, "Broken unicode character");
                    return false;
                }
                engine::appendUtf8(out, static_cast<char32_t>(cp));
                break;
            }
            default: {
                char message[64];
                std::snprintf(message, sizeof message, "Illegal escape sequence '0x%x'", byteAt(c_));
                addError(kVnJsonErrorEscape, message);
                return false;
            }
        }
        // Catches a text that ends right after a complete escape.
        if (!*c_) {
            addError(kVnJsonErrorEndOfText, "Unexpected EOF while parsing string");
            return false;
        }
    }
}

bool VnJsonParser::scanHexQuad(unsigned* value) {
    *value = 0;
    // Each digit shifts the value by four bits: "00e9" goes 0, 0, 14, then 14 * 16 + 9 = 233.
    for (int i = 0; i < 4; ++i) {
        char ch = *c_;
        int d = ch >= '0' && ch <= '9'   ? ch - '0'
                : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10
                : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10
                                         : -1;
        if (d < 0) {
            addError(kVnJsonErrorUnicode, "Missing hex digit in quad");
            return false;
        }
        ++c_;  // only past a digit, so the cursor never runs over the terminator
        *value = *value * 16 + static_cast<unsigned>(d);
    }
    return true;
}

bool VnJsonParser::scanUnicodeChar(unsigned* codePoint) {
    unsigned hi = 0;
    if (!scanHexQuad(&hi)) {
        addError(kVnJsonErrorUnicode, "Missing hex quad");
        return false;
    }
    if (hi >= 0xD800 && hi <= 0xDBFF) {
        unsigned lo = 0;
        // c_[1] is read only when c_[0] is a backslash, so the look-ahead cannot pass the
        // terminator.
        bool haveLow = c_[0] == '\\' && c_[1] == 'u';
        if (haveLow) c_ += 2;
        if (!haveLow || !scanHexQuad(&lo)) {
            addError(kVnJsonErrorUnicode, "Missing low character in surrogate pair");
            return false;
        }
        if (lo < 0xDC00 || lo > 0xDFFF) {
            addError(kVnJsonErrorUnicode, "Invalid low surrogate char");
            return false;
        }
        *codePoint = 0x10000 + (hi - 0xD800) * 0x400 + (lo - 0xDC00);
        return true;
    }
    // A low surrogate without a high one before it is no character of its own.
    if (hi >= 0xDC00 && hi <= 0xDFFF) {
        addError(kVnJsonErrorUnicode, "Invalid high character in surrogate pair");
        return false;
    }
    *codePoint = hi;
    return true;
}

bool VnJsonParser::scanSeparator(char closer, const char* trailingCommaError) {
    // A comma is optional between members; one right before the closing bracket is not allowed.
    skipWhitespace();
    // "[1 2]" therefore gives two members and "[1,]" fails here. In "[1,,2]" only the first comma
    // is consumed, and scanValue then refuses the second.
    if (*c_ != ',') return true;
    ++c_;
    skipWhitespace();
    if (*c_ != closer) return true;
    addError(kVnJsonErrorTrailingComma, trailingCommaError);
    return false;
}

bool VnJsonParser::scanRestOfArray(engine::Array** out) {
    if (!enterContainer()) return false;
    engine::Array* array = engine::Array::createWithCapacity(8);
    // The loop ends without a closing bracket when the text stops right after '[' or after a
    // member, as in "[1 ". For "[ " the end is met inside the loop and scanValue reports it.
    while (*c_) {
        skipWhitespace();
        if (*c_ == ']') {
            ++c_;
            leaveContainer();
            *out = array;
            return true;
        }
        engine::Ref* value = nullptr;
        if (!scanValue(&value)) {
            // Each enclosing array adds this entry as the failure passes outwards: "[[x]]" leaves
            // three errors, the unrecognised character first and this message twice.
            addError(kVnJsonErrorExpected, "Expected value while parsing array");
            return false;
        }
        array->addObject(value);
        if (!scanSeparator(']', "Trailing comma disallowed in array")) return false;
    }
    addError(kVnJsonErrorEndOfText, "End of input while parsing array");
    return false;
}

bool VnJsonParser::scanRestOfDictionary(engine::Dictionary** out) {
    if (!enterContainer()) return false;
    engine::Dictionary* dictionary = engine::Dictionary::create();
    // Kept apart from scratch_, which a string inside the value would overwrite before the pair is
    // stored.
    std::string key;
    while (*c_) {
        skipWhitespace();
        // Tested before a key is required, so "{}" gives an empty dictionary.
        if (*c_ == '}') {
            ++c_;
            leaveContainer();
            *out = dictionary;
            return true;
        }
        key.clear();
        if (*c_ != '"') {
            addError(kVnJsonErrorExpected, "Object key string expected");
            return false;
        }
        ++c_;
        if (!scanRestOfString(key)) {
            addError(kVnJsonErrorExpected, "Object key string expected");
            return false;
        }
        skipWhitespace();
        if (*c_ != ':') {
            addError(kVnJsonErrorExpected, "Expected ':' separating key and value");
            return false;
        }
        ++c_;
        engine::Ref* value = nullptr;
        if (!scanValue(&value)) {
            // Naming the key at each level lets the trace of a nested failure be read as a path,
            // from the innermost key outwards.
            std::string message = "Object value expected for key: " + key;
            addError(kVnJsonErrorExpected, message.c_str());
            return false;
        }
        dictionary->setObject(value, key);
        if (!scanSeparator('}', "Trailing comma disallowed in object")) return false;
    }
    addError(kVnJsonErrorEndOfText, "End of input while parsing object");
    return false;
}

}  // namespace vantorel
