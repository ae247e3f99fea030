// VyrAsyncFileReader: the read thread's loop, the queue and the stop protocol.
#include "engine/VyrCore/files/VyrAsyncFileReader.h"

#include "engine/VyrCore/common/VyrLog.h"
#include "engine/VyrCore/files/VyrFileSystem.h"

// Runs queued file reads one at a time on a background thread, in the order they were queued. Each
// queued job adds one semaphore signal; the thread wakes, reads the head job, unlinks it and
// settles it. The running flag and the list are shared under the queue mutex, while the read
// itself runs without it so that callers can go on queuing.
VyrAsyncFileReader::VyrAsyncFileReader() : async_read_thread_(-1), job_semaphore_(0, 0x7FFFFFFF) {}

VyrAsyncFileReader::~VyrAsyncFileReader() { Stop(); }

bool VyrAsyncFileReader::Start() {
  std::unique_lock<std::mutex> lock(queue_mutex_);
  if (running_) return true;
  running_ = true;
  lock.unlock();
  if (async_read_thread_.Start(AsyncReadThread, this, "VyrFileSystem async read", 0)) return true;
  lock.lock();
  running_ = false;
  return false;
}

void VyrAsyncFileReader::Stop() {
  {
    std::lock_guard<std::mutex> lock(queue_mutex_);
    if (!running_) return;
    running_ = false;
  }
  // This extra signal wakes a thread sleeping on an empty queue, which then sees the cleared flag
  // and returns. A read already under way finishes and is settled with its real count first.
  job_semaphore_.Signal(1);
  // Joining before the drain ensures that the thread no longer uses the head job when the
  // leftovers are settled with 0.
  async_read_thread_.Wait();
  std::lock_guard<std::mutex> lock(queue_mutex_);
  while (async_read_queue_head_ != nullptr) {
    VyrAsyncReadJob* job = async_read_queue_head_;
    // The link is read before Settle, after which the caller may free the job.
    async_read_queue_head_ = job->next;
    Settle(*job, 0);
  }
  async_read_queue_tail_ = nullptr;
}

bool VyrAsyncFileReader::Queue(VyrAsyncReadJob& job) {
  job.done.store(false, std::memory_order_relaxed);
  job.next = nullptr;
  {
    std::lock_guard<std::mutex> lock(queue_mutex_);
    if (running_) {
      if (async_read_queue_tail_ != nullptr) {
        async_read_queue_tail_->next = &job;
      } else {
        async_read_queue_head_ = &job;
      }
      async_read_queue_tail_ = &job;
      job_semaphore_.Signal(1);
      return true;
    }
  }
  VyrLog::Msg(LOGCHANNEL_FILE, LOGTYPE_ERROR, "VyrFileSystem: read queued while the read thread is stopped");
  Settle(job, 0);
  return false;
}

bool VyrAsyncFileReader::IsRunning() {
  std::lock_guard<std::mutex> lock(queue_mutex_);
  return running_;
}

void VyrAsyncFileReader::AsyncReadThread(void* reader) { static_cast<VyrAsyncFileReader*>(reader)->Run(); }

void VyrAsyncFileReader::Run() {
  for (;;) {
    job_semaphore_.Wait();
    bool stop = false;
    VyrAsyncReadJob* job = PeekHead(stop);
    if (stop) return;
    // Jobs drained by Stop leave their signals behind, so a restarted thread can wake to an empty
    // queue.
    if (job == nullptr) continue;
    const uint32_t read = VyrFileSystem::Read(job->buffer, job->size, job->count, job->file);
    // Unlinking reads the job's next pointer, so it must come before Settle.
    UnlinkHead();
    Settle(*job, read);
  }
}

VyrAsyncReadJob* VyrAsyncFileReader::PeekHead(bool& stop) {
  std::lock_guard<std::mutex> lock(queue_mutex_);
  stop = !running_;
  return async_read_queue_head_;
}

void VyrAsyncFileReader::UnlinkHead() {
  std::lock_guard<std::mutex> lock(queue_mutex_);
  async_read_queue_head_ = async_read_queue_head_->next;
  if (async_read_queue_head_ == nullptr) async_read_queue_tail_ = nullptr;
}

void VyrAsyncFileReader::Settle(VyrAsyncReadJob& job, uint32_t count) {
  job.count = count;
  // Last touch: once done reads true the caller may free the job.
  job.done.store(true, std::memory_order_release);
}
