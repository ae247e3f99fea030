// plat::AudioQueue: buffer bookkeeping and the count of live queues.
#include "platform/audio/AudioQueue.h"

#include <algorithm>
#include <atomic>

namespace plat {

namespace {

// Owns the buffers handed out to a stream and counts the queues still alive across the process.
// Construction raises the count and dispose lowers it, with disposed_ making a repeat harmless,
// such as the destructor's call after an explicit dispose.
std::atomic<int>& liveQueueCount() {
  static std::atomic<int> count{0};
  return count;
}

}  // namespace

AudioQueue::AudioQueue() { ++liveQueueCount(); }

AudioQueue::~AudioQueue() { dispose(true); }

AudioQueueBuffer* AudioQueue::allocateBuffer(std::size_t capacity) {
  if (disposed_) return nullptr;
  buffers_.push_back(std::make_unique<AudioQueueBuffer>());
  buffers_.back()->audioData.resize(capacity);
  return buffers_.back().get();
}

bool AudioQueue::freeBuffer(AudioQueueBuffer* buffer) {
  // Matched by address alone, so a null or foreign pointer is never dereferenced.
  auto held = std::find_if(buffers_.begin(), buffers_.end(),
                           [buffer](const auto& own) { return own.get() == buffer; });
  if (held == buffers_.end()) return false;
  buffers_.erase(held);
  return true;
}

void AudioQueue::dispose(bool /*immediate: nothing is ever queued to wait for*/) {
  if (disposed_) return;
  disposed_ = true;
  buffers_.clear();
  --liveQueueCount();
}

int AudioQueue::liveQueues() { return liveQueueCount().load(); }

}  // namespace plat
