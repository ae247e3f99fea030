// OggPlayer: the slots and their release.
#include "framework/IPhoneApp/audio/OggPlayer.h"

#include "engine/VyrCore/common/VyrLog.h"

namespace {

// Tracks the registered player as a chain: each constructor remembers the player it displaces, and
// the destructor puts that one back. Streams are owned by their slots, so emptying a slot is what
// releases its stream.
OggPlayer* instance = nullptr;

}  // namespace

OggPlayer::OggPlayer() : replaced_(instance) { instance = this; }

OggPlayer::~OggPlayer() {
  // A player that is no longer the registered one leaves the registration alone.
  if (instance == this) instance = replaced_;
}

OggPlayer* OggPlayer::GetInstance() { return instance; }

bool OggPlayer::AdoptStream(int slot, std::unique_ptr<OggStream> stream) {
  if (slot < 0 || slot >= kStreamSlots || streams_[static_cast<std::size_t>(slot)] != nullptr) return false;
  streams_[static_cast<std::size_t>(slot)] = std::move(stream);
  return true;
}

bool OggPlayer::HasStream(int slot) const {
  return slot >= 0 && slot < kStreamSlots && streams_[static_cast<std::size_t>(slot)] != nullptr;
}

void OggPlayer::StopAllStreams() {
  for (int slot = 0; slot < kStreamSlots; ++slot) {
    std::unique_ptr<OggStream>& stream = streams_[static_cast<std::size_t>(slot)];
    if (stream == nullptr) continue;
    VyrLog::Msg(LOGCHANNEL_SOUND, LOGTYPE_DEBUG, "OggPlayer::StopAllStreams() on stream %d", slot);
    // Runs the stream's destructor and empties the slot for another AdoptStream.
    stream.reset();
  }
  playing_ = false;
}
