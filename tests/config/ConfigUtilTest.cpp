/*
 * Exercises the helpers that read and write nested dictionaries by a path of keys, and the array
 * shuffle. The readers walk the path first and convert what they find afterwards, so the tests
 * separate a failed walk or a container, which gives the caller's fallback, from text that does
 * not parse, which gives zero. The writers create missing dictionaries on the way but refuse to
 * walk through a value that is not one. The shuffle draws from the process-wide random source, so
 * its test seeds that first.
 */
#include <gtest/gtest.h>

#include "config/ConfigUtil.h"
#include "kit/ProcessRandom.h"

using namespace engine;

namespace {

// {"A": {"B": "7", "S": "str", "L": [..], "D": {"x": "1"}}, "N": {...}, "A.B": "dotted key"}
Dictionary* sampleTree() {
    auto* root = Dictionary::create();
    auto* a = Dictionary::create();
    a->setObject(String::create("7"), "B");
    a->setObject(String::create("str"), "S");
    auto* list = Array::create();
    auto* inList = Dictionary::create();
    // Gives the list an x to find: a walk that entered arrays would return 9 for A/L/x instead of
    // the default.
    inList->setObject(String::create("9"), "x");
    list->addObject(inList);
    a->setObject(list, "L");
    auto* d = Dictionary::create();
    d->setObject(String::create("1"), "x");
    a->setObject(d, "D");
    root->setObject(a, "A");
    // Sits beside the nested A and B so that the two readings of A.B give different results: 7
    // when the dot separates, this text when only the slash does.
    root->setObject(String::create("dotted key"), "A.B");
    return root;
}

// Passes no fallback object, so a path that leads nowhere and a path that ends on something other
// than a string both read as <default>.
std::string textAt(Dictionary* root, const char* path, const char* sep = nullptr) {
    auto* s = dynamic_cast<String*>(objectAtPath(root, path, sep, nullptr));
    return s ? s->getString() : "<default>";
}

TEST(ObjectAtPath, PathFormsAndWalkRules) {
    Dictionary* root = sampleTree();
    struct Case {
        const char* path;
        const char* separator;
        std::string expected;
    } cases[] = {
        {"A/B", nullptr, "7"},
        {"A.B", nullptr, "7"},             // "." is a synonym of "/" in the default form
        {"A.B", "/", "dotted key"},        // explicit separator: "A.B" is one key
        {"A|B", "|", "7"},
        {"/A//B", nullptr, "7"},           // empty segments are skipped
        {"A/L/x", nullptr, "<default>"},   // arrays are never entered
        {"A/S/x", nullptr, "<default>"},   // nor strings
        {"A/missing", nullptr, "<default>"},
        {"", nullptr, "<default>"},
        {"///", nullptr, "<default>"},
        {"A/S/", nullptr, "<default>"},    // trailing empty segment after a non-dictionary
    };
    for (const Case& c : cases) EXPECT_EQ(textAt(root, c.path, c.separator), c.expected) << c.path;

    // A path ending in separators names the last dictionary walked into.
    EXPECT_EQ(objectAtPath(root, "/A//D/", nullptr), objectAtPath(root, "A/D", nullptr));
    // The comparison above would also hold if both lookups returned null; this rules that out.
    EXPECT_NE(objectAtPath(root, "A/D", nullptr), nullptr);
    auto* fallback = String::create("fb");
    EXPECT_EQ(objectAtPath(nullptr, "A", fallback), fallback);
}

TEST(TypedReaders, ConversionTable) {
    auto* root = Dictionary::create();
    root->setObject(String::create("12abc"), "s12");
    root->setObject(String::create("letters"), "letters");
    root->setObject(String::create("-3.75e1x"), "sfloat");
    root->setObject(String::create("true"), "strue");
    root->setObject(String::create("1"), "s1");
    root->setObject(Double::create(2.9), "d29");
    root->setObject(Double::create(-2.9), "dm29");
    root->setObject(Double::create(1e300), "huge");
    root->setObject(Float::create(0.5f), "f05");
    root->setObject(Integer::create(5), "i5");
    root->setObject(Bool::create(true), "btrue");
    root->setObject(Dictionary::create(), "dict");
    root->setObject(Array::create(), "arr");

    // The fallback of -1 differs from every converted value, so it shows which reads failed. Text
    // yields its leading digits, or 0 when it has none. Doubles lose their fraction towards zero,
    // so -2.9 gives -2, and 1e300 is held at the largest int. Containers and missing keys give the
    // fallback.
    struct IntCase { const char* path; int expected; } ints[] = {
        {"s12", 12}, {"letters", 0}, {"d29", 2}, {"dm29", -2}, {"i5", 5}, {"btrue", 1},
        {"huge", 2147483647}, {"dict", -1}, {"arr", -1}, {"missing", -1},
    };
    for (auto& c : ints) EXPECT_EQ(intAtPath(root, c.path, -1), c.expected) << c.path;

    // The word true reads as false even with a fallback of true, while the text 1 reads as true.
    // Numbers count as true when they are not zero, and 0.5 shows that the fraction is not cut off
    // first.
    struct BoolCase { const char* path; bool fallback; bool expected; } bools[] = {
        {"strue", true, false}, {"s1", false, true}, {"i5", false, true}, {"missing", true, true},
        {"missing", false, false}, {"f05", false, true}, {"dict", true, true},
    };
    for (auto& c : bools) EXPECT_EQ(boolAtPath(root, c.path, c.fallback), c.expected) << c.path;

    // The exponent is honoured and the trailing x ignored: -3.75 times 10 is -37.5.
    EXPECT_FLOAT_EQ(floatAtPath(root, "sfloat", 9), -37.5f);
    EXPECT_FLOAT_EQ(floatAtPath(root, "letters", 9), 0.0f);
    EXPECT_FLOAT_EQ(floatAtPath(root, "dict", 9), 9.0f);
    EXPECT_DOUBLE_EQ(doubleAtPath(root, "i5", 0), 5.0);
    EXPECT_DOUBLE_EQ(doubleAtPath(root, "arr", 4.5), 4.5);

    // Floating values print with six decimals and true prints as 1, while stored text comes back
    // unchanged, including the part a number reader would drop.
    struct StrCase { const char* path; std::string expected; } strs[] = {
        {"i5", "5"}, {"btrue", "1"}, {"f05", "0.500000"}, {"d29", "2.900000"}, {"s12", "12abc"},
        {"dict", "dflt"}, {"missing", "dflt"},
    };
    for (auto& c : strs) EXPECT_EQ(stringAtPath(root, c.path, "dflt")->getString(), c.expected) << c.path;
    EXPECT_NE(stringAtPath(nullptr, "x", nullptr), nullptr);  // never null
    EXPECT_EQ(stringAtPath(root, "s12", "")->getString(), "12abc");
}

TEST(TypedReaders, PointAndContainers) {
    auto* root = Dictionary::create();
    root->setObject(String::create("{12.5, -3}"), "p");
    root->setObject(String::create("garbage"), "bad");
    root->setObject(Dictionary::create(), "d");
    Point dflt(7, 7);
    EXPECT_EQ(pointAtPath(root, "p", dflt), Point(12.5f, -3));
    // Text that is not a point still counts as found, so it gives the origin and not the fallback
    // of (7, 7). Only a value of the wrong kind or a missing key gives the fallback.
    EXPECT_EQ(pointAtPath(root, "bad", dflt), Point(0, 0));
    EXPECT_EQ(pointAtPath(root, "d", dflt), dflt);
    EXPECT_EQ(pointAtPath(root, "missing", dflt), dflt);
    auto* fallbackArray = Array::create();
    EXPECT_EQ(arrayAtPath(root, "d", fallbackArray), fallbackArray);
    EXPECT_EQ(dictionaryAtPath(root, "p", nullptr), nullptr);
    EXPECT_NE(dictionaryAtPath(root, "d", nullptr), nullptr);
}

TEST(SetObjectAtPath, CreatesDictionariesAndRefusesToPassScalars) {
    auto* root = Dictionary::create();
    // The default form splits on both signs in one path, so this stores v under three keys and
    // creates the dictionaries A and B on the way.
    EXPECT_TRUE(setObjectAtPath(root, String::create("v"), "A/B.C"));
    EXPECT_EQ(textAt(root, "A/B/C"), "v");
    EXPECT_TRUE(setObjectAtPath(root, String::create("w"), "A/B/C"));  // replaces
    EXPECT_EQ(textAt(root, "A/B/C"), "w");
    EXPECT_FALSE(setObjectAtPath(root, String::create("x"), "A/B/C/D"));  // C is a string
    EXPECT_FALSE(setObjectAtPath(root, String::create("x"), ""));
    // The given separator does not occur in the path, so the dots stay part of a single key on the
    // root.
    EXPECT_TRUE(setObjectAtPath(root, String::create("dot"), "k.e.y", "|"));
    EXPECT_NE(root->objectForKey("k.e.y"), nullptr);
    EXPECT_TRUE(setObjectAtPath(root, String::create("whole"), "a/b", ""));  // empty separator
    EXPECT_NE(root->objectForKey("a/b"), nullptr);
}

TEST(SetKeyValues, StoresPairsUntilNullAndStopsOnFailure) {
    auto* root = Dictionary::create();
    // Keys and values alternate, and the closing null is what ends the variable argument list, so
    // each call must pass it.
    EXPECT_TRUE(setKeyValues(root, String::create("A/x"), String::create("1"), String::create("B"),
                             String::create("2"), nullptr));
    EXPECT_EQ(intAtPath(root, "A/x", 0), 1);
    EXPECT_EQ(intAtPath(root, "B", 0), 2);
    // B already holds the text 2 from the call above, so the path cannot continue below it.
    EXPECT_FALSE(setKeyValues(root, String::create("B/deeper"), String::create("3"), nullptr));
    // A key that is not a string ends the list without failing.
    EXPECT_TRUE(setKeyValues(root, Integer::create(1), String::create("3"), nullptr));
}

TEST(Shuffle, KeepsElementsAndLeavesSourceAlone) {
    // A fixed seed makes the order the same on each run, so the check that something moved cannot
    // fail by chance.
    vantorel::seedProcessRandom(1234);
    EXPECT_EQ(shuffleArray_Fisher_Yates(nullptr), nullptr);
    Array* empty = Array::create();
    Array* shuffledEmpty = shuffleArray_Fisher_Yates(empty);
    ASSERT_NE(shuffledEmpty, nullptr);
    // An empty source still gives a new array, so a caller can fill the result without touching
    // the source. Only a null source gives null.
    EXPECT_NE(shuffledEmpty, empty);
    EXPECT_EQ(shuffledEmpty->count(), 0u);
    auto* src = Array::create();
    // Each element equals its index, which lets the loop below check the source's order and count
    // the moved elements without a second table.
    for (int i = 0; i < 20; ++i) src->addObject(Integer::create(i));
    Array* out = shuffleArray_Fisher_Yates(src);
    ASSERT_EQ(out->count(), 20u);
    int moved = 0, sum = 0;
    for (std::size_t i = 0; i < 20; ++i) {
        EXPECT_EQ(dynamic_cast<Integer*>(src->objectAtIndex(i))->getValue(), static_cast<int>(i));
        int v = dynamic_cast<Integer*>(out->objectAtIndex(i))->getValue();
        sum += v;
        moved += v != static_cast<int>(i);
    }
    // The numbers 0 to 19 add up to 190, so together with the count of 20 this notices an element
    // that was replaced by a copy of another.
    EXPECT_EQ(sum, 190);
    EXPECT_GT(moved, 0);
}

}  // namespace
