/*
 * Checks how VnCoder turns object trees into plain dictionaries and back. Sample is the record
 * under test: encodeWithCoder writes its fields under string keys, and initWithCoder reads them
 * back, building nested records from the coders it is handed. The tests start with single keys,
 * then convert whole dictionaries, and finally send a record through JSON text and compare the
 * rebuilt copy. Wrappers that do not describe a record, and null inputs, are covered at the end.
 */
#include <gtest/gtest.h>

#include "KitTestUtil.h"
#include "engine/core/Array.h"
#include "engine/core/Dictionary.h"
#include "engine/core/Value.h"
#include "kit/VnCoder.h"
#include "kit/VnNull.h"
#include "kit/VnNumber.h"

using engine::Array;
using engine::Dictionary;
using engine::String;
using vantorel::VnCoder;
using vantorel::VnCoding;
using vantorel::VnNumber;

namespace {

// A small persistent record with a nested record and an array of records.
class Sample : public VnCoding {
public:
    // The returned object is autoreleased, so whoever stores it must retain it, as setChild and
    // setList do.
    static Sample* create() { return engine::autoreleased(new Sample()); }
    ~Sample() override {
        if (child_) child_->release();
        if (list_) list_->release();
    }
    // A null child_ or list_ writes no key at all. That is what ends the recursion on decoding,
    // because a record without a "child" key creates no further Sample.
    void encodeWithCoder(VnCoder* coder) override {
        coder->encodeIntForKey(count_, "count");
        coder->encodeStringForKey(name_, "name");
        coder->encodeBoolForKey(flag_, "flag");
        coder->encodeObjectForKey(child_, "child");
        coder->encodeArrayForKey(list_, "list");
    }
    void initWithCoder(VnCoder* coder) override {
        // The fallbacks -1, "?" and true differ from the initial member values 0, "" and false, so
        // a key lost in encoding shows up as a changed value instead of passing unnoticed.
        count_ = coder->decodeIntForKey("count", -1);
        name_ = coder->decodeStringForKey("name") ? coder->decodeStringForKey("name")->getString() : "?";
        flag_ = coder->decodeBoolForKey("flag", true);
        if (VnCoder* c = coder->decodeObjectForKey("child")) {
            // setChild must run before initWithCoder is called through child_, since it is what
            // stores and retains the new record.
            setChild(create());
            child_->initWithCoder(c);
        }
        if (Array* items = coder->decodeArrayForKey("list")) {
            auto* rebuilt = Array::create();
            // Wrapped records in a decoded array arrive as VnCoder items, so each one is fed to a
            // new Sample, and the rebuilt array keeps the original order.
            for (auto* c : engine::typedItems<VnCoder>(items)) {
                Sample* s = create();
                s->initWithCoder(c);
                rebuilt->addObject(s);
            }
            setList(rebuilt);
        }
    }
    void setChild(Sample* c) {
        // Retaining before releasing keeps the record alive when c is already the current child_.
        // With the order swapped, the release could drop the last reference first. setList follows
        // the same order.
        if (c) c->retain();
        if (child_) child_->release();
        child_ = c;
    }
    void setList(Array* a) {
        if (a) a->retain();
        if (list_) list_->release();
        list_ = a;
    }

    int count_ = 0;
    std::string name_;
    bool flag_ = false;
    Sample* child_ = nullptr;
    Array* list_ = nullptr;

private:
    Sample() = default;
};

TEST(VnCoder, NumbersDecodeInTheAskedFormAndOtherKindsGiveTheDefault) {
    VnCoder* coder = VnCoder::create();
    coder->encodeIntForKey(5, "i");
    coder->encodeDoubleForKey(2.9, "d");
    coder->encodeStringForKey("text", "s");
    EXPECT_DOUBLE_EQ(coder->decodeDoubleForKey("i"), 5.0);
    EXPECT_EQ(coder->decodeStringForKey("i"), nullptr);
    // Reading a double as an int cuts off the fraction, so 2.9 gives 2 and not 3, and any nonzero
    // number such as this one reads as true.
    EXPECT_EQ(coder->decodeIntForKey("d"), 2);
    EXPECT_TRUE(coder->decodeBoolForKey("d"));
    // A string is not parsed as a number: the key exists, but its kind does not fit, so the
    // caller's default 7 comes back just as it would for a missing key.
    EXPECT_EQ(coder->decodeIntForKey("s", 7), 7);
    EXPECT_EQ(coder->decodeIntForKey("missing", 9), 9);
    EXPECT_EQ(coder->decodeInt64ForKey("missing"), 0);
    EXPECT_EQ(coder->decodeArrayForKey("s"), nullptr);
    EXPECT_EQ(coder->decodeObjectForKey("s"), nullptr);
    // Null strings, objects and containers leave the key untouched.
    coder->encodeStringForKey(static_cast<String*>(nullptr), "s");
    coder->encodeObjectForKey(nullptr, "s");
    coder->encodeArrayForKey(nullptr, "s");
    EXPECT_EQ(coder->decodeStringForKey("s")->getString(), "text");
}

TEST(VnCoder, EncodedCopyConvertsKeysBoxesAndObjects) {
    auto* source = Dictionary::create();
    // The integer keys 1 and 2 become the text keys "1" and "2" in the encoded copy.
    source->setObject(engine::Integer::create(3), 1);
    source->setObject(engine::Float::create(0.5f), 2);
    source->setObject(engine::Double::create(1.25), "double");  // has no encoded form
    source->setObject(engine::Bool::create(true), "bool");
    source->setObject(vantorel::VnNull::create(), "null");
    source->setObject(Sample::create(), "object");
    auto* nested = Array::create();
    nested->addObject(engine::Integer::create(1));
    // The Double has no encoded form inside an array either, so the result is [1], one element
    // shorter than the source, and later items would move up.
    nested->addObject(engine::Double::create(2.0));
    source->setObject(nested, "array");

    Dictionary* encoded = VnCoder::getEncodeDictionary(source);
    EXPECT_EQ(kittest::jsonOf(encoded),
              R"({"1":3,"2":0.500000,"bool":true,"null":null,)"
              R"("object":{"CodingClass":"VnCoder","CodingValue":{"count":0,"name":"","flag":false}},"array":[1]})");
    // The JSON text alone cannot show whether 0.5 was kept as a float or a double, so the box's
    // type is checked directly.
    auto* f = dynamic_cast<VnNumber*>(encoded->objectForKey("2"));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->valueType(), VnNumber::kTypeFloat);

