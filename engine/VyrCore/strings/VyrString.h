// The engine string: a standard string over the engine allocator with printf-style construction.
// A string made without a heap id carries heap 0.
#pragma once

#include <cstdarg>
#include <string>
#include <string_view>

#include "engine/VyrCore/containers/VyrMemSTLAllocator.h"

#define VYR_PRINTF_FORMAT(format_index, first_arg) __attribute__((format(printf, format_index, first_arg)))

class VyrString : public std::basic_string<char, std::char_traits<char>, VyrMemSTLAllocator<char>> {
 public:
  using Base = std::basic_string<char, std::char_traits<char>, VyrMemSTLAllocator<char>>;

  // Texts shorter than this are formatted once, into a scratch buffer on the stack.
  static constexpr int kFirstFormatBuffer = 256;

  VyrString() : Base(VyrMemSTLAllocator<char>(0)) {}
  VyrString(const char* text) : Base(text, VyrMemSTLAllocator<char>(0)) {}  // NOLINT: implicit by design
  VyrString(const char* text, size_type length) : Base(text, length, VyrMemSTLAllocator<char>(0)) {}
  VyrString(std::string_view text) : Base(text, VyrMemSTLAllocator<char>(0)) {}  // NOLINT
  VyrString(const Base& other) : Base(other) {}                                  // NOLINT
  VyrString(Base&& other) noexcept : Base(std::move(other)) {}                   // NOLINT
  VyrString(size_type count, char c) : Base(count, c, VyrMemSTLAllocator<char>(0)) {}

  // Formats as sprintf; the first attempt uses max(expected_length, 256) characters.
  VyrString(int expected_length, const char* format, ...) VYR_PRINTF_FORMAT(3, 4);

  VyrString(const VyrString&) = default;
  VyrString(VyrString&&) noexcept = default;
  VyrString& operator=(const VyrString&) = default;
  VyrString& operator=(VyrString&&) noexcept = default;
  using Base::operator=;

  // Replaces the contents with the formatted text and returns this string. On a formatting error
  // the string is left as it was.
  VyrString& sprintf(const char* format, ...) VYR_PRINTF_FORMAT(2, 3);
  VyrString& sprintf(unsigned long expected_length, const char* format, ...) VYR_PRINTF_FORMAT(3, 4);
  VyrString& vsprintf(unsigned long expected_length, const char* format, va_list args)
      VYR_PRINTF_FORMAT(3, 0);

  operator std::string_view() const noexcept { return std::string_view(data(), size()); }  // NOLINT
};

template <>
struct std::hash<VyrString> {
  std::size_t operator()(const VyrString& text) const noexcept {
    return std::hash<std::string_view>()(std::string_view(text));
  }
};
