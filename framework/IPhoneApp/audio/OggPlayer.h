// OggPlayer: the process's holder of up to two Ogg streams. The audio manager makes it at start
// and uses it only to stop every stream when the user switches sound off. The constructor
// registers the instance that GetInstance answers; the destructor gives the place back to the
// player it replaced (which outlives it), so a short-lived player leaves the audio manager's
// registered.
//
// Threads: main thread only.
#pragma once

#include <array>
#include <memory>

#include "framework/IPhoneApp/audio/OggStream.h"

class OggPlayer {
 public:
  static constexpr int kStreamSlots = 2;

  OggPlayer();
  OggPlayer(const OggPlayer&) = delete;
  OggPlayer& operator=(const OggPlayer&) = delete;
  ~OggPlayer();

  // The registered player, or null before one is made.
  static OggPlayer* GetInstance();

  // Puts a stream into an empty slot (0 or 1); false, and the stream dropped, otherwise.
  bool AdoptStream(int slot, std::unique_ptr<OggStream> stream);
  bool HasStream(int slot) const;
  bool IsPlaying() const { return playing_; }

  // Releases the stream of each slot, logging each, and leaves nothing playing.
  void StopAllStreams();

 private:
  OggPlayer* replaced_;  // the instance before this one
  bool playing_ = false;
  std::array<std::unique_ptr<OggStream>, kStreamSlots> streams_;
};
