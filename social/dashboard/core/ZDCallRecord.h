// ZDCallRecord: the list of calls a least form of a dashboard piece received, in order, each as a
// short text ("showTab GameProfile"). Least forms record what the client asked of them so that
// tests and the shell can read it; the pieces that draw replace them. Main thread.
#pragma once

#include <string>
#include <vector>

class ZDCallRecord {
 public:
  const std::vector<std::string>& calls() const { return calls_; }

 protected:
  ZDCallRecord() = default;
  ~ZDCallRecord() = default;

  void record(std::string call) { calls_.push_back(std::move(call)); }

 private:
  std::vector<std::string> calls_;
};
