// plat::AudioSession: the process's audio session (the platform's audio-session service). It holds
// the category, the active flag and the "other audio is playing" fact, answers 32-bit properties
// with the platform's four-character status codes, and delivers interruptions to one listener on the
// main run loop.
//
// Nothing else plays on this machine, so "other audio is playing" is a value the stand-in holds
// (false until set); tests set it, and inject interruptions with beginInterruption/endInterruption.
//
// States: uninitialised --initialize--> initialised --clearInterruptionListener--> uninitialised.
// Property and activation calls on an uninitialised session answer kStatusNotInitialized.
// Threads: every call is safe from any thread; the listener always runs on the main run loop.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

#include "platform/audio/FourCharCode.h"

namespace plat {

class AudioSession {
 public:
  // Called with kInterruptionBegins or kInterruptionEnds.
  using InterruptionListener = std::function<void(uint32_t state)>;

  static constexpr uint32_t kInterruptionEnds = 0;
  static constexpr uint32_t kInterruptionBegins = 1;

  static constexpr int32_t kStatusNoError = 0;
  static constexpr int32_t kStatusNotInitialized = FourCharCode("!ini");
  static constexpr int32_t kStatusAlreadyInitialized = FourCharCode("init");
  static constexpr int32_t kStatusInitializationError = FourCharCode("ini?");
  static constexpr int32_t kStatusUnsupportedProperty = FourCharCode("pty?");
  static constexpr int32_t kStatusBadPropertySize = FourCharCode("!siz");
  static constexpr int32_t kStatusNotActive = FourCharCode("!act");
  static constexpr int32_t kStatusNoCategorySet = FourCharCode("?cat");
  static constexpr int32_t kStatusIncompatibleCategory = FourCharCode("!cat");

  static constexpr uint32_t kCategoryAmbient = FourCharCode("ambi");
  static constexpr uint32_t kCategorySoloAmbient = FourCharCode("solo");

  // Properties: the category (read and write) and whether other audio plays (read only, 0 or 1).
  static constexpr uint32_t kPropertyAudioCategory = FourCharCode("acat");
  static constexpr uint32_t kPropertyOtherAudioIsPlaying = FourCharCode("othr");

  static AudioSession& shared();

  // Registers the interruption listener. kStatusAlreadyInitialized (the listener unchanged) when one
  // is registered already.
  int32_t initialize(InterruptionListener listener);
  // Forgets the listener and returns to uninitialised, so that its owner can go away safely.
  void clearInterruptionListener();
  bool isInitialized() const;

  // Reads or writes a property. `size` is the caller's value size in bytes and must be 4.
  int32_t getProperty(uint32_t property, uint32_t size, uint32_t* value) const;
  int32_t setProperty(uint32_t property, uint32_t size, uint32_t value);
  // The category through its property.
  int32_t setCategory(uint32_t category) { return setProperty(kPropertyAudioCategory, 4, category); }

  int32_t setActive(bool active);
  bool isActive() const;

  // The stand-in's fact of other audio playing.
  void setOtherAudioPlaying(bool playing);

  // Posts the listener's call with the state to the main run loop (nothing when none is registered).
  void beginInterruption() { deliverInterruption(kInterruptionBegins); }
  void endInterruption() { deliverInterruption(kInterruptionEnds); }

 private:
  AudioSession() = default;
  void deliverInterruption(uint32_t state);

  mutable std::mutex mutex_;
  bool initialized_ = false;
  // Posted deliveries call it only while it is still the registered one.
  std::shared_ptr<const InterruptionListener> listener_;
  uint32_t category_ = kCategorySoloAmbient;
  bool active_ = false;
  bool otherAudioPlaying_ = false;
};

}  // namespace plat
