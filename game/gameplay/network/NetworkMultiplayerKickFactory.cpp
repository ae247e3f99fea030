// NetworkMultiplayerKickFactory: forwarding to the current player's factory and recording local kicks.
#include "game/gameplay/network/NetworkMultiplayerKickFactory.h"

#include "engine/VyrCore/common/VyrLog.h"
#include "game/frontend/multiplayer/MultiplayerManager.h"
#include "game/gameplay/kick/KickParameterFactoryLocal.h"
#include "game/gameplay/network/KickParameterFactoryRemote.h"
#include "game/gameplay/world/Ball.h"

NetworkMultiplayerKickFactory::NetworkMultiplayerKickFactory(KickReplayWorld* world,
                                                             MultiplayerManager* manager,
                                                             KickParameterFactoryLocal* local)
    : world_(world), manager_(manager) {
  const int count = manager->GetNumPlayers();
  local_player_ = manager->GetLocalPlayerIndex();
  for (int i = 0; i < count; ++i) {
    if (i == local_player_) {
      factories_.push_back(local);
    } else {
      remote_factories_.push_back(std::make_unique<KickParameterFactoryRemote>(world, i, manager));
      factories_.push_back(remote_factories_.back().get());
    }
  }
}

NetworkMultiplayerKickFactory::~NetworkMultiplayerKickFactory() = default;

void NetworkMultiplayerKickFactory::SetCurrentPlayer(int player) {
  if (player >= 0 && player < GetPlayerCount()) current_player_ = player;
}

void NetworkMultiplayerKickFactory::Tick(float dt) { Current().Tick(dt); }

bool NetworkMultiplayerKickFactory::DropTriggered() const {
  return factories_[static_cast<std::size_t>(current_player_)]->DropTriggered();
}

bool NetworkMultiplayerKickFactory::Kicked() { return Current().Kicked(); }

void NetworkMultiplayerKickFactory::SetEnabled(bool enabled) { Current().SetEnabled(enabled); }

void NetworkMultiplayerKickFactory::ResetKick() { Current().ResetKick(); }

AfterTouch NetworkMultiplayerKickFactory::GetAfterTouch(float kick_time, float dt) {
  const AfterTouch after_touch = Current().GetAfterTouch(kick_time, dt);
  if (IsLocalTurn() && packet_ && after_touch.IsSet() && kick_time < after_touch.GetDuration()) {
    packet_->aftertouch_force = after_touch.GetForce(kick_time, dt);
  }
  return after_touch;
}

Simulation::KickBallParameters NetworkMultiplayerKickFactory::KickBall(Simulation& simulation, Ball& ball,
                                                                       const VyrVector3& wind) {
  const Simulation::KickBallParameters parameters = Current().KickBall(simulation, ball, wind);
  if (IsLocalTurn()) {
    packet_ = std::make_unique<KickNetworkPacket>();
    packet_->wind = wind;
    if (world_ != nullptr) {
      world_->GetBlockerSyncPackets(packet_->blockers.data(), static_cast<int>(packet_->blockers.size()));
    }
  }
  return parameters;
}

void NetworkMultiplayerKickFactory::CurveBall(Simulation& simulation, Ball& ball, const VyrVector3& wind,
                                              const VyrVector3& curve, const VyrVector3& velocity_change,
                                              float horizon) {
  Current().CurveBall(simulation, ball, wind, curve, velocity_change, horizon);
}

void NetworkMultiplayerKickFactory::Draw(GestureDisplay& display) { Current().Draw(display); }

VyrVector3 NetworkMultiplayerKickFactory::GetScreenKickDirection() {
  return Current().GetScreenKickDirection();
}

void NetworkMultiplayerKickFactory::KickFinished(Ball& ball) {
  Current().KickFinished(ball);
  if (!IsLocalTurn() || !packet_) return;
  SetLocalExtrapolationBuffer(ball);
  SendLocalPlayersKickPacket();
}

void NetworkMultiplayerKickFactory::SetCameraSystem(CameraSystem* camera, FilteredCamera& filtered_camera) {
  Current().SetCameraSystem(camera, filtered_camera);
}

void NetworkMultiplayerKickFactory::SetLocalExtrapolationBuffer(const Ball& ball) {
  if (ball.GetBuffer() != nullptr) packet_->SetLocalExtrapolationBuffer(ball.GetBuffer());
}

void NetworkMultiplayerKickFactory::SendLocalPlayersKickPacket() {
  if (manager_ != nullptr && !manager_->BroadcastLocalKickPacket(*packet_)) {
    VyrLog::Debug("NetworkMultiplayerKickFactory: the kick was not sent");
  }
  packet_.reset();
}
