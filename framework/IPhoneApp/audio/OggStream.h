// OggStream: one Ogg Vorbis stream decoded with libvorbisfile for a platform audio queue. Nothing
// in the game plays one; what matters is its release: the queue's three buffers freed, the queue
// disposed of at once and the decoder cleared, all under the stream's lock, which the queue's
// callback would take too. A stream never opened releases nothing but its lock.
//
// Threads: opened and destroyed on the main thread.
#pragma once

#include <vorbis/vorbisfile.h>

#include <array>
#include <memory>

#include "engine/VyrCore/threads/VyrMutex.h"
#include "platform/audio/AudioQueue.h"

class OggStream {
 public:
  static constexpr int kBufferCount = 3;
  static constexpr std::size_t kBufferBytes = 16384;

  OggStream() = default;
  OggStream(const OggStream&) = delete;
  OggStream& operator=(const OggStream&) = delete;
  ~OggStream();

  // Opens the file as Ogg Vorbis and makes its audio queue with kBufferCount buffers. False (and
  // nothing held) when the file cannot be read as Ogg Vorbis; a stream opens once.
  bool Open(const char* path);
  bool IsInitialised() const { return initialised_; }

 private:
  std::unique_ptr<plat::AudioQueue> audioQueue_;
  OggVorbis_File vorbisFile_{};
  std::array<plat::AudioQueueBuffer*, kBufferCount> buffers_{};
  VyrMutex lock_;
  bool initialised_ = false;
};
