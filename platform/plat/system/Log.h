// plat::Log: the platform layer's diagnostic lines. The platform stands beneath the engine and its
// log, so its boundaries (bad files, failed writes, bad options) report here, and so does the
// social client's line (ZDLog). Lines go to standard error unless the process installs a sink (the
// game's runner hands them to the engine's log, which keeps them in log.txt).
//
// Threads: any thread may log; the sink is called on the logging thread, one line at a time.
#pragma once

#include <functional>

namespace plat {

// Info lines tell what happens; warnings tell that something failed or was refused.
enum class LogLevel { Info, Warning };

// Receives each finished line (without a newline); empty: standard error.
using LogSink = std::function<void(LogLevel level, const char* line)>;

// Formats as printf and writes one warning line, prefixed with "plat: ".
void Log(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The same as an info line.
void LogInfo(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Writes a finished line: to the sink when one is installed, else to standard error.
void LogLine(LogLevel level, const char* line);

// Installs `sink` for the life of the object, putting back the one it replaced on destruction.
class ScopedLogSink {
 public:
  explicit ScopedLogSink(LogSink sink);
  ~ScopedLogSink();
  ScopedLogSink(const ScopedLogSink&) = delete;
  ScopedLogSink& operator=(const ScopedLogSink&) = delete;

 private:
  LogSink previous_;
};

}  // namespace plat
