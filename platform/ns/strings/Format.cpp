// printf-style formatting into std::string.
#include "platform/ns/strings/Format.h"

#include <cstdio>

namespace ns {

// Formats into a stack buffer first, which also measures the text, and formats again into a string
// only when it does not fit.
std::string format(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  std::string text = formatV(format, arguments);
  va_end(arguments);
  return text;
}

std::string formatV(const char* format, va_list arguments) {
  char buffer[256];
  va_list measuring;
  // vsnprintf uses up the list it is given, so arguments stays untouched for the second call.
  va_copy(measuring, arguments);
  int length = std::vsnprintf(buffer, sizeof buffer, format, measuring);
  va_end(measuring);
  if (length < 0) return {};
  if (static_cast<size_t>(length) < sizeof buffer) return std::string(buffer, static_cast<size_t>(length));
  std::string text(static_cast<size_t>(length), '\0');
  std::vsnprintf(text.data(), text.size() + 1, format, arguments);
  return text;
}

}  // namespace ns
