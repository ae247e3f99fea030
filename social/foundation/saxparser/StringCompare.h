// Case-insensitive comparison of the XML parser library. The engine uses it for all of its own
// case-insensitive comparisons, so its ordering (bytes from 0x80 up sort below ASCII) is part of
// the pack index's sort order.
#pragma once

namespace saxparser {

// Compares two NUL-terminated texts, neither null, byte by byte after upper-casing each with
// toupper, as signed 8-bit values. Returns exactly -1, 0 or 1; a text that ends first is the smaller.
int strcasecmp(const char* a, const char* b);

}  // namespace saxparser
