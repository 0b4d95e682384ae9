/*
 * Turns object trees into dictionaries and arrays of a few leaf kinds and back, and gives
 * persistent objects keyed access to one such dictionary. Encoding starts in getEncodeDictionary,
 * getEncodeArray or getObjectDictionary, and encodedValue calls back into them for nested
 * containers and objects. Decoding mirrors this through decodedValue, where wrapper dictionaries
 * become VnCoder objects. A coder reads dic_ as it stands and converts nothing on reading, so an
 * encoded tree has to pass through getDecodeDictionary or getDecodeObject before
 * decodeObjectForKey can find nested objects in it.
 */
#include "kit/VnCoder.h"

#include <string>

#include "kit/VnNull.h"
#include "kit/VnNumber.h"

namespace vantorel {

namespace {

// Encoded form of one tree value, or null when it has none (and is left out).
engine::Ref* encodedValue(engine::Ref* value) {
    // Already in encoded form, so the same object goes into the result, shared with the source
    // rather than copied.
    if (dynamic_cast<VnNull*>(value) || dynamic_cast<VnNumber*>(value) || dynamic_cast<engine::String*>(value))
        return value;
    if (auto* a = dynamic_cast<engine::Array*>(value)) return VnCoder::getEncodeArray(a);
    if (auto* d = dynamic_cast<engine::Dictionary*>(value)) return VnCoder::getEncodeDictionary(d);
    // Engine boxes become VnNumber because numberForKey recognises no other number class; an
    // engine Integer 5 left as it is would read back as the default.
    if (auto* i = dynamic_cast<engine::Integer*>(value)) return VnNumber::create(i->getValue());
    if (auto* f = dynamic_cast<engine::Float*>(value)) return VnNumber::create(f->getValue());
    if (auto* b = dynamic_cast<engine::Bool*>(value)) return VnNumber::create(b->getValue());
    if (auto* c = dynamic_cast<VnCoding*>(value)) return VnCoder::getObjectDictionary(c);
    return nullptr;  // engine Double boxes and anything else have no encoded form
}

// Both parts must match: the class name and a dictionary under kVnCodingValueKey. With either
// missing, the dictionary is decoded as plain data. The second test is also what allows the
// static_cast in decodedValue.
bool isObjectWrapper(const engine::Dictionary* d) {
    auto* cls = dynamic_cast<const engine::String*>(d->objectForKey(kVnCodingClassKey));
    return cls && cls->getString() == kVnCoderClassName &&
           dynamic_cast<const engine::Dictionary*>(d->objectForKey(kVnCodingValueKey));
}

// Rebuilds containers and hands leaves back as the same objects. The wrapper test has to come
// before the general dictionary case, or nested objects would come out as plain dictionaries and
// decodeObjectForKey would return null.
engine::Ref* decodedValue(engine::Ref* value) {
    if (auto* d = dynamic_cast<engine::Dictionary*>(value)) {
        if (isObjectWrapper(d))
            return VnCoder::getDecodeObject(static_cast<engine::Dictionary*>(d->objectForKey(kVnCodingValueKey)));
        return VnCoder::getDecodeDictionary(d);
    }
    if (auto* a = dynamic_cast<engine::Array*>(value)) return VnCoder::getDecodeArray(a);
    return value;
}

}  // namespace

// The coder works on the caller's dictionary itself, so what is encoded later shows up there too.
// The retain is matched by the release in the destructor.
VnCoder::VnCoder(engine::Dictionary* dictionary) : dic_(dictionary ? dictionary : engine::Dictionary::create()) {
    dic_->retain();
}

VnCoder::~VnCoder() { dic_->release(); }

VnCoder* VnCoder::create() { return create(nullptr); }

VnCoder* VnCoder::create(engine::Dictionary* dictionary) { return engine::autoreleased(new VnCoder(dictionary)); }

void VnCoder::encodeIntForKey(int value, std::string_view key) { dic_->setObject(VnNumber::create(value), key); }

void VnCoder::encodeInt64ForKey(long long value, std::string_view key) {
    dic_->setObject(VnNumber::create(value), key);
}

void VnCoder::encodeFloatForKey(float value, std::string_view key) { dic_->setObject(VnNumber::create(value), key); }

void VnCoder::encodeDoubleForKey(double value, std::string_view key) {
    dic_->setObject(VnNumber::create(value), key);
}

void VnCoder::encodeBoolForKey(bool value, std::string_view key) { dic_->setObject(VnNumber::create(value), key); }

void VnCoder::encodeStringForKey(engine::String* value, std::string_view key) {
    if (value) dic_->setObject(value, key);
}

void VnCoder::encodeStringForKey(const char* value, std::string_view key) {
    if (value) dic_->setObject(engine::String::create(value), key);
}

void VnCoder::encodeStringForKey(const std::string& value, std::string_view key) {
    dic_->setObject(engine::String::create(value), key);
}

void VnCoder::encodeObjectForKey(VnCoding* object, std::string_view key) {
    if (object) dic_->setObject(getObjectDictionary(object), key);
}

void VnCoder::encodeArrayForKey(const engine::Array* array, std::string_view key) {
    encodeArrayForKeyTo(array, key, dic_);
}

void VnCoder::encodeDictionaryForKey(const engine::Dictionary* dictionary, std::string_view key) {
    encodeDictionaryForKeyTo(dictionary, key, dic_);
}

void VnCoder::encodeArrayForKeyTo(const engine::Array* array, std::string_view key, engine::Dictionary* target) {
    if (array && target) target->setObject(getEncodeArray(array), key);
}

void VnCoder::encodeDictionaryForKeyTo(const engine::Dictionary* dictionary, std::string_view key,
                                       engine::Dictionary* target) {
    if (dictionary && target) target->setObject(getEncodeDictionary(dictionary), key);
}

void VnCoder::encodeArrayToArray(const engine::Array* array, engine::Array* target) {
    if (array && target) target->addObject(getEncodeArray(array));
}

void VnCoder::encodeDictionaryToArray(const engine::Dictionary* dictionary, engine::Array* target) {
    if (dictionary && target) target->addObject(getEncodeDictionary(dictionary));
}

// Null both for an absent key and for a value of another class, a stored VnNull included, so the
// number decoders below fall back to their default in either case.
const VnNumber* VnCoder::numberForKey(std::string_view key) const {
    return dynamic_cast<const VnNumber*>(dic_->objectForKey(key));
}

int VnCoder::decodeIntForKey(std::string_view key, int defaultValue) const {
    const VnNumber* n = numberForKey(key);
    return n ? n->intValue() : defaultValue;
}

long long VnCoder::decodeInt64ForKey(std::string_view key, long long defaultValue) const {
    const VnNumber* n = numberForKey(key);
    return n ? n->int64Value() : defaultValue;
}

float VnCoder::decodeFloatForKey(std::string_view key, float defaultValue) const {
    const VnNumber* n = numberForKey(key);
    return n ? n->floatValue() : defaultValue;
}

double VnCoder::decodeDoubleForKey(std::string_view key, double defaultValue) const {
    const VnNumber* n = numberForKey(key);
    return n ? n->doubleValue() : defaultValue;
}

bool VnCoder::decodeBoolForKey(std::string_view key, bool defaultValue) const {
    const VnNumber* n = numberForKey(key);
    return n ? n->boolValue() : defaultValue;
}

engine::String* VnCoder::decodeStringForKey(std::string_view key, engine::String* defaultValue) const {
    auto* s = dynamic_cast<engine::String*>(dic_->objectForKey(key));
    return s ? s : defaultValue;
}

engine::Dictionary* VnCoder::decodeDictionaryForKey(std::string_view key, engine::Dictionary* defaultValue) const {
    auto* d = dynamic_cast<engine::Dictionary*>(dic_->objectForKey(key));
    return d ? d : defaultValue;
}

engine::Array* VnCoder::decodeArrayForKey(std::string_view key, engine::Array* defaultValue) const {
    auto* a = dynamic_cast<engine::Array*>(dic_->objectForKey(key));
    return a ? a : defaultValue;
}

// Finds only wrappers that decodedValue has already turned into coders. On a coder laid directly
// over an encoded dictionary the value is still a dictionary, and the result is null.
VnCoder* VnCoder::decodeObjectForKey(std::string_view key) const {
    return dynamic_cast<VnCoder*>(dic_->objectForKey(key));
}

engine::Dictionary* VnCoder::getEncodeDictionary(const engine::Dictionary* dictionary) {
    if (!dictionary) return nullptr;
    auto* out = engine::Dictionary::create();
    for (const auto& entry : *dictionary) {
        if (engine::Ref* v = encodedValue(entry.value)) {
            // Integer keys become decimal text, 7 turning into "7", and decoding does not turn
            // them back. If the source also holds the string key "7", the entry visited later
            // replaces the earlier one.
            if (entry.key.isInt)
                out->setObject(v, std::to_string(entry.key.intKey));
            else
                out->setObject(v, entry.key.strKey);
        }
    }
    return out;
}

engine::Array* VnCoder::getEncodeArray(const engine::Array* array) {
    if (!array) return nullptr;
    auto* out = engine::Array::createWithCapacity(array->count());
    // An item without an encoded form is dropped and later ones move up: Integer 1, Double 2.5,
    // String "x" gives two elements, with "x" at index 1.
    for (engine::Ref* item : *array)
        if (engine::Ref* v = encodedValue(item)) out->addObject(v);
    return out;
}

engine::Dictionary* VnCoder::getDecodeDictionary(const engine::Dictionary* dictionary) {
    if (!dictionary) return nullptr;
    auto* out = engine::Dictionary::create();
    // Encoded dictionaries have string keys only, so integer keys are passed over. The dictionary
    // given is not itself tested for being a wrapper; only its values are.
    for (const auto& entry : *dictionary)
        if (!entry.key.isInt) out->setObject(decodedValue(entry.value), entry.key.strKey);
    return out;
}

engine::Array* VnCoder::getDecodeArray(const engine::Array* array) {
    if (!array) return nullptr;
    auto* out = engine::Array::createWithCapacity(array->count());
    for (engine::Ref* item : *array) out->addObject(decodedValue(item));
    return out;
}

// Expects the dictionary under kVnCodingValueKey, not the wrapper around it. A null source still
// gives a coder, over a new empty dictionary, so its reads return the defaults.
VnCoder* VnCoder::getDecodeObject(const engine::Dictionary* dictionary) {
    return create(getDecodeDictionary(dictionary));
}

engine::Dictionary* VnCoder::getObjectDictionary(VnCoding* object) {
    if (!object) return nullptr;
    // The temporary coder goes as soon as the wrapper holds its dictionary.
    auto* coder = new VnCoder(nullptr);
    object->encodeWithCoder(coder);
    auto* wrapper = engine::Dictionary::create();
    wrapper->setObject(engine::String::create(kVnCoderClassName), kVnCodingClassKey);
    wrapper->setObject(coder->getEncodeDic(), kVnCodingValueKey);
    coder->release();
    return wrapper;
}

}  // namespace vantorel
