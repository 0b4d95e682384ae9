#pragma once
// Boxed scalar values for property trees: what property lists and code put into arrays and
// dictionaries. Each box is immutable except String, which tools may edit in place.

#include <string>
#include <string_view>

#include "engine/core/Ref.h"

namespace engine {

class String : public Ref {
public:
    static String* create(std::string_view text = {});
    static String* createWithFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));

    [[nodiscard]] const std::string& getString() const { return text_; }
    [[nodiscard]] const char* getCString() const { return text_.c_str(); }
    [[nodiscard]] std::size_t length() const { return text_.size(); }
    void setString(std::string_view text) { text_ = text; }
    [[nodiscard]] bool isEqual(const String* other) const { return other && other->text_ == text_; }

    // Numeric readings of the text: the leading number, 0 when the text starts with none.
    [[nodiscard]] int intValue() const;
    [[nodiscard]] float floatValue() const;
    [[nodiscard]] double doubleValue() const;
    // Property-list truth: only the exact text "1" is true.
    [[nodiscard]] bool boolValue() const { return text_ == "1"; }

private:
    explicit String(std::string_view text) : text_(text) {}
    std::string text_;
};

template <class T>
class ScalarBox : public Ref {
public:
    static ScalarBox* create(T value) { return autoreleased(new ScalarBox(value)); }
    [[nodiscard]] T getValue() const { return value_; }

private:
    explicit ScalarBox(T value) : value_(value) {}
    T value_;
};

using Integer = ScalarBox<int>;
using Float = ScalarBox<float>;
using Double = ScalarBox<double>;
using Bool = ScalarBox<bool>;

// A deep copy of a tree value: containers are copied recursively, scalar boxes are copied,
// other objects (which cannot be copied generically) are shared. Autoreleased; null for null.
Ref* deepCopy(const Ref* value);

}  // namespace engine
