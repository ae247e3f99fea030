// VyrEndian: reverses the byte order of 2-, 4- and 8-byte values in place, for the data-stream
// reader and writer. The pointer needs no particular alignment.
#pragma once

class VyrEndian {
 public:
  VyrEndian() = delete;

  static void SwapEndian2(void* value);
  static void SwapEndian4(void* value);
  static void SwapEndian8(void* value);
};
