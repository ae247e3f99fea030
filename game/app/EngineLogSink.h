// EngineLogSink: while it lives, the platform's and the social client's lines (plat::Log, ZDLog) go
// into the engine's log, so log.txt holds them beside the engine's own lines and the console shows
// them by the engine log's targets (warnings always, info lines when every line is echoed). Before
// the engine's log starts, warnings go to standard error at once and info lines wait (up to
// kMaxWaiting) for Flush; after it stops, warnings go to standard error and info lines are dropped.
//
// Threads: lines may come from any thread; construct, Flush and destroy on the main thread.
#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

#include "platform/plat/system/Log.h"

class EngineLogSink {
 public:
  static constexpr std::size_t kMaxWaiting = 64;

  EngineLogSink();
  EngineLogSink(const EngineLogSink&) = delete;
  EngineLogSink& operator=(const EngineLogSink&) = delete;

  // Hands the info lines that came before the engine's log to it, once it has started.
  void Flush();

 private:
  void Write(plat::LogLevel level, const char* line);

  std::mutex mutex_;
  std::vector<std::string> waiting_;
  plat::ScopedLogSink installed_;  // last: removed before the rest goes
};
