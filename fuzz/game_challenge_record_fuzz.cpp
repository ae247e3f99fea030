// Fuzz target: challenge data as a friend's challenge brings it. The input is the data object's
// bytes, read into a ChallengeInfo as the challenge manager reads them. An accepted record must have
// a level from 1 to 75, write back to 10,672 bytes that read back to the same bytes, and replay
// through the challenge kick factory into a game world for a bounded number of frames with only
// finite numbers in the flight; a refused one must launch nothing.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

#include "FuzzReplayOwner.h"
#include "gameplay/ChallengeInfo.h"
#include "gameplay/GameWorldKickReplay.h"
#include "gameplay/KickParameterFactoryChallenge.h"

namespace {

constexpr int kFrames = 240;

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
  FuzzReplayOwner::PlayFrames(world, kFrames);
  owner.DisconnectTracker();
  return 0;
}
