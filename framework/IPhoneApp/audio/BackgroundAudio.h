// BackgroundAudio: the background-music player, one file at a time through plat::MusicPlayer, with
// a gain, a loop count, pause bookkeeping, a fade that ends in a stop and optional metering. Files
// load on the caller's thread or on a private queue that runs one load at a time and reports back
// on the main run loop. A file's "URL" is its absolute path.
//
// Reached through its shared instance (made on first use, released by purgeSharedInstance).
//
// Pause bookkeeping: setPaused(true) remembers whether the music was playing (wasPlaying) and
// pauses; setPaused(false) plays again only when it was. stop and clear forget both.
// While suspended nothing loads or plays.
//
// Threads: the main thread and the queue's worker meet here; every operation holds the object's
// (recursive) lock for its whole run. Completions and the fade's ticks run on the main run loop.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/audio/MusicPlayer.h"
#include "platform/ns/objects/Ref.h"
#include "platform/ns/runloop/Timer.h"
#include "platform/plat/threads/OperationQueue.h"

class BackgroundAudio {
 public:
  using Url = std::optional<std::filesystem::path>;
  // Called on the main run loop when a queued load or play has run; empty for none.
  using Completion = std::function<void()>;

  static constexpr double kFadeTicksPerSecond = 15.0;

  static BackgroundAudio& sharedInstance();
  // Releases the shared instance; the next sharedInstance() makes a new one.
  static void purgeSharedInstance();

  BackgroundAudio(const BackgroundAudio&) = delete;
  BackgroundAudio& operator=(const BackgroundAudio&) = delete;
  ~BackgroundAudio();

  // An absolute path as it is; a relative one looked up in the bundle folder by its last component.
  // Nothing for an empty path or a file not in the bundle (logged).
  Url urlForPath(const std::string& path) const;

  // Loads the URL (keeping the player when it is the one loaded), rewinds and prepares it.
  bool preloadUrl(const Url& url);
  // Plays the loaded file from the start with the gain and loop count. False while suspended or
  // with nothing loaded.
  bool play();
  bool playUrl(const Url& url);
  bool playFile(const std::string& path);
  bool preloadFile(const std::string& path);
  void playUrlAsync(const Url& url, Completion completion);
  void preloadUrlAsync(const Url& url, Completion completion);
  void playFileAsync(const std::string& path, Completion completion);
  void preloadFileAsync(const std::string& path, Completion completion);
  // True while a queued operation waits or runs.
  bool queued() const;

  void stop();
  // Forgets the loaded file and its player.
  void clear();
  void setPaused(bool paused);
  bool paused() const;
  bool playing() const;
  // Lowers the volume to 0 over the given seconds, then stops. Ignored while a fade runs.
  void fadeThenStop(float seconds);

  void setGain(float gain);
  float gain() const;
  void setNumberOfLoops(int loops);
  int numberOfLoops() const;
  void setDelegate(plat::MusicPlayer::Delegate* delegate);
  void setMeteringEnabled(bool enabled);

  // Passed to the player; 0 (or silence for the meters) with none.
  double currentTime() const;
  void setCurrentTime(double seconds);
  double duration() const;
  int numberOfChannels() const;
  void updateMeters();
  float peakPowerForChannel(int channel) const;
  float averagePowerForChannel(int channel) const;

  void setSuspended(bool suspended);
  bool suspended() const;
  void setAllowIpod(bool allow);
  bool allowIpod() const;
  void setHonorSilentSwitch(bool honor);
  bool honorSilentSwitch() const;
  // The session's mode follows no setting here: nothing to do.
  void updateAudioMode() {}

  // Whether the audio session reports other audio playing.
  bool ipodPlaying() const;
  // A 32-bit audio-session property; a failed call logs its status and reads 0.
  uint32_t getIntProperty(uint32_t property) const;
  void setIntProperty(uint32_t property, uint32_t value);
  // Logs the message for a failed audio-session status; nothing for 0.
  static void checkForError(int32_t status);

  // The current player (not owned by the caller), or null.
  const plat::MusicPlayer* player() const;

 private:
  BackgroundAudio();

  void queueOperation(bool play, const Url& url, Completion completion);
  void fadeCallback();

  mutable std::recursive_mutex mutex_;
  std::shared_ptr<plat::MusicPlayer> player_;
  Url currentlyLoadedUrl_;
  std::unique_ptr<plat::OperationQueue> operationQueue_;
  float gain_ = 1.0f;
  int numberOfLoops_ = 0;
  bool meteringEnabled_ = false;
  plat::MusicPlayer::Delegate* delegate_ = nullptr;
  bool paused_ = false;
  bool wasPlaying_ = false;
  bool suspended_ = false;
  bool allowIpod_ = false;
  bool honorSilentSwitch_ = true;
  ns::Ref<ns::Timer> fadeTimer_;
  float fadeVol_ = 1.0f;
  float fadeDvol_ = 0.0f;
  // The last load that failed ("file://...: reason"); empty after a load that worked.
  std::string lastLoadFailure_;
};
