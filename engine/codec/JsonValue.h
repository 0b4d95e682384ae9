#pragma once
// The engine's own small JSON reader (the engine may not use the kit's): a document tree of
// null, booleans, numbers (double), strings (UTF-8), arrays and objects (members in file order).
// Used for skeletal animation files. Nesting is limited so damaged input cannot exhaust the
// stack; errors give a reason with the byte offset.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class JsonValue {
public:
    enum class Type { Null, Bool, Number, String, Array, Object };
    using Member = std::pair<std::string, JsonValue>;

    JsonValue() = default;

    [[nodiscard]] Type type() const { return type_; }
    [[nodiscard]] bool isNull() const { return type_ == Type::Null; }
    [[nodiscard]] bool isNumber() const { return type_ == Type::Number; }
    [[nodiscard]] bool isString() const { return type_ == Type::String; }
    [[nodiscard]] bool isBool() const { return type_ == Type::Bool; }
    [[nodiscard]] bool isArray() const { return type_ == Type::Array; }
    [[nodiscard]] bool isObject() const { return type_ == Type::Object; }

    // Typed reads that give the fallback when the value has another type.
    [[nodiscard]] double number(double fallback = 0) const { return type_ == Type::Number ? number_ : fallback; }
    [[nodiscard]] bool boolean(bool fallback = false) const { return type_ == Type::Bool ? bool_ : fallback; }
    [[nodiscard]] const std::string& string() const;
    [[nodiscard]] const std::vector<JsonValue>& items() const;  // empty unless an array
    [[nodiscard]] const std::vector<Member>& members() const;  // empty unless an object

    // The member of an object, or null when absent or not an object.
    [[nodiscard]] const JsonValue* find(std::string_view key) const;
    [[nodiscard]] double numberAt(std::string_view key, double fallback = 0) const;
    [[nodiscard]] bool boolAt(std::string_view key, bool fallback = false) const;
    [[nodiscard]] std::string stringAt(std::string_view key, const std::string& fallback = {}) const;

    // Parses a whole document (one value, whitespace around it allowed).
    static std::optional<JsonValue> parse(std::string_view text, std::string* error = nullptr);

private:
    friend class JsonParser;
    Type type_ = Type::Null;
    bool bool_ = false;
    double number_ = 0;
    std::string string_;
    std::vector<JsonValue> items_;
    std::vector<Member> members_;
};

}  // namespace engine
