// EngineLogSink: platform and client lines into the engine's log.
#include "game/app/EngineLogSink.h"

#include <cstdio>
#include <utility>

#include "engine/VyrCore/common/VyrLog.h"

namespace {

void ToEngineLog(plat::LogLevel level, const char* line) {
  // The line goes in as an argument, so a percent sign in it is not read as a format.
  VyrLog::Msg(LOGCHANNEL_SYSTEM, level == plat::LogLevel::Warning ? LOGTYPE_WARN : LOGTYPE_INFO, "%s", line);
}

}  // namespace

EngineLogSink::EngineLogSink()
    : installed_([this](plat::LogLevel level, const char* line) { Write(level, line); }) {}

void EngineLogSink::Flush() {
  if (!VyrLog::IsInitialised()) return;
  std::vector<std::string> lines;
  {
    // Only the swap holds the mutex; the engine logs after its release, so a Write meanwhile is
    // not held up.
    std::lock_guard<std::mutex> lock(mutex_);
    lines.swap(waiting_);
  }
  for (const std::string& line : lines) ToEngineLog(plat::LogLevel::Info, line.c_str());
}

void EngineLogSink::Write(plat::LogLevel level, const char* line) {
  if (VyrLog::IsInitialised()) {
    // Waiting lines go in ahead of this one, which keeps their order.
    Flush();
    ToEngineLog(level, line);
  } else if (level == plat::LogLevel::Warning) {
    std::fprintf(stderr, "%s\n", line);
  } else {
    std::lock_guard<std::mutex> lock(mutex_);
    // With 64 lines waiting, later ones are dropped and the earliest stay.
    if (waiting_.size() < kMaxWaiting) waiting_.emplace_back(line);
  }
}
