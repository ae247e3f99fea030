// VyrMutex: a POSIX mutex with default attributes. Not recursive: the thread that locked it unlocks
// it, and no thread locks it twice.
#pragma once

#include <pthread.h>

class VyrMutex {
 public:
  VyrMutex();
  ~VyrMutex();

  VyrMutex(const VyrMutex&) = delete;
  VyrMutex& operator=(const VyrMutex&) = delete;

  void Lock();
  void Unlock();

 private:
  pthread_mutex_t mutex_;
};
