// Vector of fixed-size items: growth in steps, bounds of Get, removal and resizing.
#include <gtest/gtest.h>

#include "social/foundation/saxparser/xmlvect.h"

namespace saxparser {
namespace {

// Checks a vector that stores copies of fixed-size items and keeps its capacity at multiples of
// capacityIncrement. Append returns the address of the stored item, Get returns null outside the
// current length, and Remove and Resize lower the capacity as well as the length. The tests read
// the public fields to follow each step; this struct is the item of the first one.
struct Item {
  int number;
  const char* name;
};

TEST(XMLVector, CreateAppendAndGet) {
  tagXMLVECTOR* stored = nullptr;
  // An initial capacity of 0 selects the default of 6, and the new vector is also stored through
  // the first argument.
  tagXMLVECTOR* vector = XMLVector_Create(&stored, 0, sizeof(Item));
  ASSERT_NE(vector, nullptr);
  EXPECT_EQ(stored, vector);
  EXPECT_EQ(vector->capacity, 6);
  EXPECT_EQ(vector->capacityIncrement, 6);
  for (int i = 0; i < 20; ++i) {
    const Item item{i, "x"};
    auto* added = static_cast<Item*>(XMLVector_Append(vector, &item));
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->number, i);
    EXPECT_EQ(vector->capacity % vector->capacityIncrement, 0);
  }
  EXPECT_EQ(vector->length, 20);
  EXPECT_EQ(XMLVector_Get(vector, -1), nullptr);
  EXPECT_EQ(XMLVector_Get(vector, 20), nullptr);
  EXPECT_EQ(static_cast<Item*>(XMLVector_Get(vector, 19))->number, 19);
  // Appending null adds an item filled with zeros.
  auto* zeroed = static_cast<Item*>(XMLVector_Append(vector, nullptr));
  EXPECT_EQ(zeroed->number, 0);
  EXPECT_EQ(zeroed->name, nullptr);
  XMLVector_Free(vector);
  XMLVector_Free(nullptr);
}

TEST(XMLVector, RemoveClosesTheGapAndShrinks) {
  tagXMLVECTOR* vector = XMLVector_Create(nullptr, 4, sizeof(int));
  // With steps of 4, the nine items below need a capacity of 12.
  vector->capacityIncrement = 4;
  for (int i = 0; i < 9; ++i) XMLVector_Append(vector, &i);
  EXPECT_EQ(XMLVector_Remove(vector, 9), 0);
  EXPECT_EQ(XMLVector_Remove(vector, -1), 0);
  EXPECT_EQ(XMLVector_Remove(vector, 0), 1);
  // The first removal has shifted the items down, so index 3 now holds 4, the value missing from
  // the expected list.
  EXPECT_EQ(XMLVector_Remove(vector, 3), 1);
  EXPECT_EQ(vector->length, 7);
  EXPECT_EQ(vector->capacity, 8);
  const int expected[] = {1, 2, 3, 5, 6, 7, 8};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(*static_cast<int*>(XMLVector_Get(vector, i)), expected[i]);
  while (vector->length > 0) XMLVector_Remove(vector, 0);
  // Shrinking stops at one increment, even for an empty vector.
  EXPECT_EQ(vector->capacity, 4);
  XMLVector_Free(vector);
}

TEST(XMLVector, ResizeTruncatesButNeverLengthens) {
  tagXMLVECTOR* vector = XMLVector_Create(nullptr, 0, sizeof(int));
  for (int i = 0; i < 10; ++i) XMLVector_Append(vector, &i);
  // Resize only reserves here: 20 is rounded up to 24, the next multiple of 6, and the length
  // stays 10.
  EXPECT_EQ(XMLVector_Resize(vector, 20), 1);
  EXPECT_EQ(vector->length, 10);
  EXPECT_EQ(vector->capacity, 24);
  EXPECT_EQ(XMLVector_Resize(vector, 3), 1);
  EXPECT_EQ(vector->length, 3);
  EXPECT_EQ(vector->capacity, 6);
  EXPECT_EQ(*static_cast<int*>(XMLVector_Get(vector, 2)), 2);
  // Resizing to 0 drops the items but keeps one step of capacity; a negative size is refused.
  EXPECT_EQ(XMLVector_Resize(vector, 0), 1);
  EXPECT_EQ(vector->length, 0);
  EXPECT_EQ(vector->capacity, 6);
  EXPECT_EQ(XMLVector_Resize(vector, -1), 0);
  XMLVector_Free(vector);
}

}  // namespace
}  // namespace saxparser
