// VyrSemaphore: a counting semaphore of the kernel (an unnamed POSIX semaphore). With initial count
// 1 it is a lock that one thread may take and another release; with 0 it is a signal to sleep on.
// Which of several waiters wakes first is the kernel's choice.
#pragma once

#include <semaphore.h>

class VyrSemaphore {
 public:
  // The count starts at initial (a negative initial count starts at 0); maximum is accepted and not
  // enforced.
  VyrSemaphore(int initial, int maximum);
  // No thread may be waiting when the semaphore is destroyed.
  ~VyrSemaphore();

  VyrSemaphore(const VyrSemaphore&) = delete;
  VyrSemaphore& operator=(const VyrSemaphore&) = delete;

  // Blocks, without a time-out, until the count is positive, then decrements it.
  void Wait();

  // Increments the count by one, waking one waiter. The count argument is not used: Signal(5) lets
  // exactly one Wait through.
  void Signal(int count);

 private:
  sem_t semaphore_;
};
