// Diagnostic lines of the platform layer and where they go.
#include "platform/plat/system/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <utility>

namespace plat {
namespace {

// Recursive: a sink may log again on its own thread (through the engine's log, say).
struct InstalledSink {
  std::recursive_mutex mutex;
  LogSink sink;
};

// The function-local static is built on first use, so lines logged while other files' globals are
// being initialised already find it.
InstalledSink& installedSink() {
  static InstalledSink sink;
  return sink;
}

void logFormatted(LogLevel level, const char* format, va_list arguments) {
  char line[2048];
  const int prefix = std::snprintf(line, sizeof line, "plat: ");
  // The prefix takes 6 of the 2048 bytes, so text beyond 2041 characters is cut off and the line
  // stays terminated.
  std::vsnprintf(line + prefix, sizeof line - prefix, format, arguments);
  LogLine(level, line);
}

}  // namespace

void Log(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  logFormatted(LogLevel::Warning, format, arguments);
  va_end(arguments);
}

void LogInfo(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  logFormatted(LogLevel::Info, format, arguments);
  va_end(arguments);
}

void LogLine(LogLevel level, const char* line) {
  InstalledSink& target = installedSink();
  // Held through the sink call, so no other thread can replace the sink while it runs.
  std::lock_guard<std::recursive_mutex> lock(target.mutex);
  if (target.sink) {
    target.sink(level, line);
  } else {
    std::fprintf(stderr, "%s\n", line);
  }
}

ScopedLogSink::ScopedLogSink(LogSink sink) {
  std::lock_guard<std::recursive_mutex> lock(installedSink().mutex);
  // Each object remembers just the sink it replaced, so nested ones must end in reverse order of
  // creation.
  previous_ = std::exchange(installedSink().sink, std::move(sink));
}

ScopedLogSink::~ScopedLogSink() {
  std::lock_guard<std::recursive_mutex> lock(installedSink().mutex);
  installedSink().sink = std::move(previous_);
}

}  // namespace plat
