// KickParameterFactoryRemote: the kicks of a player on another device. It waits for that player's
// kick packet at the match manager and, once more than kReplayDelay seconds of the turn have
// passed, reports the kick; launching it replays the received flight into the ball's buffer (see
// KickBall). A timed-out notice instead ends the turn through the world as a timed-out kick. There
// is no aftertouch: the bend is already in the received nodes.
//
// Ownership: the world and the manager are not owned and must outlive the factory; the received
// packet is a copy. Threads: main thread only.
#pragma once

#include <optional>

#include "game/gameplay/kick/KickParameterFactory.h"
#include "game/gameplay/network/KickNetworkPacket.h"
#include "game/gameplay/network/KickReplayWorld.h"

class MultiplayerManager;

class KickParameterFactoryRemote : public KickParameterFactory {
 public:
  // Seconds of the remote player's turn before a received kick is played.
  static constexpr float kReplayDelay = 1.0f;

  KickParameterFactoryRemote(KickReplayWorld* world, int player, MultiplayerManager* manager);

  // Time passes; a fresh packet (or notice) for the player is taken from the manager.
  void Tick(float dt) override;
  bool DropTriggered() const override { return false; }
  // A held timed-out notice: cleared, the world forces a timed-out kick, false. Otherwise true once
  // more than kReplayDelay seconds passed since the reset and a packet is held.
  bool Kicked() override;
  void SetEnabled(bool) override {}
  void ResetKick() override;
  AfterTouch GetAfterTouch(float, float) override { return AfterTouch(); }
  // Replays the held packet into the ball's buffer and the world's blockers (RecordedKick::Replay).
  // Nothing is launched without a packet or a buffer. The parameters returned are empty.
  Simulation::KickBallParameters KickBall(Simulation& simulation, Ball& ball,
                                          const VyrVector3& wind) override;
  void Draw(GestureDisplay&) override {}
  VyrVector3 GetScreenKickDirection() override { return VyrVector3::ZERO; }
  void SetCameraSystem(CameraSystem*, FilteredCamera&) override {}

  int GetPlayer() const { return player_; }
  bool HasPacket() const { return packet_.has_value(); }
  float GetTimeSinceReset() const { return time_; }

 private:
  KickReplayWorld* world_;
  int player_;
  MultiplayerManager* manager_;
  float time_ = 0.0f;
  std::optional<KickNetworkPacket> packet_;
  bool timed_out_ = false;
};
