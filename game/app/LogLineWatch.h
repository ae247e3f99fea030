// LogLineWatch: a touch script's waits (plat::TouchSource::waitTexts) met by the log: the first when a
// line holding its text has been logged, each later one when such a line has been logged after the
// line that met the one before, so that a text the log repeats ("dashboardWillAppear") is met again
// only by a later line. It watches the engine log's every line (VyrLog::OnLog): the game's own, and
// the platform's and the social client's, which EngineLogSink hands to it.
//
// Threads: lines come from any thread; construct before the game's other threads start logging, ask
// and destroy on the main thread once they have stopped (as VyrLog's subscriptions require).
#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

class LogLineWatch {
 public:
  explicit LogLineWatch(std::vector<std::string> texts);
  ~LogLineWatch();
  LogLineWatch(const LogLineWatch&) = delete;
  LogLineWatch& operator=(const LogLineWatch&) = delete;

  // Whether the wait of that place in the script's order has been met.
  bool Met(std::size_t wait) const;

 private:
  void OnLine(const char* channel, const char* type, const char* line, long long microseconds);

  mutable std::mutex mutex_;
  const std::vector<std::string> texts_;
  std::size_t met_ = 0;  // how many of texts_, from the first, the log has met
};
