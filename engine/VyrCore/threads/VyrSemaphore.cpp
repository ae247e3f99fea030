// VyrSemaphore over sem_t, private to the process.
#include "engine/VyrCore/threads/VyrSemaphore.h"

#include <cerrno>

#include "engine/VyrCore/common/VyrLog.h"

VyrSemaphore::VyrSemaphore(int initial, int /*maximum*/) {
  if (initial < 0) {
    VyrLog::Msg(LOGCHANNEL_SYSTEM, LOGTYPE_WARN, "VyrSemaphore: negative initial count %d taken as 0",
                initial);
  }
  sem_init(&semaphore_, 0, initial > 0 ? static_cast<unsigned>(initial) : 0u);
}

VyrSemaphore::~VyrSemaphore() { sem_destroy(&semaphore_); }

void VyrSemaphore::Wait() {
  // A signal handler interrupting the wait is not a wake-up.
  while (sem_wait(&semaphore_) != 0 && errno == EINTR) {
  }
}

void VyrSemaphore::Signal(int /*count*/) { sem_post(&semaphore_); }
