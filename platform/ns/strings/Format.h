// ns::format: printf-style formatting into a std::string (the platform's string-with-format).
#pragma once

#include <cstdarg>
#include <string>

namespace ns {

// Formats as vsnprintf; an invalid format gives the empty string.
std::string format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string formatV(const char* format, va_list arguments) __attribute__((format(printf, 1, 0)));

}  // namespace ns
