// Storage management of tagXMLVECTOR.
#include "social/foundation/saxparser/xmlvect.h"

#include <climits>
#include <cstdlib>
#include <cstring>

namespace saxparser {

namespace {

// Keeps items in one contiguous array whose size changes only in SetCapacity. Creation starts with
// a growth step of 6, appending grows the array once length reaches capacity, and removing or
// resizing can shrink it, with StepMultiple rounding the target. A capacity change may move the
// array, so item addresses are computed afresh by ItemAt after it, and pointers handed out earlier
// must not be kept across it.
constexpr int kDefaultStep = 6;

// Smallest multiple of step at or above count, at least one step.
long long StepMultiple(long long count, int step) {
  if (count <= 0) return step;
  return (count + step - 1) / step * step;
}

// Reallocates the items to exactly capacity items; false when out of memory or too large.
bool SetCapacity(tagXMLVECTOR* vector, long long capacity) {
  if (capacity == vector->capacity && vector->array != nullptr) return true;
  // The capacity is checked alone first, so the product of two int-sized values fits in 64 bits;
  // the block is limited to INT_MAX bytes.
  if (capacity > INT_MAX || capacity * vector->itemSize > static_cast<long long>(INT_MAX)) return false;
  const size_t bytes = static_cast<size_t>(capacity) * static_cast<size_t>(vector->itemSize);
  // An itemSize of 0 asks for 1 byte, because realloc with size 0 may free the block or return
  // null.
  auto* array = static_cast<unsigned char*>(std::realloc(vector->array, bytes == 0 ? 1 : bytes));
  if (array == nullptr) return false;
  vector->array = array;
  vector->capacity = static_cast<int>(capacity);
  return true;
}

unsigned char* ItemAt(tagXMLVECTOR* vector, int index) {
  return vector->array + static_cast<size_t>(index) * static_cast<size_t>(vector->itemSize);
}

}  // namespace

tagXMLVECTOR* XMLVector_Create(tagXMLVECTOR** vector, int initialCapacity, int itemSize) {
  tagXMLVECTOR* created = nullptr;
  if (initialCapacity >= 0 && itemSize >= 0) {
    created = static_cast<tagXMLVECTOR*>(std::calloc(1, sizeof(tagXMLVECTOR)));
    if (created != nullptr) {
      created->itemSize = itemSize;
      created->capacityIncrement = kDefaultStep;
      if (!SetCapacity(created, initialCapacity == 0 ? kDefaultStep : initialCapacity)) {
        std::free(created);
        created = nullptr;
      }
    }
  }
  // Reached on failure too, so the caller's pointer becomes null rather than keeping an old value.
  if (vector != nullptr) *vector = created;
  return created;
}

void* XMLVector_Append(tagXMLVECTOR* vector, const void* item) {
  if (vector->length == vector->capacity) {
    // Grow by half again (at least one step) so long vectors are not copied on every step.
    const long long wanted =
        static_cast<long long>(vector->capacity) +
        (vector->capacity / 2 > vector->capacityIncrement ? vector->capacity / 2 : vector->capacityIncrement);
    // With a step of 6, capacity 6 grows to 12, then 18; from 18 the half (9) exceeds the step, so
    // 27 is rounded up to 30.
    if (!SetCapacity(vector, StepMultiple(wanted, vector->capacityIncrement))) return nullptr;
  }
  unsigned char* slot = ItemAt(vector, vector->length);
  if (item != nullptr) {
    std::memcpy(slot, item, static_cast<size_t>(vector->itemSize));
  } else {
    std::memset(slot, 0, static_cast<size_t>(vector->itemSize));
  }
  ++vector->length;
  return slot;
}

void* XMLVector_Get(tagXMLVECTOR* vector, int index) {
  if (vector == nullptr || index < 0 || index >= vector->length) return nullptr;
  return ItemAt(vector, index);
}

int XMLVector_Remove(tagXMLVECTOR* vector, int index) {
  if (index < 0 || index >= vector->length) return 0;
  // Removing index 1 of 5 items moves the 3 behind it.
  const int after = vector->length - index - 1;
  if (after > 0) {
    std::memmove(ItemAt(vector, index), ItemAt(vector, index + 1),
                 static_cast<size_t>(after) * static_cast<size_t>(vector->itemSize));
  }
  --vector->length;
  // Shrinking can only fail by keeping the larger block, which is harmless.
  SetCapacity(vector, StepMultiple(vector->length, vector->capacityIncrement));
  return 1;
}

int XMLVector_Resize(tagXMLVECTOR* vector, int length) {
  if (length < 0) return 0;
  if (length == 0) {
    vector->length = 0;
    if (vector->capacity > vector->capacityIncrement) {
      SetCapacity(vector, vector->capacityIncrement);
    }
    return 1;
  }
  // Length 20 and capacity 24 resized to 7 give capacity 12 and length 7; resized to 30 they give
  // capacity 30 and an unchanged length of 20. A failure returns before length is touched.
  if (!SetCapacity(vector, StepMultiple(length, vector->capacityIncrement))) return 0;
  if (length < vector->length) vector->length = length;
  return 1;
}

void XMLVector_Free(tagXMLVECTOR* vector) {
  if (vector == nullptr) return;
  std::free(vector->array);
  std::free(vector);
}

}  // namespace saxparser
