// OggStream: opening and the release path.
#include "framework/IPhoneApp/audio/OggStream.h"

#include "platform/audio/AudioQueue.h"

// Pairs a Vorbis decoder with an audio queue, and initialised_ tells the destructor whether there
// is anything to release. Open tries the decoder before making the queue, so a failed open leaves
// no queue behind.
bool OggStream::Open(const char* path) {
  if (initialised_ || path == nullptr || ov_fopen(path, &vorbisFile_) != 0) return false;
  audioQueue_ = std::make_unique<plat::AudioQueue>();
  for (plat::AudioQueueBuffer*& buffer : buffers_) buffer = audioQueue_->allocateBuffer(kBufferBytes);
  initialised_ = true;
  return true;
}

OggStream::~OggStream() {
  if (!initialised_) return;
  lock_.Lock();
  if (audioQueue_ != nullptr) {
    // Buffers go back while their queue still exists.
    for (plat::AudioQueueBuffer* buffer : buffers_) {
      if (buffer != nullptr) audioQueue_->freeBuffer(buffer);
    }
    audioQueue_->dispose(true);
  }
  ov_clear(&vorbisFile_);
  lock_.Unlock();
}