    Dictionary* decoded = VnCoder::getDecodeDictionary(encoded);
    EXPECT_NE(decoded->objectForKey("1"), nullptr);  // text keys stay text keys
    EXPECT_EQ(decoded->objectForKey(1), nullptr);
    EXPECT_NE(dynamic_cast<VnCoder*>(decoded->objectForKey("object")), nullptr);
}

TEST(VnCoder, ObjectsRoundTripThroughJsonIncludingArraysOfObjects) {
    Sample* root = Sample::create();
    root->count_ = 42;
    root->name_ = "root";
    root->flag_ = true;
    Sample* child = Sample::create();
    child->count_ = 7;
    root->setChild(child);
    auto* list = Array::create();
    for (int i = 0; i < 3; ++i) {
        Sample* s = Sample::create();
        s->count_ = i;
        list->addObject(s);
    }
    root->setList(list);

    auto* top = Dictionary::create();
    top->setObject(root, "record");
    // JSON text carries no C++ types, so after parsing only the CodingClass and CodingValue
    // wrapper marks "record" as an object rather than an ordinary dictionary.
    std::string json = kittest::jsonOf(VnCoder::getEncodeDictionary(top));
    auto* parsed = dynamic_cast<Dictionary*>(kittest::parse(json.c_str()));
    ASSERT_NE(parsed, nullptr);
    VnCoder* coder = VnCoder::getDecodeObject(parsed)->decodeObjectForKey("record");
    ASSERT_NE(coder, nullptr);
    Sample* back = Sample::create();
    back->initWithCoder(coder);
    EXPECT_EQ(back->count_, 42);
    EXPECT_EQ(back->name_, "root");
    EXPECT_TRUE(back->flag_);
    ASSERT_NE(back->child_, nullptr);
    EXPECT_EQ(back->child_->count_, 7);
    ASSERT_NE(back->list_, nullptr);
    ASSERT_EQ(back->list_->count(), 3u);
    // Index 2 was given count_ 2, so this checks both the order of the list and the contents of
    // its last item.
    EXPECT_EQ(static_cast<Sample*>(back->list_->objectAtIndex(2))->count_, 2);
}

TEST(VnCoder, WrapperOfAnotherClassDecodesAsAPlainDictionary) {
    for (const char* text : {R"({"r":{"CodingClass":"Other","CodingValue":{"a":1}}})",
                             R"({"r":{"CodingClass":"VnCoder","CodingValue":[1]}})"}) {
        SCOPED_TRACE(text);
        auto* tree = dynamic_cast<Dictionary*>(kittest::parse(text));
        ASSERT_NE(tree, nullptr);
        VnCoder* coder = VnCoder::getDecodeObject(tree);
        EXPECT_EQ(coder->decodeObjectForKey("r"), nullptr);
        // Both wrapper keys remain visible in the plain dictionary, hence a count of 2. The second
        // text names the right class, but its value is an array, which is not enough to make it a
        // record.
        Dictionary* plain = coder->decodeDictionaryForKey("r");
        ASSERT_NE(plain, nullptr);
        EXPECT_EQ(plain->count(), 2u);
    }
}

TEST(VnCoder, NullSourcesGiveNullAndANullDictionaryIsReplaced) {
    EXPECT_EQ(VnCoder::getEncodeDictionary(nullptr), nullptr);
    EXPECT_EQ(VnCoder::getDecodeArray(nullptr), nullptr);
    EXPECT_EQ(VnCoder::getObjectDictionary(nullptr), nullptr);
    EXPECT_NE(VnCoder::create(nullptr)->getEncodeDic(), nullptr);
    auto* target = Dictionary::create();
    VnCoder::encodeDictionaryForKeyTo(Dictionary::create(), "d", target);
    VnCoder::encodeArrayForKeyTo(nullptr, "a", target);
    auto* array = Array::create();
    // An empty container is still stored, while a null one is skipped. The target therefore holds
    // only "d", and the array holds just the one empty array.
    VnCoder::encodeArrayToArray(Array::create(), array);
    VnCoder::encodeDictionaryToArray(nullptr, array);
    EXPECT_EQ(kittest::jsonOf(target), R"({"d":{}})");
    EXPECT_EQ(array->count(), 1u);
}

}  // namespace
