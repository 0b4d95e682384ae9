#pragma once
// Keyed coder: a dictionary of string keys whose leaves are VnNumber, VnNull and String
// objects, nested objects being small wrapper dictionaries {"CodingClass": "VnCoder",
// "CodingValue": {...}}. Persistent objects fill one in encodeWithCoder and read one in
// initWithCoder; the static conversions turn whole trees to and from that encoded form.

#include <string>
#include <string_view>

#include "engine/core/Array.h"
#include "engine/core/Dictionary.h"
#include "engine/core/Ref.h"
#include "engine/core/Value.h"
#include "kit/VnCoding.h"

namespace vantorel {

inline constexpr const char* kVnCodingClassKey = "CodingClass";
inline constexpr const char* kVnCodingValueKey = "CodingValue";
inline constexpr const char* kVnCoderClassName = "VnCoder";

class VnCoder : public engine::Ref {
public:
    static VnCoder* create();
    // Wraps and retains the dictionary; a null one is replaced by a new empty dictionary.
    static VnCoder* create(engine::Dictionary* dictionary);
    ~VnCoder() override;

    [[nodiscard]] engine::Dictionary* getEncodeDic() const { return dic_; }

    // Encoding; each replaces any value under the key. Null objects and containers leave the key
    // untouched.
    void encodeIntForKey(int value, std::string_view key);
    void encodeInt64ForKey(long long value, std::string_view key);
    void encodeFloatForKey(float value, std::string_view key);
    void encodeDoubleForKey(double value, std::string_view key);
    void encodeBoolForKey(bool value, std::string_view key);
    void encodeStringForKey(engine::String* value, std::string_view key);
    void encodeStringForKey(const char* value, std::string_view key);
    void encodeStringForKey(const std::string& value, std::string_view key);
    void encodeObjectForKey(VnCoding* object, std::string_view key);
    void encodeArrayForKey(const engine::Array* array, std::string_view key);
    void encodeDictionaryForKey(const engine::Dictionary* dictionary, std::string_view key);
    static void encodeArrayForKeyTo(const engine::Array* array, std::string_view key, engine::Dictionary* target);
    static void encodeDictionaryForKeyTo(const engine::Dictionary* dictionary, std::string_view key,
                                         engine::Dictionary* target);
    static void encodeArrayToArray(const engine::Array* array, engine::Array* target);
    static void encodeDictionaryToArray(const engine::Dictionary* dictionary, engine::Array* target);

    // Decoding. Numbers: the asked form of a stored VnNumber whatever its own kind, else the
    // default. Objects: the stored object when it is of the asked kind, else the default.
    [[nodiscard]] int decodeIntForKey(std::string_view key, int defaultValue = 0) const;
    [[nodiscard]] long long decodeInt64ForKey(std::string_view key, long long defaultValue = 0) const;
    [[nodiscard]] float decodeFloatForKey(std::string_view key, float defaultValue = 0.0f) const;
    [[nodiscard]] double decodeDoubleForKey(std::string_view key, double defaultValue = 0.0) const;
    [[nodiscard]] bool decodeBoolForKey(std::string_view key, bool defaultValue = false) const;
    [[nodiscard]] engine::String* decodeStringForKey(std::string_view key, engine::String* defaultValue = nullptr) const;
    [[nodiscard]] engine::Dictionary* decodeDictionaryForKey(std::string_view key,
                                                             engine::Dictionary* defaultValue = nullptr) const;
    [[nodiscard]] engine::Array* decodeArrayForKey(std::string_view key, engine::Array* defaultValue = nullptr) const;
    // A decoded object wrapper under the key, or null; the caller makes its own instance and
    // hands this coder to its initWithCoder.
    [[nodiscard]] VnCoder* decodeObjectForKey(std::string_view key) const;

    // Whole-tree conversions (autoreleased results; null for a null source).
    static engine::Dictionary* getEncodeDictionary(const engine::Dictionary* dictionary);
    static engine::Array* getEncodeArray(const engine::Array* array);
    static engine::Dictionary* getDecodeDictionary(const engine::Dictionary* dictionary);
    static engine::Array* getDecodeArray(const engine::Array* array);
    static VnCoder* getDecodeObject(const engine::Dictionary* dictionary);
    // {"CodingClass": "VnCoder", "CodingValue": <what the object encodes>}; null for null.
    static engine::Dictionary* getObjectDictionary(VnCoding* object);

private:
    explicit VnCoder(engine::Dictionary* dictionary);
    [[nodiscard]] const class VnNumber* numberForKey(std::string_view key) const;

    engine::Dictionary* dic_;  // retained
};

}  // namespace vantorel
