/*
 * Parses JSON text into a tree of JsonValue and looks things up in it. JsonParser descends
 * recursively over one shared position: value picks a parser by the next character, and array and
 * object call value again for their contents. On success each leaves pos_ just past what it read;
 * on failure it stores a reason and returns false up the chain, and document adds the offset where
 * reading stopped. On the reading side, string, items and members answer a wrong type with
 * something empty, so lookups need no type check first.
 */
#include "engine/codec/JsonValue.h"

#include "engine/codec/Utf8.h"

#include <cmath>
#include <cstdlib>

namespace engine {

namespace {
constexpr int kMaxDepth = 64;  // skeleton files nest five levels deep
// The accessors return references, so their empty answers must outlive the call.
const std::string kEmptyString;
const std::vector<JsonValue> kEmptyItems;
const std::vector<JsonValue::Member> kEmptyMembers;

}  // namespace

// Serves one parse: the position and reason are not reset. It holds a view, so the text must stay
// alive until document returns.
class JsonParser {
public:
    explicit JsonParser(std::string_view text) : s_(text) {}

    std::optional<JsonValue> document(std::string* error) {
        JsonValue v;
        skipSpace();
        if (!value(v, 0)) return report(error);
        skipSpace();
        // The text must hold one value and nothing more: "1 2" fails here at offset 2.
        if (pos_ != s_.size()) {
            reason_ = "text after the document";
            return report(error);
        }
        return v;
    }

private:
    std::optional<JsonValue> report(std::string* error) {
        if (error) *error = reason_ + " at offset " + std::to_string(pos_);
        return std::nullopt;
    }
    bool failWith(const char* why) {
        reason_ = why;
        return false;
    }
    void skipSpace() {
        while (pos_ < s_.size() && (s_[pos_] == ' ' || s_[pos_] == '\t' || s_[pos_] == '\n' || s_[pos_] == '\r')) ++pos_;
    }
    bool literal(std::string_view word) {
        // Compares just the word's length, so "truex" passes here and is refused by whoever reads
        // the next character. Near the end substr comes back short and fails to match.
        if (s_.substr(pos_, word.size()) != word) return failWith("unknown literal");
        pos_ += word.size();
        return true;
    }

    bool value(JsonValue& v, int depth) {
        // Bounds the recursion, and with it the call stack, for hostile or damaged nesting. The
        // document is depth 0, so a value at depth 64 still parses and one at 65 does not.
        if (depth > kMaxDepth) return failWith("nested too deeply");
        if (pos_ >= s_.size()) return failWith("unexpected end");
        switch (s_[pos_]) {
            case '{': return object(v, depth);
            case '[': return array(v, depth);
            case '"': v.type_ = JsonValue::Type::String; return string(v.string_);
            case 't': v.type_ = JsonValue::Type::Bool; v.bool_ = true; return literal("true");
            case 'f': v.type_ = JsonValue::Type::Bool; v.bool_ = false; return literal("false");
            case 'n': v.type_ = JsonValue::Type::Null; return literal("null");
            // Whatever starts no other value lands here, so a stray letter is reported as "bad
            // number".
            default: return number(v);
        }
    }

    // Checks the form by hand before converting, since strtod alone would also take hex, "inf" or
    // a leading plus sign. At least one digit is required before the point, after it and in the
    // exponent, so ".5" and "1." fail.
    bool number(JsonValue& v) {
        const std::size_t start = pos_;
        if (pos_ < s_.size() && s_[pos_] == '-') ++pos_;
        auto digits = [&] {
            std::size_t from = pos_;
            while (pos_ < s_.size() && s_[pos_] >= '0' && s_[pos_] <= '9') ++pos_;
            return pos_ > from;
        };
        if (!digits()) return failWith("bad number");
        if (pos_ < s_.size() && s_[pos_] == '.') {
            ++pos_;
            if (!digits()) return failWith("bad number");
        }
        if (pos_ < s_.size() && (s_[pos_] == 'e' || s_[pos_] == 'E')) {
            ++pos_;
            if (pos_ < s_.size() && (s_[pos_] == '+' || s_[pos_] == '-')) ++pos_;
            if (!digits()) return failWith("bad number");
        }
        // strtod needs a terminated string, which a view into the text is not.
        const std::string text(s_.substr(start, pos_ - start));
        v.type_ = JsonValue::Type::Number;
        v.number_ = std::strtod(text.c_str(), nullptr);
        // Catches overflow: 1e999 converts to infinity.
        if (!std::isfinite(v.number_)) return failWith("number out of range");
        return true;
    }

    bool hex4(unsigned& out) {
        if (pos_ + 4 > s_.size()) return failWith("bad \\u escape");
        out = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = s_[pos_++];
            out <<= 4;
            if (c >= '0' && c <= '9') out |= unsigned(c - '0');
            else if (c >= 'a' && c <= 'f') out |= unsigned(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') out |= unsigned(c - 'A' + 10);
            else return failWith("bad \\u escape");
        }
        return true;
    }

