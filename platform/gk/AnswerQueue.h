// gk::AnswerQueue: how every Game Center record answers its caller. Answers always run on the main
// run loop, never inside the call that asked: posted at once, or, while the queue holds, kept in
// order until releaseHeld() posts them (tests use this to order Game Center against the server).
// Main thread only.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

namespace gk {

class AnswerQueue {
 public:
  using Answer = std::function<void()>;

  static AnswerQueue& shared();

  // Posts the answer to the main run loop, or keeps it while holding.
  void post(Answer answer);
  // Holding keeps answers until releaseHeld(); turning it off does not release them.
  void setHolding(bool holding) { holding_ = holding; }
  bool isHolding() const { return holding_; }
  // Posts the held answers to the main run loop in the order they were made.
  void releaseHeld();
  size_t heldCount() const { return held_.size(); }
  // Drops held answers and stops holding.
  void reset();

 private:
  AnswerQueue() = default;

  bool holding_ = false;
  std::vector<Answer> held_;
};

}  // namespace gk
