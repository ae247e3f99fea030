// Fuzz target: challenge data as a friend's challenge brings it. The input is the data object's
// bytes, read into a ChallengeInfo as the challenge manager reads them. An accepted record must have
// a level from 1 to 75, write back to 10,672 bytes that read back to the same bytes, and replay
// through the challenge kick factory into a game world with only finite numbers in the flight; the
// replay must end within kFrames, however the record's flight plays.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

#include "fuzz/FuzzReplayOwner.h"
#include "game/gameplay/kick/KickParameterFactoryChallenge.h"
#include "game/gameplay/modes/ChallengeInfo.h"
#include "game/gameplay/network/GameWorldKickReplay.h"

namespace {

// Frames of 1/60 s within which every replay ends: the camera's blend to the kick spot (2 s), the
// longest recorded flight, a whole buffer's flight integrated on from its last node after a
// collision, the world's time-out past the last node, its finishing delay, and a second to spare.
constexpr int kFrames =
    static_cast<int>(60.0f * (2.0f + RecordedKick::kLongestFlightSeconds + Simulation::kBufferNodes / 15.0f +
                              2.0f + GameWorld::kFinishDelay + 1.0f));

void Check(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::optional<ChallengeInfo> record = ChallengeInfo::FromBytes(data, size);
  if (!record) return 0;
  Check(size == ChallengeInfo::kSize);
  Check(record->level >= ChallengeInfo::kFirstLevel && record->level <= ChallengeInfo::kLastLevel);
  const std::vector<uint8_t> written = record->ToBytes();
  Check(written.size() == ChallengeInfo::kSize);
  const std::optional<ChallengeInfo> again = ChallengeInfo::FromBytes(written.data(), written.size());
  Check(again && again->ToBytes() == written);

  FuzzReplayOwner owner(0);
  GameWorld world(owner);
  owner.ConnectTracker(world);
  GameWorldKickReplay replay(world);
  KickParameterFactoryChallenge factory(&replay);
  factory.SetChallenge(*record);
  owner.factory = &factory;
  Check(FuzzReplayOwner::PlayFrames(world, kFrames).kickEnded);
  owner.DisconnectTracker();
  return 0;
}
