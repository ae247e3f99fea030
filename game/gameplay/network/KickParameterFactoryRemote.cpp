// KickParameterFactoryRemote: waiting for and replaying a received kick.
#include "game/gameplay/network/KickParameterFactoryRemote.h"

#include "engine/VyrCore/common/VyrLog.h"
#include "game/frontend/multiplayer/MultiplayerManager.h"
#include "game/gameplay/world/Ball.h"

// Plays a kick that arrives over the network: Tick polls the manager for the player's packet,
// Kicked reports when it may start, and KickBall replays it. ResetKick drops the packet and
// restarts the delay for the next kick.
KickParameterFactoryRemote::KickParameterFactoryRemote(KickReplayWorld* world, int player,
                                                       MultiplayerManager* manager)
    : world_(world), player_(player), manager_(manager) {}

void KickParameterFactoryRemote::Tick(float dt) {
  time_ += dt;
  if (manager_ == nullptr || !manager_->HasPlayerPacket(player_)) return;
  timed_out_ = manager_->GetPlayerKickTimedOut(player_);
  packet_ = manager_->GetPlayerPacket(player_);
}

bool KickParameterFactoryRemote::Kicked() {
  if (timed_out_) {
    // Cleared first, so one time-out is forced on the world only once.
    timed_out_ = false;
    if (world_ != nullptr) world_->ForceKickedTimeOut();
    return false;
  }
  // The delay counts from the last reset, not from the packet's arrival, so a late packet can play
  // at once.
  return time_ > kReplayDelay && packet_.has_value();
}

void KickParameterFactoryRemote::ResetKick() {
  time_ = 0.0f;
  packet_.reset();
}

Simulation::KickBallParameters KickParameterFactoryRemote::KickBall(Simulation& simulation, Ball& ball,
                                                                    const VyrVector3&) {
  if (!packet_) {
    VyrLog::Debug("KickParameterFactoryRemote: no received kick to play for player %d", player_);
    return {};
  }
  packet_->Replay(simulation, ball, world_, "KickParameterFactoryRemote");
  // The kick reaches the simulation through Replay, so the returned parameters stay at their
  // defaults.
  return {};
}
