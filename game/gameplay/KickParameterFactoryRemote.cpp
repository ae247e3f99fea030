// KickParameterFactoryRemote: waiting for and replaying a received kick.
#include "gameplay/KickParameterFactoryRemote.h"

#include "VyrCore/VyrLog.h"
#include "frontend/MultiplayerManager.h"
#include "gameplay/Ball.h"

// Plays a kick received from another player into the local ball. Tick polls the manager and keeps
// the player's packet; Kicked then reports it once the delay has passed, and KickBall copies its
// flight into the ball's buffer. KickBall returns default parameters on both paths, because the
// result is delivered through that buffer. ResetKick drops the packet and restarts the clock for
// the next kick.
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
  // A time-out is reported once: the flag is cleared before the world is told, and this call
  // answers false even if a packet is waiting.
  if (timed_out_) {
    timed_out_ = false;
    if (world_ != nullptr) world_->ForceKickedTimeOut();
    return false;
  }
  return time_ > kReplayDelay && packet_.has_value();
}

void KickParameterFactoryRemote::ResetKick() {
  time_ = 0.0f;
  packet_.reset();
}

Simulation::KickBallParameters KickParameterFactoryRemote::KickBall(Simulation& simulation, Ball& ball,
                                                                    const VyrVector3&) {
  if (!packet_ || ball.GetBuffer() == nullptr) {
    VyrLog::Debug("KickParameterFactoryRemote: no received kick to play for player %d", player_);
    return {};
  }
  ReplayFlight(*packet_, simulation, ball.GetBuffer());
  if (world_ != nullptr) {
    world_->SyncBlockersFromPackets(packet_->blockers.data(), static_cast<int>(packet_->blockers.size()));
  }
  return {};
}

void KickParameterFactoryRemote::ReplayFlight(const KickNetworkPacket& packet, Simulation& simulation,
                                              Kx8BallExtrapolationNode* buffer) {
  constexpr std::size_t kCount = KickNetworkPacket::kNodeCount;
  for (std::size_t i = 0; i < kCount; ++i) packet.nodes[i].CopyTo(buffer[i]);
  for (std::size_t i = 0; i < kCount; ++i) {
    // Links are rebuilt by position, so the buffer must hold more than kCount nodes: the last
    // received node points on to buffer[kCount], where the locally computed tail begins.
    buffer[i].previous = i == 0 ? nullptr : &buffer[i - 1];
    buffer[i].next = &buffer[i + 1];
  }
  buffer[kCount].previous = &buffer[kCount - 1];
  buffer[Simulation::kBufferNodes - 1].next = nullptr;
  Kx8BallExtrapolationNode& last = buffer[kCount - 1];
  // A negative time on the last received node skips the extension.
  if (last.time >= 0.0f) {
    simulation.ReExtrapolate(&last, kReExtrapolatedNodes, packet.wind, packet.aftertouch_force);
  }
  simulation.PreCalculateQueries(buffer);
}
