// The client's diagnostic lines.
#include "foundation/common/ZDLog.h"

#include <cstdarg>
#include <cstdio>

void ZDLog(const char* format, ...) {
  char line[2048];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(line, sizeof line, format, arguments);
  va_end(arguments);
  std::fprintf(stderr, "ZuraDuzav: %s\n", line);
}
