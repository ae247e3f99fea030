// The answer queue of the Game Center records.
#include "platform/gk/AnswerQueue.h"

#include <utility>

#include "platform/ns/runloop/RunLoop.h"

namespace gk {

// Sends each answer straight to the main run loop or into a held list that waits to be released or
// dropped.
AnswerQueue& AnswerQueue::shared() {
  static AnswerQueue queue;
  return queue;
}

void AnswerQueue::post(Answer answer) {
  if (holding_) {
    held_.push_back(std::move(answer));
    return;
  }
  ns::RunLoop::main().perform(std::move(answer));
}

void AnswerQueue::releaseHeld() {
  std::vector<Answer> answers = std::move(held_);
  // Leaves the list surely empty after the move; holding_ is untouched, so later answers may still
  // be held.
  held_.clear();
  for (Answer& answer : answers) ns::RunLoop::main().perform(std::move(answer));
}

void AnswerQueue::reset() {
  held_.clear();
  holding_ = false;
}

}  // namespace gk
