// VyrString: printf-style formatting, first into a stack buffer, retried larger only when the
// text did not fit.
#include "engine/VyrCore/strings/VyrString.h"

#include <cstdio>
#include <memory>

// Formats printf-style text into a scratch buffer and then assigns it to the string. The
// constructor and both sprintf forms only open a va_list and pass it to vsprintf, which does the
// formatting and the retry; a negative expected length counts as 0.
VyrString::VyrString(int expected_length, const char* format, ...) : Base(VyrMemSTLAllocator<char>(0)) {
  va_list args;
  va_start(args, format);
  vsprintf(expected_length < 0 ? 0 : static_cast<unsigned long>(expected_length), format, args);
  va_end(args);
}

VyrString& VyrString::sprintf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  vsprintf(0, format, args);
  va_end(args);
  return *this;
}

VyrString& VyrString::sprintf(unsigned long expected_length, const char* format, ...) {
  va_list args;
  va_start(args, format);
  vsprintf(expected_length, format, args);
  va_end(args);
  return *this;
}

VyrString& VyrString::vsprintf(unsigned long expected_length, const char* format, va_list args) {
  unsigned long size = expected_length > kFirstFormatBuffer ? expected_length : kFirstFormatBuffer;
  char stack_buffer[kFirstFormatBuffer + 4];
  std::unique_ptr<char[]> heap_buffer;
  for (;;) {
    char* buffer = stack_buffer;
    if (size > kFirstFormatBuffer) {
      heap_buffer = std::make_unique<char[]>(size);
      buffer = heap_buffer.get();
    }
    // vsnprintf uses up the list it is given, so each attempt works on its own copy and args stays
    // fresh for a retry.
    va_list attempt;
    va_copy(attempt, args);
    const int written = std::vsnprintf(buffer, size, format, attempt);
    va_end(attempt);
    if (written >= 0 && static_cast<unsigned long>(written) < size) {
      // The string changes only once formatting is done, so an argument may point into its own
      // text.
      assign(buffer, static_cast<size_type>(written));
      return *this;
    }
    if (written < 0) return *this;  // formatting error: keep the string as it was
    // A 300-character text makes the 256-byte attempt return 300; 301, with the NUL, lets the
    // second attempt fit.
    const unsigned long needed = static_cast<unsigned long>(written) + 1;
    if (needed <= size) return *this;
    size = needed;
  }
}
