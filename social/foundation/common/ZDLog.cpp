// The client's diagnostic lines.
#include "social/foundation/common/ZDLog.h"

#include <cstdarg>
#include <cstdio>

#include "platform/plat/system/Log.h"

namespace {

// Both entry points pass their va_list to one formatter, which joins prefix and message in a stack
// buffer and hands the platform a finished line; they differ only in level.
void logFormatted(plat::LogLevel level, const char* format, va_list arguments) {
  char line[2048];
  const int prefix = std::snprintf(line, sizeof line, "ZuraDuzav: ");
  // The prefix takes 11 of the 2048 bytes, leaving 2037: a longer message is cut to 2036
  // characters and the NUL.
  std::vsnprintf(line + prefix, sizeof line - prefix, format, arguments);
  plat::LogLine(level, line);
}

}  // namespace

void ZDLog(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  logFormatted(plat::LogLevel::Warning, format, arguments);
  va_end(arguments);
}

void ZDLogInfo(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  logFormatted(plat::LogLevel::Info, format, arguments);
  va_end(arguments);
}
