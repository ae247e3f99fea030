// VyrObjectProperties: entries by name hash in insertion order, replacement, out-of-range answers,
// and values cloned on copy.
#include <gtest/gtest.h>

#include "engine/VyrCentral/objects/VyrCast.h"
#include "engine/VyrCentral/objects/VyrObjectProperties.h"
#include "engine/VyrCore/common/VyrCrypt.h"

namespace {

// A name is hashed on the way in, while a number is taken as the hash itself, so both kinds of key
// share one list. Positions follow the order of first insertion.
TEST(VyrObjectPropertiesTest, ValuesAreKeptByNameHashInInsertionOrder) {
  VyrObjectProperties bag;
  EXPECT_EQ(bag.GetNumProperties(), 0u);
  bag.SetProperty("speed", 2.5f);
  // The value reports its type as a number, and 13 is also the key that the type database test
  // expects for float.
  EXPECT_EQ(bag.GetProperty(0)->type(), 13u);
  bag.SetProperty("label", VyrString("goal"));
  bag.SetProperty(1234u, 9);
  ASSERT_EQ(bag.GetNumProperties(), 3u);
  EXPECT_EQ(bag.GetPropertyHash(0), VyrCrypt::StringHash("speed"));
  EXPECT_EQ(bag.GetPropertyHash(1), VyrCrypt::StringHash("label"));
  EXPECT_EQ(bag.GetPropertyHash(2), 1234u);

  unsigned int index = 0;
  const boost::any* label = bag.LookupProperty(VyrCrypt::StringHash("label"), index);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(index, 1u);
  EXPECT_EQ(*boost::any_cast<VyrString>(label), "goal");

  // Out of range and unknown.
  EXPECT_EQ(bag.GetPropertyHash(3), 0u);
  EXPECT_EQ(bag.GetProperty(3), nullptr);
  // A failed lookup returns null and also overwrites index, which still held 1 from the search
  // before.
  EXPECT_EQ(bag.LookupProperty(99u, index), nullptr);
  EXPECT_EQ(index, 0xFFFFFFFFu);
}

// Replacing keeps the entry's position: speed stays at index 0 although it is set again after
// other, and the count stays at two.
TEST(VyrObjectPropertiesTest, ASecondValueForTheSameHashReplacesTheFirst) {
  VyrObjectProperties bag;
  bag.SetProperty("speed", 1);
  bag.SetProperty("other", 2);
  bag.SetProperty("speed", VyrString("fast"));  // the type may change
  // Setting by hash reaches the entry made by name, which now holds a float instead of an int.
  bag.SetProperty(VyrCrypt::StringHash("other"), 3.0f);
  ASSERT_EQ(bag.GetNumProperties(), 2u);
  EXPECT_EQ(*boost::any_cast<VyrString>(bag.GetProperty(0)), "fast");
  EXPECT_EQ(*boost::any_cast<float>(bag.GetProperty(1)), 3.0f);

  // A value taken from the bag itself, replacing its own entry and appended as a new one.
  bag.SetProperty("speed", *bag.GetProperty(0));
  // The argument refers to a value inside the list that is about to grow, so it must still be
  // readable when the new entry is made from it.
  bag.SetProperty("copy", *bag.GetProperty(0));
  EXPECT_EQ(*boost::any_cast<VyrString>(bag.GetProperty(0)), "fast");
  EXPECT_EQ(*boost::any_cast<VyrString>(bag.GetProperty(2)), "fast");
}

TEST(VyrObjectPropertiesTest, CopiesCloneEveryValue) {
  VyrObjectProperties bag;
  bag.SetObjectID(12);
  bag.SetProperty("name", VyrString("one"));
  VyrObjectProperties copy(bag);
  // Changes the original after copying; a shared value would show up as two in the copy.
  bag.SetProperty("name", VyrString("two"));
  EXPECT_EQ(copy.GetObjectID(), 12u);
  EXPECT_EQ(*boost::any_cast<VyrString>(copy.GetProperty(0)), "one");
  EXPECT_NE(copy.GetProperty(0), bag.GetProperty(0));

  // Goes through the base pointer, so that the cast and the class name depend on the runtime type.
  VyrObject* as_object = &copy;
  EXPECT_EQ(VyrCast<VyrObjectProperties>(as_object), &copy);
  EXPECT_STREQ(as_object->RTTGetClassName(), "VyrObjectProperties");
}

}  // namespace
