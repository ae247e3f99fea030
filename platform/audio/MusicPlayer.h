// plat::MusicPlayer: plays one Ogg Vorbis file (the platform's audio-file player): prepare, play,
// pause, stop, seek, loops, volume and level metering. libvorbisfile decodes; an OpenAL streaming
// source in the current context plays, fed with kBufferCount buffers of kChunkFrames frames.
//
// Files are recognised by their content, whatever their name. A player needs a current OpenAL
// context when it is made (create fails without one) and plays in the context current when its
// source is first made.
//
// Threads: create and every operation may run on any thread (the music's loading queue calls them
// on its worker). Only pump touches OpenAL, always on the main run loop: a repeating timer runs it,
// and each operation that changes what should be heard posts one. The player's own lock guards its
// state; the delegate is called on the main run loop with no lock held.
//
// Playing state: stopped --play--> playing --pause--> paused --play--> playing; stop from either
// returns to stopped at the same position; the end of the last loop returns to stopped at 0 and
// tells the delegate.
#pragma once

#include <AL/al.h>
#include <AL/alc.h>
#include <vorbis/vorbisfile.h>

#include <array>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/ns/objects/Ref.h"
#include "platform/ns/runloop/Timer.h"

namespace plat {

class MusicPlayer : public std::enable_shared_from_this<MusicPlayer> {
 public:
  class Delegate {
   public:
    virtual ~Delegate() = default;
    // The last loop ended (true), or the source failed (false).
    virtual void musicPlayerDidFinishPlaying(MusicPlayer& player, bool successfully) = 0;
  };

  static constexpr int kBufferCount = 4;
  static constexpr int kChunkFrames = 4096;
  // How often the main run loop feeds the source, in seconds.
  static constexpr double kPumpInterval = 0.05;
  // Meter readings of silence, in decibels.
  static constexpr float kSilencePower = -160.0f;

  // Opens the file. Null, with *error set to a description, when it cannot be read, is not Ogg
  // Vorbis, has more than two channels, or no OpenAL context is current.
  static std::shared_ptr<MusicPlayer> create(const std::filesystem::path& path, std::string* error);

  MusicPlayer(const MusicPlayer&) = delete;
  MusicPlayer& operator=(const MusicPlayer&) = delete;
  ~MusicPlayer();

  // Decodes the first buffers at the current position, ready to play. Always true once open.
  bool prepareToPlay();
  // Starts or resumes playing (preparing first when needed). True.
  bool play();
  void pause();
  void stop();
  bool isPlaying() const;

  // Seconds into the file.
  double currentTime() const;
  // Moves to the time, clamped to the file; playing goes on from there.
  void setCurrentTime(double seconds);
  double duration() const;
  int numberOfChannels() const;

  void setVolume(float volume);
  float volume() const;
  // 0 plays once, n plays n + 1 times, a negative count loops until stopped.
  void setNumberOfLoops(int loops);
  int numberOfLoops() const;

  void setMeteringEnabled(bool enabled);
  bool isMeteringEnabled() const;
  // Takes the levels of the audio queued last; the power queries answer from that reading, in
  // decibels (kSilencePower for silence, channels out of range or metering off).
  void updateMeters();
  float peakPowerForChannel(int channel) const;
  float averagePowerForChannel(int channel) const;

  // Not owned; null for none.
  void setDelegate(Delegate* delegate);

  // Main thread: brings the OpenAL source in line with the player's state and refills its buffers.
  void pump();

 private:
  struct QueuedChunk {
    ALuint buffer;
    int64_t startFrame;
  };
  struct Chunk {
    std::vector<int16_t> samples;
    int64_t startFrame = 0;
  };
  struct Levels {
    std::array<float, 2> peak{kSilencePower, kSilencePower};
    std::array<float, 2> average{kSilencePower, kSilencePower};
  };

  MusicPlayer() = default;

  // Everything below runs with mutex_ held.
  bool decodeChunk(Chunk& chunk);
  void fillPrepared();
  void seekLocked(int64_t frame);
  bool ensureSourceLocked();
  void resetSourceLocked();
  void unqueueProcessedLocked();
  void queueChunksLocked();
  void updatePlayedFrameLocked() const;
  Levels measure(const Chunk& chunk) const;
  // Asks the main run loop for a pump.
  void requestPump();

  mutable std::mutex mutex_;
  OggVorbis_File file_{};
  bool fileOpen_ = false;
  int channels_ = 0;
  long rate_ = 0;
  int64_t totalFrames_ = 0;

  std::deque<Chunk> prepared_;
  // Sample storage of chunks already handed to OpenAL, reused for the next ones.
  std::vector<std::vector<int16_t>> spareSamples_;
  bool endOfData_ = false;
  int loopsLeft_ = 0;
  int numberOfLoops_ = 0;
  float volume_ = 1.0f;
  bool playing_ = false;
  bool paused_ = false;
  bool sourceNeedsReset_ = false;
  mutable int64_t playedFrame_ = 0;

  bool meteringEnabled_ = false;
  Levels queuedLevels_;
  Levels reportedLevels_;
  Delegate* delegate_ = nullptr;

  ALCcontext* context_ = nullptr;
  ALuint source_ = 0;
  std::array<ALuint, kBufferCount> buffers_{};
  std::vector<ALuint> freeBuffers_;
  std::deque<QueuedChunk> queued_;

  ns::Ref<ns::Timer> pumpTimer_;
};

}  // namespace plat
