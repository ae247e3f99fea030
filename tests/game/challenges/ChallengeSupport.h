// ChallengeSupport: what the challenge suites share: a fresh bridge over the game test context (a
// new fake client, no active-challenge files), a launcher that records the screens it is asked for,
// and sound challenge records to launch.
#pragma once

#include <filesystem>
#include <vector>

#include "game/bridge/VyrZuraDuzav.h"
#include "game/bridge/VyrZuraDuzavChallengeManager.h"
#include "game/frontend/multiplayer/GameModeLauncher.h"
#include "game/gameplay/modes/ChallengeInfo.h"
#include "tests/game/context/ScenarioRunner.h"

namespace challenge_support {

class RecordingLauncher : public GameModeLauncher {
 public:
  void LaunchGameMode(int mode) override { launched.push_back(mode); }
  std::vector<int> launched;
};

// The game started, its bridge initialised afresh over a new fake with no challenge left in the files.
inline bool StartFreshBridge() {
  if (!ScenarioRunner::StartGame()) return false;
  std::filesystem::remove(VyrZuraDuzavChallengeManager::ChallengeFile());
  std::filesystem::remove(VyrZuraDuzavChallengeManager::ChallengeDataFile());
  GameTestContext::Get().RestartSocialClient();
  return ScenarioRunner::StartGame();
}

// The next run of the game: the bridge terminates (saving the active challenge), a new fake client
// takes its place and the bridge initialises again, reloading what the files hold.
inline void RestartBridge() {
  VyrZuraDuzav::ApplicationWillTerminate();
  GameTestContext::Get().RestartSocialClient();
  ScenarioRunner::StartGame();
}

// A record at `level` with a little wind and every node time set, so its bytes are not all zero.
inline ChallengeInfo SampleRecord(int level) {
  ChallengeInfo info;
  info.level = level;
  info.kick.wind = VyrVector3(0.5f, 0.0f, -1.25f);
  for (std::size_t i = 0; i < info.kick.nodes.size(); ++i)
    info.kick.nodes[i].time = static_cast<float>(i) / 15.0f;
  info.sent = 1;
  return info;
}

inline ns::Data DataOf(const ChallengeInfo& info) {
  const std::vector<uint8_t> bytes = info.ToBytes();
  return ns::Data(bytes.data(), bytes.size());
}

}  // namespace challenge_support
