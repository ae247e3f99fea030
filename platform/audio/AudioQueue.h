// plat::AudioQueue: the output queue a decoded stream plays through (the platform's audio queue).
// Nothing in the system starts one playing; what exists is what the stream's release path needs:
// buffers allocated on the queue, freed one by one, and disposal of the queue.
//
// liveQueues() counts queues not yet disposed of, so the release path can be checked.
// Threads: one queue is used by one thread at a time; liveQueues is safe from any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace plat {

struct AudioQueueBuffer {
  std::vector<uint8_t> audioData;
};

class AudioQueue {
 public:
  AudioQueue();
  AudioQueue(const AudioQueue&) = delete;
  AudioQueue& operator=(const AudioQueue&) = delete;
  // Disposes of the queue when that was not done.
  ~AudioQueue();

  // A buffer of the given capacity, owned by the queue until freeBuffer or disposal.
  AudioQueueBuffer* allocateBuffer(std::size_t capacity);
  // False for a buffer this queue does not hold.
  bool freeBuffer(AudioQueueBuffer* buffer);
  // Stops at once (immediate) or after queued audio, and frees every buffer left.
  void dispose(bool immediate);
  bool isDisposed() const { return disposed_; }

  static int liveQueues();

 private:
  std::vector<std::unique_ptr<AudioQueueBuffer>> buffers_;
  bool disposed_ = false;
};

}  // namespace plat
