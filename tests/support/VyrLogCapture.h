// Test support: collects the engine log's messages through its callback target while alive. Any
// thread may log; read the lines once the logging threads are done.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "engine/VyrCore/common/VyrLog.h"

namespace test_support {

class VyrLogCapture {
 public:
  explicit VyrLogCapture(int channels = LOGCHANNEL_ALL) {
    VyrLog::log_function = [](const char* text) {
      const std::lock_guard<std::mutex> lock(Mutex());
      lines().emplace_back(text);
    };
    VyrLog::Initialise("", VyrLog::kTargetCallback);
    VyrLog::EnableChannels(channels);
    VyrLog::EnableType(LOGTYPE_ALL, true);
    lines().clear();  // drops the initialisation banner
  }
  ~VyrLogCapture() {
    VyrLog::Cleanup();
    VyrLog::log_function = nullptr;
  }
  VyrLogCapture(const VyrLogCapture&) = delete;
  VyrLogCapture& operator=(const VyrLogCapture&) = delete;

  static std::vector<std::string>& lines() {
    static std::vector<std::string> captured;
    return captured;
  }
  static std::mutex& Mutex() {
    static std::mutex mutex;
    return mutex;
  }
  // True when some logged line contains `text`.
  static bool Logged(const std::string& text) {
    for (const std::string& line : lines()) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }
};

}  // namespace test_support
