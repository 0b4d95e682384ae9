/*
 * Pins down how the engine's reference-counted containers and strings behave: order, lookup,
 * copying, editing at the limits, and ownership. Each test builds its objects with create() and
 * never deletes them, since they are autoreleased. Values are mostly put in as String objects and
 * read back through text(), which also copes with a missing entry.
 */
#include <gtest/gtest.h>

#include "engine/core/Array.h"
#include "engine/core/Dictionary.h"
#include "engine/core/Value.h"

using namespace engine;

namespace {

// dynamic_cast turns a null pointer or another type into null, so a failed lookup shows up as a
// readable mismatch, not a crash.
std::string text(Ref* r) {
    auto* s = dynamic_cast<String*>(r);
    return s ? s->getString() : "<not a string>";
}

TEST(Dictionary, KeepsInsertionOrderAndReplacesInPlace) {
    auto* d = Dictionary::create();
    d->setObject(String::create("1"), "zeta");
    d->setObject(String::create("2"), "alpha");
    d->setObject(String::create("3"), "mid");
    d->setObject(String::create("two"), "alpha");  // replace keeps the position
    EXPECT_EQ(d->keyStrings(), (std::vector<std::string>{"zeta", "alpha", "mid"}));
    EXPECT_EQ(text(d->objectForKey("alpha")), "two");
    // Removing the first key moves the others down a place: "mid" goes from position 2 to 1, and a
    // stale index would miss it.
    d->removeObjectForKey("zeta");
    EXPECT_EQ(d->keyStrings(), (std::vector<std::string>{"alpha", "mid"}));
    EXPECT_EQ(text(d->objectForKey("mid")), "3");  // index rebuilt after removal
}

TEST(Dictionary, IntegerAndStringKeysAreDistinct) {
    auto* d = Dictionary::create();
    d->setObject(String::create("int"), 1);
    d->setObject(String::create("str"), "1");
    EXPECT_EQ(d->count(), 2u);
    EXPECT_EQ(text(d->objectForKey(1)), "int");
    EXPECT_EQ(text(d->objectForKey("1")), "str");
    // The keys come back in insertion order and as objects of their own kind, Integer for 1 and
    // String for "1".
    auto* keys = d->allKeys();
    EXPECT_NE(dynamic_cast<Integer*>(keys->objectAtIndex(0)), nullptr);
    EXPECT_NE(dynamic_cast<String*>(keys->objectAtIndex(1)), nullptr);
}

TEST(Dictionary, DeepCopyIsIndependentOfTheSource) {
    auto* inner = Array::create();
    inner->addObject(String::create("a"));
    auto* d = Dictionary::create();
    d->setObject(inner, "list");
    d->setObject(Integer::create(7), 3);
    Dictionary* copy = d->deepCopy();
    // Changes the source after copying. The copy's list still counts 1, so nested containers are
    // copied too, not shared.
    inner->addObject(String::create("b"));
    auto* copied = dynamic_cast<Array*>(copy->objectForKey("list"));
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, inner);
    EXPECT_EQ(copied->count(), 1u);
    ASSERT_NE(dynamic_cast<Integer*>(copy->objectForKey(3)), nullptr);
    EXPECT_EQ(dynamic_cast<Integer*>(copy->objectForKey(3))->getValue(), 7);
}

TEST(Array, EditingOperations) {
    auto* a = Array::create();
    auto* x = String::create("x");
    a->addObject(String::create("a"));
    a->addObject(x);
    a->insertObject(String::create("first"), 0);
    // The array is now first, a, x, last, which puts x at index 2 and makes 4 the first index out
    // of range, where null is returned.
    a->insertObject(String::create("last"), 99);  // past the end appends
    ASSERT_EQ(a->count(), 4u);
    EXPECT_EQ(text(a->objectAtIndex(0)), "first");
    EXPECT_EQ(text(a->lastObject()), "last");
    EXPECT_EQ(a->indexOfObject(x), 2);
    EXPECT_EQ(a->objectAtIndex(4), nullptr);
    a->removeObject(x);
    EXPECT_FALSE(a->containsObject(x));
    a->replaceObjectAtIndex(0, String::create("new"));
    EXPECT_EQ(text(a->objectAtIndex(0)), "new");
    a->removeLastObject();
    a->removeObjectAtIndex(17);  // out of range does nothing
    EXPECT_EQ(a->count(), 2u);
    // The array is new, a at this point. The source grows while it is being read, so the copying
    // must stop at the original two elements.
    a->addObjectsFromArray(a);  // adding an array to itself doubles it once
    EXPECT_EQ(a->count(), 4u);
}

TEST(Array, RandomObjectOfEmptyArrayIsNull) {
    EXPECT_EQ(Array::create()->randomObject(), nullptr);
    EXPECT_EQ(Dictionary::create()->randomObject(), nullptr);
    // With a single element the random choice has only one possible result.
    auto* a = Array::create();
    a->addObject(String::create("only"));
    EXPECT_EQ(text(a->randomObject()), "only");
}

TEST(Array, ContainersRetainWhatTheyHold) {
    auto* s = String::create("kept");
    auto* a = Array::create();
    a->addObject(s);
    // One reference comes from create() and is still held for the autorelease, the second is the
    // array's. Emptying the array gives back only its own.
    EXPECT_EQ(s->getReferenceCount(), 2u);
    a->removeAllObjects();
    EXPECT_EQ(s->getReferenceCount(), 1u);
}

TEST(String, NumericReadingsTakeTheLeadingNumber) {
    EXPECT_EQ(String::create("12abc")->intValue(), 12);
    EXPECT_EQ(String::create("abc")->intValue(), 0);
    EXPECT_FLOAT_EQ(String::create("2.5x")->floatValue(), 2.5f);
    EXPECT_TRUE(String::create("1")->boolValue());
    // The reading is numeric: "true" has no leading number, so it counts as 0 and therefore false.
    EXPECT_FALSE(String::create("true")->boolValue());
    EXPECT_EQ(String::createWithFormat("%s:%d", "a", 5)->getString(), "a:5");
}

}  // namespace