    bool string(std::string& out) {
        ++pos_;  // opening quote
        while (pos_ < s_.size()) {
            const char c = s_[pos_++];
            if (c == '"') return true;
            // The cast matters where char is signed: bytes of multi-byte UTF-8 characters would be
            // negative there and be refused as control characters.
            if (static_cast<unsigned char>(c) < 0x20) return failWith("control character in string");
            if (c != '\\') {
                out += c;
                continue;
            }
            // Text that ends right after a backslash leaves the loop and is reported as
            // unterminated.
            if (pos_ >= s_.size()) break;
            const char e = s_[pos_++];
            switch (e) {
                case '"': out += '"'; break;
                case '\\': out += '\\'; break;
                case '/': out += '/'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'u': {
                    unsigned cp = 0;
                    if (!hex4(cp)) return false;
                    if (cp >= 0xD800 && cp < 0xDC00 && pos_ + 1 < s_.size() && s_[pos_] == '\\' && s_[pos_ + 1] == 'u') {
                        pos_ += 2;
                        unsigned low = 0;
                        if (!hex4(low)) return false;
                        if (low >= 0xDC00 && low < 0xE000) cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                        else cp = 0xFFFD;
                    } else if (cp >= 0xD800 && cp < 0xE000) {
                        cp = 0xFFFD;  // a lone surrogate
                    }
                    appendUtf8(out, char32_t(cp));
                    break;
                }
                default: return failWith("bad escape");
            }
        }
        return failWith("unterminated string");
    }

    bool array(JsonValue& v, int depth) {
        v.type_ = JsonValue::Type::Array;
        ++pos_;
        skipSpace();
        // The empty array is handled here, so after a comma a value is required and "[1,]" fails.
        if (pos_ < s_.size() && s_[pos_] == ']') {
            ++pos_;
            return true;
        }
        for (;;) {
            skipSpace();
            JsonValue item;
            if (!value(item, depth + 1)) return false;
            v.items_.push_back(std::move(item));
            skipSpace();
            if (pos_ >= s_.size()) return failWith("unterminated array");
            const char c = s_[pos_++];
            if (c == ']') return true;
            if (c != ',') return failWith("expected , or ]");
        }
    }

    bool object(JsonValue& v, int depth) {
        v.type_ = JsonValue::Type::Object;
        ++pos_;
        skipSpace();
        if (pos_ < s_.size() && s_[pos_] == '}') {
            ++pos_;
            return true;
        }
        for (;;) {
            skipSpace();
            // Also refuses a trailing comma, as "}" is no member name.
            if (pos_ >= s_.size() || s_[pos_] != '"') return failWith("expected a member name");
            std::string key;
            if (!string(key)) return false;
            skipSpace();
            if (pos_ >= s_.size() || s_[pos_] != ':') return failWith("expected :");
            ++pos_;
            skipSpace();
            JsonValue item;
            if (!value(item, depth + 1)) return false;
            // Members keep their order in the text, and repeated names are all stored.
            v.members_.emplace_back(std::move(key), std::move(item));
            skipSpace();
            if (pos_ >= s_.size()) return failWith("unterminated object");
            const char c = s_[pos_++];
            if (c == '}') return true;
            if (c != ',') return failWith("expected , or }");
        }
    }

    std::string_view s_;
    std::size_t pos_ = 0;
    std::string reason_;
};

const std::string& JsonValue::string() const { return type_ == Type::String ? string_ : kEmptyString; }
const std::vector<JsonValue>& JsonValue::items() const { return type_ == Type::Array ? items_ : kEmptyItems; }
const std::vector<JsonValue::Member>& JsonValue::members() const {
    return type_ == Type::Object ? members_ : kEmptyMembers;
}

// A linear search in which the first of several equal names wins. On a value that is no object the
// list is empty and the result is null. The pointer refers into this value, so it must not outlive
// it.
const JsonValue* JsonValue::find(std::string_view key) const {
    for (const auto& [name, value] : members())
        if (name == key) return &value;
    return nullptr;
}

double JsonValue::numberAt(std::string_view key, double fallback) const {
    const JsonValue* v = find(key);
    return v ? v->number(fallback) : fallback;
}

bool JsonValue::boolAt(std::string_view key, bool fallback) const {
    const JsonValue* v = find(key);
    return v ? v->boolean(fallback) : fallback;
}

// Returns a copy, and the fallback both for a missing name and for a value that is no string.
std::string JsonValue::stringAt(std::string_view key, const std::string& fallback) const {
    const JsonValue* v = find(key);
    return v && v->isString() ? v->string_ : fallback;
}

std::optional<JsonValue> JsonValue::parse(std::string_view text, std::string* error) {
    return JsonParser(text).document(error);
}

}  // namespace engine
