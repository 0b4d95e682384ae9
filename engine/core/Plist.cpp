/*
 * Converts between XML property lists and the engine's object tree, using pugixml for the syntax.
 * Reading parses the whole text first, then readValue dispatches on element names and recurses
 * through readDict and readArray; writing mirrors this, with writeValue choosing the element by
 * the object's type. Both directions count depth from 1 at the root, and a failure anywhere gives
 * up the whole result instead of returning a partial tree. Since scalars are read as String, an
 * Integer that is written and read again comes back as text.
 */
#include "engine/core/Plist.h"

#include <pugixml.hpp>

#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/core/Array.h"
#include "engine/core/Dictionary.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Value.h"

namespace engine::plist {

namespace {

// Reads one value element; null (with a log line) when it is malformed.
Ref* readValue(const pugi::xml_node& node, int depth);

// Walks the children in pairs, a key and then the next element as its value. Two keys in a row
// therefore fail: the second is taken as the value of the first, and readValue knows no element of
// that name.
Ref* readDict(const pugi::xml_node& node, int depth) {
    auto* dict = Dictionary::create();
    pugi::xml_node child = node.first_child();
    while (child) {
        if (child.type() != pugi::node_element) {
            child = child.next_sibling();
            continue;
        }
        if (std::strcmp(child.name(), "key") != 0) {
            logf(LogLevel::Error, "plist: <%s> where a <key> was expected", child.name());
            return nullptr;
        }
        std::string key = child.text().get();
        pugi::xml_node valueNode = child.next_sibling();
        while (valueNode && valueNode.type() != pugi::node_element) valueNode = valueNode.next_sibling();
        if (!valueNode) {
            logf(LogLevel::Error, "plist: key \"%s\" has no value", key.c_str());
            return nullptr;
        }
        Ref* value = readValue(valueNode, depth + 1);
        // The reason was already logged deeper down. The unfinished dictionary is autoreleased, so
        // leaving it needs no release.
        if (!value) return nullptr;
        dict->setObject(value, key);
        child = valueNode.next_sibling();
    }
    return dict;
}

Ref* readArray(const pugi::xml_node& node, int depth) {
    auto* array = Array::create();
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) continue;
        Ref* value = readValue(child, depth + 1);
        if (!value) return nullptr;
        array->addObject(value);
    }
    return array;
}

Ref* readValue(const pugi::xml_node& node, int depth) {
    // Checked before the name, so scalars count as well: the root is 1, and a string inside a
    // container at 256 would be at 257 and is refused.
    if (depth > kMaxDepth) {
        logLine(LogLevel::Error, "plist: nested too deep");
        return nullptr;
    }
    const char* name = node.name();
    if (!std::strcmp(name, "dict")) return readDict(node, depth);
    if (!std::strcmp(name, "array")) return readArray(node, depth);
    if (!std::strcmp(name, "true")) return String::create("1");
    if (!std::strcmp(name, "false")) return String::create("0");
    if (!std::strcmp(name, "string") || !std::strcmp(name, "integer") || !std::strcmp(name, "real") ||
        !std::strcmp(name, "date") || !std::strcmp(name, "data"))
        return String::create(node.text().get());
    logf(LogLevel::Error, "plist: unknown element <%s>", name);
    return nullptr;
}

// Writer ------------------------------------------------------------------------------------

bool writeValue(pugi::xml_node parent, const Ref* value, int depth);

// Spells out a double so that it reads back exactly: 17 significant digits are enough for that,
// giving 0.1 as 0.10000000000000001. A 2 prints as "2" and becomes "2.0", while 1e+20 already has
// its exponent and stays.
std::string realText(double v) {
    if (std::isnan(v)) return "nan";
    if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    // plistlib reads "1" as a float too, but a trailing ".0" keeps the kind obvious to a reader.
    std::string s = buf;
    if (s.find_first_of(".eE") == std::string::npos) s += ".0";
    return s;
}

