// OALManager: the game's short sound effects through OpenAL. It owns the output device and context,
// 64 buffer slots of decoded 16-bit samples shared by file name through use counts, and 64 source
// slots that play them; it sets up the audio session (ambient when other audio plays, so that audio
// goes on), handles interruptions and the move to and from the background.
//
// Sample data of a deleted buffer is kept 1 to 2 s before it is freed (OpenAL may read it in place);
// freeBuffersPending() is true meanwhile, and the frame loop waits on it before changing screens.
// The grace time runs on the main run loop's clock (ns::RunLoop::now()), so a manual clock moves it.
//
// With no output device the manager runs silent: loads answer -1 and plays answer -1. Slots outside
// 0 to 63 (a failed load's -1 included) are refused. A buffer whose deletion failed (no context was
// current) keeps its slot's data; the next load into that slot deletes it first, or takes another.
//
// States: created --initWithDefault--> running --applicationDidEnterBackground--> background
//         --applicationWillEnterForeground(false)--> running; (true) --> suspended (plays answer -1)
//         --enableAL after 2 s--> running; suspended --applicationDidEnterBackground--> background
//         (the waiting enable is dropped). An interruption's begin and end move it the same way.
// Destroying the manager drops a waiting enable, tears OpenAL down and frees every queued sample
// block at once.
//
// Threads: main thread only. The audio session's interruptions arrive on the main run loop; the
// deferred-free list is changed only under the manager's own lock. initOpenAL opens the device on a
// helper thread (creating a context takes a while, and start-up has other work meanwhile); device()
// and every member that calls OpenAL wait for that opening first and make its context current.
#pragma once

#include <AL/al.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/VyrCore/math/VyrVector3.h"
#include "platform/audio/AudioDevice.h"
#include "platform/ns/objects/Ref.h"
#include "platform/ns/runloop/Timer.h"

class OALManager {
 public:
  static constexpr int kSlotCount = 64;
  // Seconds freed sample data is kept, and the retry interval of its release.
  static constexpr double kFreeGraceSeconds = 1.0;
  // Seconds a delayed return to the foreground keeps OpenAL off.
  static constexpr double kDelayedEnableSeconds = 2.0;
  static constexpr int kDeleteBufferAttempts = 30;

  // A freed sample block and when (run-loop seconds) it was queued.
  struct DelayedFreeInfo {
    std::vector<int16_t> data;
    double time;
  };

  OALManager() = default;
  OALManager(const OALManager&) = delete;
  OALManager& operator=(const OALManager&) = delete;
  // teardownOpenAL, frees every queued block, stops the retry timer, deactivates the session.
  ~OALManager();

  // Sets up the audio session (category, active) and OpenAL. The name is not used.
  void initWithDefault(const std::string& name);
  void initOpenAL();
  void teardownOpenAL();

  // The slot holding the file: shared with an earlier load of the same name (its use count grows),
  // or a newly decoded one. -1 when every slot is taken, or the file cannot be found or decoded.
  int loadSoundBuffer(const std::string& file, float defaultGain);
  bool initBuffer(const std::string& file, int slot, float defaultGain);
  // Drops one use; the last stops the slot's sounds, deletes its buffer and queues its data.
  void freeSoundBuffer(int slot);
  // Stops every sound and frees every slot until its use count is 0.
  void freeAll();
  bool freeBuffersPending() const;
  // Releases queued blocks older than the grace time (the retry timer's callback).
  void delayedBufferFree();

  // Plays the slot's sound; the source slot, or -1 when suspended, silent, the slot is out of range,
  // all 64 sources play, or OpenAL refused. The position is accepted and not used.
  int startSound(int buffer, bool loop, float pitch, float gain, const VyrVector3* position);
  int startSound(int buffer, bool loop) { return startSound(buffer, loop, 1.0f, 1.0f, nullptr); }
  void stopSound(int source);
  void stopAllSounds();
  void stopSoundsFromBuffer(int buffer);
  void setVolume(int source, float volume);
  void setPitch(int source, float pitch);
  void setRollOff(int source, float value);
  void MuteVolume(bool mute);
  void pause(bool pausing);
  void setListenerPos(float x, float y, float z);
  void setListenerRotation(float angle);
  // Sources keep their fixed place: these do nothing.
  void setSourcePos(int /*source*/, const VyrVector3& /*position*/) {}
  void setSourceVel(int /*source*/, const VyrVector3& /*velocity*/) {}

  bool isPlaying(int source) const;
  bool isPaused() const { return currentPause_; }
  bool isMuted() const { return muteEnabled_; }
  bool wasInterrupted() const { return wasInterrupted_; }
  void setWasInterrupted(bool interrupted) { wasInterrupted_ = interrupted; }
  bool isSuspended() const { return alSuspended_; }
  const std::array<float, 3>& listenerPos() const { return listenerPos_; }
  float listenerRotation() const { return listenerRotation_; }
  // The buffer slot's file name and use count (empty and 0 for a free or invalid slot).
  std::string bufferFileName(int slot) const {
    return validSlot(slot) ? bufferFileNames_[static_cast<std::size_t>(slot)] : std::string();
  }
  int bufferUsage(int slot) const {
    return validSlot(slot) ? bufferUsage_[static_cast<std::size_t>(slot)] : 0;
  }
  // The device, or null when none could be opened (or after teardown); waits for the opening
  // initOpenAL started.
  plat::AudioDevice* device();

  // The other-audio flag as last refreshed, and its refresh from the audio session.
  static bool isOtherAppPlayingAudio();
  static bool updateIsOtherAppPlayingAudio();

  void applicationDidEnterBackground();
  void applicationWillEnterForeground(bool delayed);
  void enableAL();
  void interruptionListener(uint32_t state);

 private:
  static constexpr ALuint kNoName = 0;  // OpenAL never hands out name 0

  bool validSlot(int slot) const { return slot >= 0 && slot < kSlotCount; }
  void setCategoryForOtherAudio();
  void freeSlot(int source);
  // Deletes the slot's buffer (retrying while OpenAL refuses) and queues its data for release;
  // false, keeping both, when every attempt failed.
  bool releaseBuffer(int slot);
  void detachBuffer(ALuint buffer);
  ALfloat sourceGain(int buffer, float gain) const;

  std::future<std::unique_ptr<plat::AudioDevice>> opening_;
  std::unique_ptr<plat::AudioDevice> device_;
  std::array<ALuint, kSlotCount> buffers_{};
  std::array<std::optional<std::vector<int16_t>>, kSlotCount> bufferData_{};
  std::array<std::string, kSlotCount> bufferFileNames_{};
  std::array<int16_t, kSlotCount> bufferUsage_{};
  std::array<float, kSlotCount> bufferDefaultGain_{};
  std::array<ALuint, kSlotCount> sources_{};
  std::array<int32_t, kSlotCount> sourceBufferIdx_{};
  std::array<bool, kSlotCount> isPlaying_{};
  std::array<std::array<float, 3>, kSlotCount> sourcePos_{};
  std::array<float, 3> listenerPos_{};
  float listenerRotation_ = 0.0f;
  bool muteEnabled_ = false;
  bool currentPause_ = false;
  bool wasInterrupted_ = false;
  bool alSuspended_ = false;

  mutable std::mutex delayedFreeMutex_;
  std::vector<DelayedFreeInfo> delayedFrees_;
  ns::Ref<ns::Timer> delayedFreeTimer_;

  static std::atomic<bool> otherAppPlaying_;
};
