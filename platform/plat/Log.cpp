// Diagnostic lines of the platform layer.
#include "plat/Log.h"

#include <cstdarg>
#include <cstdio>

namespace plat {

void Log(const char* format, ...) {
  char line[2048];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(line, sizeof line, format, arguments);
  va_end(arguments);
  std::fprintf(stderr, "plat: %s\n", line);
}

}  // namespace plat