// Appends nodes as it descends, so a false return leaves a partly filled document behind, which
// writeToString then discards. A null value, too deep a tree or an unsupported type causes this.
bool writeValue(pugi::xml_node parent, const Ref* value, int depth) {
    if (!value) return false;
    if (depth > kMaxDepth) return false;
    if (auto* d = dynamic_cast<const Dictionary*>(value)) {
        pugi::xml_node node = parent.append_child("dict");
        for (const auto& e : *d) {
            node.append_child("key").text().set(e.key.text().c_str());
            if (!writeValue(node, e.value, depth + 1)) return false;
        }
        return true;
    }
    if (auto* a = dynamic_cast<const Array*>(value)) {
        pugi::xml_node node = parent.append_child("array");
        for (const Ref* r : *a)
            if (!writeValue(node, r, depth + 1)) return false;
        return true;
    }
    if (auto* s = dynamic_cast<const String*>(value)) {
        parent.append_child("string").text().set(s->getCString());
        return true;
    }
    if (auto* i = dynamic_cast<const Integer*>(value)) {
        parent.append_child("integer").text().set(std::to_string(i->getValue()).c_str());
        return true;
    }
    if (auto* f = dynamic_cast<const Float*>(value)) {
        // Widening the float is exact, so its real value shows: 0.1f is written as
        // 0.10000000149011612.
        parent.append_child("real").text().set(realText(static_cast<double>(f->getValue())).c_str());
        return true;
    }
    if (auto* db = dynamic_cast<const Double*>(value)) {
        parent.append_child("real").text().set(realText(db->getValue()).c_str());
        return true;
    }
    if (auto* b = dynamic_cast<const Bool*>(value)) {
        parent.append_child(b->getValue() ? "true" : "false");
        return true;
    }
    logLine(LogLevel::Error, "plist: value has no property-list form");
    return false;
}

}  // namespace

Ref* readFromString(std::string_view xml) {
    if (xml.empty()) {
        logLine(LogLevel::Error, "plist: empty input");
        return nullptr;
    }
    pugi::xml_document doc;
    // No DOCTYPE processing beyond skipping it: property lists never need entities.
    pugi::xml_parse_result result =
        doc.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_doctype, pugi::encoding_utf8);
    if (!result) {
        logf(LogLevel::Error, "plist: XML error: %s at offset %td", result.description(), result.offset);
        return nullptr;
    }
    pugi::xml_node plistNode = doc.child("plist");
    if (!plistNode) {
        logLine(LogLevel::Error, "plist: no <plist> element");
        return nullptr;
    }
    pugi::xml_node root = plistNode.first_child();
    while (root && root.type() != pugi::node_element) root = root.next_sibling();
    // A scalar root is refused here, though readValue itself would accept it.
    if (!root || (std::strcmp(root.name(), "dict") != 0 && std::strcmp(root.name(), "array") != 0)) {
        logLine(LogLevel::Error, "plist: root is neither <dict> nor <array>");
        return nullptr;
    }
    return readValue(root, 1);
}

Ref* readFromFile(const std::string& path) {
    auto data = FileUtils::getInstance()->getStringFromFile(path);
    if (!data) {
        logf(LogLevel::Error, "plist: cannot read %s", path.c_str());
        return nullptr;
    }
    Ref* r = readFromString(*data);
    // readFromString logs the cause without knowing the file; this line adds the path.
    if (!r) logf(LogLevel::Error, "plist: %s is not a readable property list", path.c_str());
    return r;
}

Dictionary* readDictionaryFromFile(const std::string& path) {
    // The cast also passes the null of a failed read through as null. A root of the other kind
    // gives null without a log line.
    return dynamic_cast<Dictionary*>(readFromFile(path));
}

Array* readArrayFromFile(const std::string& path) { return dynamic_cast<Array*>(readFromFile(path)); }

namespace {
// pugixml hands over its output in chunks, so each call must append.
struct StringWriter : pugi::xml_writer {
    std::string out;
    void write(const void* data, std::size_t size) override {
        out.append(static_cast<const char*>(data), size);
    }
};
}  // namespace

std::string writeToString(const Ref* root) {
    // A null root fails both casts and ends here too.
    if (!dynamic_cast<const Dictionary*>(root) && !dynamic_cast<const Array*>(root)) return {};
    pugi::xml_document doc;
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    doc.append_child(pugi::node_doctype)
        .set_value("plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\"");
    pugi::xml_node plistNode = doc.append_child("plist");
    plistNode.append_attribute("version") = "1.0";
    if (!writeValue(plistNode, root, 1)) return {};
    StringWriter writer;
    // Empty elements get a separate closing tag instead of the short self-closing form.
    doc.save(writer, "\t", pugi::format_default | pugi::format_no_empty_element_tags, pugi::encoding_utf8);
    return writer.out;
}

bool writeToFile(const Ref* root, const std::string& path) {
    std::string text = writeToString(root);
    // Success always includes the XML declaration, so empty text can only mean failure; returning
    // here leaves an existing file untouched.
    if (text.empty()) return false;
    return FileUtils::getInstance()->writeStringToFile(text, path);
}

}  // namespace engine::plist
