// PeerTurns: the turns of kickpeer's match once the manager has prepared the game. Every turn both
// sides step the shared seed and draw the wind from it; the kicker launches a high lob with a
// little aftertouch and its network factory broadcasts it at the kick's end, while the other side's
// remote factory waits for it and replays it. One line per step on standard output:
//   "turn 1 kicker=0 seed=... wind=..."
//   "kicked turn=1 nodes=<fnv of the 145 node records> blockers=<index:offset|...> force=x,y,z"
//   "replayed turn=1 waited=1.0166 nodes=<fnv> blockers=<...> continued=1"
//   "sent time-out turn=2" / "timed out turn=2"
#pragma once

#include <chrono>
#include <memory>

#include "game/gameplay/flight/Simulation.h"
#include "game/gameplay/network/NetworkMultiplayerKickFactory.h"
#include "game/gameplay/world/Ball.h"
#include "tests/game/gameplay/network/RecordingReplayWorld.h"
#include "tests/game/gameplay/network/ScriptedLocalFactory.h"
#include "tests/game/gameplay/network/kickpeer/PeerOptions.h"

class MultiplayerManager;

class PeerTurns {
 public:
  PeerTurns(const PeerOptions& options, MultiplayerManager& manager);

  // Plays as far as it can now; true once every turn is over.
  bool Step();

 private:
  void StartTurn();
  void Kick();
  void Watch();
  void EndTurn();

  const PeerOptions& options_;
  MultiplayerManager& manager_;
  RecordingReplayWorld world_;
  ScriptedLocalFactory local_;
  std::unique_ptr<NetworkMultiplayerKickFactory> factory_;
  std::unique_ptr<Kx8BallExtrapolationNode[]> buffer_;
  Simulation simulation_;
  Ball ball_;
  int turn_ = 0;
  bool in_turn_ = false;
  int kicker_ = 0;
  VyrVector3 wind_;
  std::chrono::steady_clock::time_point last_tick_;
};
