// plat::AudioSession: the held session values and the posting of interruptions.
#include "platform/audio/AudioSession.h"

#include "platform/ns/runloop/RunLoop.h"

namespace plat {

// Keeps the process's audio session state behind one mutex and passes interruptions to a
// registered listener. initialize opens the session to property and activation calls, and
// clearInterruptionListener closes it again. An interruption is posted to the main run loop rather
// than delivered in place, so the listener is checked once when posting and again when the call
// runs.
AudioSession& AudioSession::shared() {
  static AudioSession session;
  return session;
}

int32_t AudioSession::initialize(InterruptionListener listener) {
  std::lock_guard lock(mutex_);
  if (initialized_) return kStatusAlreadyInitialized;
  initialized_ = true;
  // Each registration gets its own allocation, whose address identifies it to deliveries already
  // posted.
  listener_ = std::make_shared<InterruptionListener>(std::move(listener));
  return kStatusNoError;
}

void AudioSession::clearInterruptionListener() {
  std::lock_guard lock(mutex_);
  // The category and the other-audio flag are not reset, so they carry over to the next
  // initialize.
  initialized_ = false;
  active_ = false;
  listener_.reset();
}

bool AudioSession::isInitialized() const {
  std::lock_guard lock(mutex_);
  return initialized_;
}

int32_t AudioSession::getProperty(uint32_t property, uint32_t size, uint32_t* value) const {
  std::lock_guard lock(mutex_);
  if (!initialized_) return kStatusNotInitialized;
  if (property != kPropertyAudioCategory && property != kPropertyOtherAudioIsPlaying) {
    return kStatusUnsupportedProperty;
  }
  // A null value pointer is reported as a bad size too.
  if (size != sizeof(uint32_t) || value == nullptr) return kStatusBadPropertySize;
  *value = property == kPropertyAudioCategory ? category_ : (otherAudioPlaying_ ? 1u : 0u);
  return kStatusNoError;
}

int32_t AudioSession::setProperty(uint32_t property, uint32_t size, uint32_t value) {
  std::lock_guard lock(mutex_);
  if (!initialized_) return kStatusNotInitialized;
  if (property != kPropertyAudioCategory) return kStatusUnsupportedProperty;
  if (size != sizeof(uint32_t)) return kStatusBadPropertySize;
  if (value != kCategoryAmbient && value != kCategorySoloAmbient) return kStatusIncompatibleCategory;
  category_ = value;
  return kStatusNoError;
}

int32_t AudioSession::setActive(bool active) {
  std::lock_guard lock(mutex_);
  if (!initialized_) return kStatusNotInitialized;
  active_ = active;
  return kStatusNoError;
}

bool AudioSession::isActive() const {
  std::lock_guard lock(mutex_);
  return active_;
}

void AudioSession::setOtherAudioPlaying(bool playing) {
  std::lock_guard lock(mutex_);
  otherAudioPlaying_ = playing;
}

void AudioSession::deliverInterruption(uint32_t state) {
  std::shared_ptr<const InterruptionListener> listener;
  {
    std::lock_guard lock(mutex_);
    listener = listener_;
  }
  if (listener == nullptr) return;
  ns::RunLoop::main().perform([this, listener, state] {
    {
      // A listener cleared (or replaced) after the post is not called.
      std::lock_guard lock(mutex_);
      // Compares pointers, not functions. The posted call holds its own reference, so the address
      // cannot be reused by a newer listener meanwhile.
      if (listener_ != listener) return;
    }
    // Runs after the lock is released, because mutex_ is not recursive and a listener calling back
    // into the session would deadlock. An empty function is skipped, as calling it would throw.
    if (*listener) (*listener)(state);
  });
}

}  // namespace plat
