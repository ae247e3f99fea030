// LogLineWatch: a touch script's waits, met in order by the log's lines.
#include "game/app/LogLineWatch.h"

#include <cstring>
#include <utility>

#include "engine/VyrCore/common/VyrLog.h"

// Steps through the texts in order: a logged line is compared with the next unmet text alone and
// moves the count on by at most one, even if it holds several. Without texts it never subscribes,
// hence the destructor's matching test.
LogLineWatch::LogLineWatch(std::vector<std::string> texts) : texts_(std::move(texts)) {
  if (!texts_.empty()) VyrLog::OnLog.AddMethod(this, &LogLineWatch::OnLine);
}

LogLineWatch::~LogLineWatch() {
  if (!texts_.empty()) VyrLog::OnLog.RemoveMethod(this, &LogLineWatch::OnLine);
}

bool LogLineWatch::Met(std::size_t wait) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return wait < met_;
}

void LogLineWatch::OnLine(const char*, const char*, const char* line, long long) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (met_ < texts_.size() && std::strstr(line, texts_[met_].c_str()) != nullptr) ++met_;
}
