/*
 * Turns a tree of dictionaries, arrays, strings, numbers and nulls into JSON text by recursive
 * descent. The public entry resets the state, checks that the root is a container and passes it to
 * a type dispatch, which calls the container writers; these call the dispatch again for their
 * children. All output goes to one caller-owned string that is only appended to, so a failure
 * part-way leaves the partial text in it. A false result travels straight up the recursion, and
 * callers on the way may add to the error trace.
 */
#include "kit/VnJsonWriter.h"

#include "kit/DecimalText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <typeinfo>

#include "kit/VnNull.h"
#include "kit/VnNumber.h"

namespace vantorel {

namespace {

// Indexed by unsigned byte. Bytes from 128 up are not marked, so UTF-8 sequences pass through
// unescaped.
struct EscapeTable {
    bool needs[256] = {};
    EscapeTable() {
        for (int i = 0; i < 32; ++i) needs[i] = true;
        needs[static_cast<unsigned char>('"')] = true;
        needs[static_cast<unsigned char>('\\')] = true;
    }
};
const EscapeTable kEscape;

template <class T>
void appendInteger(T value, std::string& out) {
    // The longest 64-bit value, -9223372036854775808, takes 20 characters, so the conversion
    // cannot run out of room. to_chars writes no terminating NUL, hence the append up to
    // result.ptr.
    char buf[24];
    auto result = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, result.ptr);
}

}  // namespace

// Copies unescaped bytes in runs instead of one by one. For a"b the quote at index 1 flushes "a",
// moves runStart to 2 and adds the escape; the final append then brings "b".
void appendJsonString(std::string_view text, std::string& out) {
    out.push_back('"');
    std::size_t runStart = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto ch = static_cast<unsigned char>(text[i]);
        if (!kEscape.needs[ch]) continue;
        out.append(text.data() + runStart, i - runStart);
        runStart = i + 1;
        switch (ch) {
            case '"': out.append("\\\""); break;
            case '\\': out.append("\\\\"); break;
            case 8: out.append("\\b"); break;
            case 9: out.append("\\t"); break;
            case 10: out.append("\\n"); break;
            case 12: out.append("\\f"); break;
            case 13: out.append("\\r"); break;
            default: {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", ch);
                out.append(buf);
            }
        }
    }
    out.append(text.data() + runStart, text.size() - runStart);
    out.push_back('"');
}

VnJsonWriter* VnJsonWriter::create() { return engine::autoreleased(new VnJsonWriter()); }

engine::String* VnJsonWriter::stringWithObject(engine::Ref* object) {
    std::string out;
    if (!writeToString(object, out)) return nullptr;
    return engine::String::create(out);
}

bool VnJsonWriter::writeToString(const engine::Ref* object, std::string& out) {
    clearErrorTrace();
    // The container writers return early on failure without calling leaveContainer, so the level
    // must be reset before each write.
    depth_ = 0;
    // A null object fails both casts and is refused like any other non-container.
    bool container = dynamic_cast<const engine::Dictionary*>(object) || dynamic_cast<const engine::Array*>(object);
    if (container && appendValue(object, out)) return true;
    // Also reached when a nested value failed, so this entry then follows the more specific ones.
    addError(kVnJsonErrorFragment, "Not valid type for JSON");
    return false;
}

void VnJsonWriter::appendIndent(std::string& out) const {
    out.push_back('\n');
    out.append(2 * static_cast<std::size_t>(depth_), ' ');
}

bool VnJsonWriter::appendValue(const engine::Ref* value, std::string& out) {
    // Leaves first, by exact type: most values of a tree are numbers and strings, and an exact
    // type test is much cheaper than a failing dynamic_cast.
    if (value) {
        // typeid gives the dynamic type, so objects of derived classes match neither test and are
        // picked up by the casts below.
        const std::type_info& type = typeid(*value);
        if (type == typeid(VnNumber)) return appendNumber(static_cast<const VnNumber*>(value), out);
        if (type == typeid(engine::String)) {
            appendJsonString(static_cast<const engine::String*>(value)->getString(), out);
            return true;
        }
    }
    if (auto* d = dynamic_cast<const engine::Dictionary*>(value)) return appendDictionary(d, out);
    if (auto* a = dynamic_cast<const engine::Array*>(value)) return appendArray(a, out);
    if (auto* n = dynamic_cast<const VnNumber*>(value)) return appendNumber(n, out);
    if (auto* s = dynamic_cast<const engine::String*>(value)) {
        appendJsonString(s->getString(), out);
        return true;
    }
    if (dynamic_cast<const VnNull*>(value)) {
        out.append("null");
        return true;
    }
    // A null pointer ends here too, since every cast of it gives null; a JSON null needs a VnNull
    // object.
    addError(kVnJsonErrorUnsupported, "JSON serialisation not supported");
    return false;
}

bool VnJsonWriter::appendNumber(const VnNumber* number, std::string& out) {
    switch (number->valueType()) {
        case VnNumber::kTypeBool: out.append(number->boolValue() ? "true" : "false"); return true;
        case VnNumber::kTypeInt: appendInteger(number->intValue(), out); return true;
        case VnNumber::kTypeInt64: appendInteger(number->int64Value(), out); return true;
        default: break;
    }
    // Floats too are written from the double form. For a float made in code it is the float
    // widened; for one read from text it is the text's own value, so reading and writing again
    // gives back the same text instead of the float's rounding of it (123456789.5 would come
    // back as 123456792.000000).
    double v = number->doubleValue();
    if (!std::isfinite(v)) {
        // "nan" or "inf" would leave text that no reader, ours included, can read back.
        addError(kVnJsonErrorUnsupported, "JSON serialisation not supported for a non-finite number");
        return false;
    }
    appendFixed6(v, out);
    return true;
}

bool VnJsonWriter::appendArray(const engine::Array* array, std::string& out) {
    if (!enterContainer()) return false;
    out.push_back('[');
    bool comma = false;
    for (const engine::Ref* item : *array) {
        if (comma) out.push_back(',');
        comma = true;
        if (humanReadable_) appendIndent(out);
        if (!appendValue(item, out)) return false;
    }
    // Leave the level before indenting, so that the closing bracket lines up with the parent's
    // items. An empty array stays "[]" even in readable form.
    leaveContainer();
    if (humanReadable_ && !array->empty()) appendIndent(out);
    out.push_back(']');
    return true;
}

bool VnJsonWriter::appendDictionary(const engine::Dictionary* dictionary, std::string& out) {
    if (!enterContainer()) return false;
    out.push_back('{');
    bool comma = false;
    for (const auto& entry : *dictionary) {
        if (comma) out.push_back(',');
        comma = true;
        if (humanReadable_) appendIndent(out);
        // Integer keys are refused at the first entry, so an empty dictionary is written as "{}"
        // whatever its key kind.
        if (entry.key.isInt) {
            addError(kVnJsonErrorUnsupported, "JSON object key must be string");
            return false;
        }
        appendJsonString(entry.key.strKey, out);
        out.append(humanReadable_ ? " : " : ":");
        if (!appendValue(entry.value, out)) {
            // Each enclosing dictionary adds its own key as the failure unwinds: a bad value at
            // a.b records b, then a. Arrays add no index.
            std::string message = "Unsupported value for key " + entry.key.strKey + " in object";
            addError(kVnJsonErrorUnsupported, message.c_str());
            return false;
        }
    }
    leaveContainer();
    if (humanReadable_ && !dictionary->empty()) appendIndent(out);
    out.push_back('}');
    return true;
}

}  // namespace vantorel
