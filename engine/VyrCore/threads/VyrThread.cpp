// VyrThread on pthreads. The record is shared between the thread object and the running body, so a
// body that outlives its VyrThread still writes its final state into live memory.
#include "engine/VyrCore/threads/VyrThread.h"

#include <sched.h>

#include <atomic>

#include "engine/VyrCore/common/VyrLog.h"

namespace {

constexpr size_t kStackSize = 65536;

// Applies the priority under the thread's current policy. A refusal (EINVAL for a priority outside
// the policy's range, EPERM without the privilege) leaves the thread as it was.
void ApplyPriority(pthread_t handle, int priority) {
  int policy = 0;
  sched_param parameter{};
  if (pthread_getschedparam(handle, &policy, &parameter) != 0) return;
  parameter.sched_priority = priority;
  pthread_setschedparam(handle, policy, &parameter);
}

}  // namespace

struct VyrThread::Record {
  void (*entry)(void*) = nullptr;
  void* argument = nullptr;
  std::atomic<int> state{kNeverStarted};
  pthread_t handle{};
  bool has_unjoined_thread = false;  // handle is valid until joined or detached
  int priority = 0;
};

void* VyrThread::RunBody(void* start_reference) {
  const std::unique_ptr<std::shared_ptr<Record>> owned(
      static_cast<std::shared_ptr<Record>*>(start_reference));
  Record& record = **owned;
  record.entry(record.argument);
  record.state.store(kFinished, std::memory_order_release);
  return nullptr;
}

VyrThread::VyrThread(int /*heap*/) : record_(std::make_shared<Record>()) {}

VyrThread::~VyrThread() {
  if (record_->has_unjoined_thread) pthread_detach(record_->handle);
}

bool VyrThread::Start(void (*entry)(void*), void* argument, const char* name, int /*priority*/) {
  Record& record = *record_;
  if (record.state.load(std::memory_order_acquire) == kRunning) return true;
  if (record.has_unjoined_thread) Wait();

  pthread_attr_t attributes;
  if (const int error = pthread_attr_init(&attributes); error != 0) {
    VyrLog::Msg(LOGCHANNEL_SYSTEM, LOGTYPE_ERROR, "VyrThread: could not create thread '%s' (error %d)",
                name ? name : "", error);
    return false;
  }
  // A stack size below the system's minimum is refused; the default stack serves then.
  pthread_attr_setstacksize(&attributes, kStackSize);
  sched_param parameter{};
  pthread_attr_getschedparam(&attributes, &parameter);
  parameter.sched_priority = record.priority;
  pthread_attr_setschedparam(&attributes, &parameter);  // refused for non-zero SCHED_OTHER priorities

  record.entry = entry;
  record.argument = argument;
  // Marked running before the body begins, so that a second Start in between cannot create a
  // second thread.
  const int previous_state = record.state.exchange(kRunning, std::memory_order_acq_rel);
  auto start_reference = std::make_unique<std::shared_ptr<Record>>(record_);
  const int error = pthread_create(&record.handle, &attributes, RunBody, start_reference.get());
  pthread_attr_destroy(&attributes);
  if (error != 0) {
    VyrLog::Msg(LOGCHANNEL_SYSTEM, LOGTYPE_ERROR, "VyrThread: could not create thread '%s' (error %d)",
                name ? name : "", error);
    record.state.store(previous_state, std::memory_order_release);
    return false;
  }
  start_reference.release();  // now owned by RunBody
  record.has_unjoined_thread = true;
  // The default attributes inherit the creator's scheduling, which ignores the attribute's priority;
  // the stored priority is applied to the new thread instead.
  if (record.priority != 0) ApplyPriority(record.handle, record.priority);
  return true;
}

void VyrThread::SetPriority(int priority) {
  if (record_->has_unjoined_thread) ApplyPriority(record_->handle, priority);
  record_->priority = priority;
}

void VyrThread::Wait() {
  if (!record_->has_unjoined_thread) return;
  if (pthread_join(record_->handle, nullptr) == 0) record_->has_unjoined_thread = false;
}

VyrThread::State VyrThread::GetState() const {
  return static_cast<State>(record_->state.load(std::memory_order_acquire));
}
