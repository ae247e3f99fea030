// Growable vector of fixed-size items stored contiguously. Items are copied in bytewise, so they must
// be plain records; addresses of items change when the vector grows, shrinks or closes a gap.
// Not thread-safe; allocation failure is reported by the result.
#pragma once

namespace saxparser {

struct tagXMLVECTOR {
  int length;             // items in use
  int capacity;           // items allocated
  int capacityIncrement;  // growth step: the capacity is kept at a multiple of it
  int itemSize;           // bytes per item
  unsigned char* array;   // the items
};

// Allocates the vector with room for initialCapacity items (6 when 0) and a growth step of 6. Stores the
// vector in *vector (when not null) and returns it; null (stored too) when out of memory or when a size
// is negative.
tagXMLVECTOR* XMLVector_Create(tagXMLVECTOR** vector, int initialCapacity, int itemSize);

// Appends one item, copying itemSize bytes from item when it is not null (the new item is zeroed
// otherwise). Returns the new item's address, null when out of memory.
void* XMLVector_Append(tagXMLVECTOR* vector, const void* item);

// The item at index; null for an index below 0 or at or beyond the length.
void* XMLVector_Get(tagXMLVECTOR* vector, int index);

// Removes the item at index, closing the gap, and shrinks the capacity to the step multiple at or
// above the new length (one step when empty). Returns 1, or 0 for an index out of range.
int XMLVector_Remove(tagXMLVECTOR* vector, int index);

// With a length above 0: sets the capacity to the step multiple at or above it and truncates a longer
// vector (it never lengthens). With 0: empties the vector and shrinks a capacity above one step to one
// step. Returns 1, or 0 when out of memory or for a negative length.
int XMLVector_Resize(tagXMLVECTOR* vector, int length);

// Frees the items and the vector. Null is allowed.
void XMLVector_Free(tagXMLVECTOR* vector);

}  // namespace saxparser
