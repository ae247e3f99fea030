// NetworkMultiplayerKickFactory: the kick factory of a head-to-head game over the network. It holds
// one factory per player (the device's local factory at the local index, a remote factory for every
// other player) and forwards every operation to the current player's. While the local player kicks
// it records the kick: the wind and blocker states at the launch, the aftertouch force while the
// aftertouch is active, and at the kick's end the flight; then the match manager broadcasts it.
//
// Ownership: owns the remote factories and the packet being built (none between kicks); the world,
// the manager and the local factory are not owned and must outlive it. Threads: main thread only.
#pragma once

#include <memory>
#include <vector>

#include "game/gameplay/kick/KickParameterFactory.h"
#include "game/gameplay/network/KickNetworkPacket.h"
#include "game/gameplay/network/KickReplayWorld.h"

class KickParameterFactoryLocal;
class MultiplayerManager;

class NetworkMultiplayerKickFactory : public KickParameterFactory {
 public:
  // Player count and local index come from the manager; the current player is 0.
  NetworkMultiplayerKickFactory(KickReplayWorld* world, MultiplayerManager* manager,
                                KickParameterFactoryLocal* local);
  ~NetworkMultiplayerKickFactory() override;

  void Tick(float dt) override;
  bool DropTriggered() const override;
  bool Kicked() override;
  void SetEnabled(bool enabled) override;
  void ResetKick() override;
  // Forwarded; for the local player, a set aftertouch within its duration becomes the packet's force.
  AfterTouch GetAfterTouch(float kick_time, float dt) override;
  // Forwarded; for the local player a new packet takes the wind and the world's blocker states.
  Simulation::KickBallParameters KickBall(Simulation& simulation, Ball& ball,
                                          const VyrVector3& wind) override;
  void CurveBall(Simulation& simulation, Ball& ball, const VyrVector3& wind, const VyrVector3& curve,
                 const VyrVector3& velocity_change, float horizon) override;
  void Draw(GestureDisplay& display) override;
  VyrVector3 GetScreenKickDirection() override;
  // Forwarded; for the local player the flight goes into the packet, which is broadcast and dropped.
  void KickFinished(Ball& ball) override;
  void SetCameraSystem(CameraSystem* camera, FilteredCamera& filtered_camera) override;

  // Out-of-range indices are ignored.
  void SetCurrentPlayer(int player);
  int GetCurrentPlayer() const { return current_player_; }
  int GetLocalPlayer() const { return local_player_; }
  int GetPlayerCount() const { return static_cast<int>(factories_.size()); }
  KickParameterFactory& GetFactory(int player) { return *factories_[static_cast<std::size_t>(player)]; }
  // The kick being recorded; null between kicks.
  const KickNetworkPacket* GetPacketInProgress() const { return packet_.get(); }

 private:
  KickParameterFactory& Current() { return *factories_[static_cast<std::size_t>(current_player_)]; }
  bool IsLocalTurn() const { return current_player_ == local_player_; }
  // Copies the ball's flight into the packet.
  void SetLocalExtrapolationBuffer(const Ball& ball);
  // Broadcasts the packet and drops it.
  void SendLocalPlayersKickPacket();

  KickReplayWorld* world_;
  MultiplayerManager* manager_;
  std::vector<KickParameterFactory*> factories_;
  std::vector<std::unique_ptr<KickParameterFactory>> remote_factories_;
  int current_player_ = 0;
  int local_player_ = 0;
  std::unique_ptr<KickNetworkPacket> packet_;
};
