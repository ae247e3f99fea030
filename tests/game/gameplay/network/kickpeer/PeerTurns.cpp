// PeerTurns: kicking, watching and the lines they print.
#include "tests/game/gameplay/network/kickpeer/PeerTurns.h"

#include <cstdio>
#include <string>

#include "engine/VyrCore/math/VyrMath.h"
#include "game/frontend/multiplayer/MultiplayerManager.h"
#include "game/gameplay/network/KickParameterFactoryRemote.h"
#include "game/gameplay/network/KickTimedOutPacket.h"

namespace {

// Plays the match as a polled state machine: Step opens a turn when none is open, then kicks or
// watches according to whose turn it is. A kick is over within one call, while watching returns at
// once until a time-out or a packet arrives, so the run loop can deliver messages between calls.
// Both processes must step the seed and make the same draws each turn, or their wind and blockers
// differ. The flight lives in buffer_ on either side, written through ball_, and its fingerprint
// is what the two outputs can be compared by.
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kAfterTouchFrames = 8;

// FNV-1a of the 145 node records as they travel.
unsigned long long NodesFingerprint(const Kx8BallExtrapolationNode* buffer) {
  // Hashes the serialised form, so struct padding and buffer nodes past the packet's own do not
  // count.
  KickNetworkPacket packet;
  packet.SetLocalExtrapolationBuffer(buffer);
  const std::vector<uint8_t> wire = packet.ToWire();
  unsigned long long hash = 14695981039346656037ull;
  for (std::size_t i = KickNetworkPacket::kNodesOffset; i < KickNetworkPacket::kBlockersOffset; ++i) {
    hash = (hash ^ wire[i]) * 1099511628211ull;
  }
  return hash;
}

// Offsets 0.25 and 1.5 at indices 3 and 4 give "3:0.250|4:1.500"; an empty list gives "none", so
// the printed field is not blank.
std::string Describe(const std::vector<BlockerSyncData>& blockers) {
  std::string text;
  for (const BlockerSyncData& blocker : blockers) {
    char item[64];
    std::snprintf(item, sizeof item, "%s%d:%.3f", text.empty() ? "" : "|", blocker.object_index,
                  static_cast<double>(blocker.sideways_offset));
    text += item;
  }
  return text.empty() ? "none" : text;
}

}  // namespace

PeerTurns::PeerTurns(const PeerOptions& options, MultiplayerManager& manager)
    : options_(options),
      manager_(manager),
      buffer_(Kx8BallExtrapolator::CreateExtrapolationBuffer(Simulation::kBufferNodes)) {
  // The factory is handed the addresses of members; world_ and local_ are declared before
  // factory_, so they are destroyed after it.
  factory_ = std::make_unique<NetworkMultiplayerKickFactory>(&world_, &manager_, &local_);
  ball_.SetBuffer(buffer_.get());
  // The lob is still flying at node 144, which the continuation check in Watch depends on.
  local_.launch = ScriptedLocalFactory::HighLob();
  local_.after_touch.Set({-2.0f, 0.0f, 0.5f}, {0.0f, 0.3f, 0.0f});
}

bool PeerTurns::Step() {
  if (turn_ >= options_.turns) return true;
  if (!in_turn_) StartTurn();
  if (kicker_ == manager_.GetLocalPlayerIndex()) {
    Kick();
  } else {
    Watch();
  }
  return turn_ >= options_.turns;
}

void PeerTurns::StartTurn() {
  in_turn_ = true;
  // With two players, turn_ 0, 1, 2 gives kickers 0, 1, 0.
  kicker_ = turn_ % manager_.GetNumPlayers();
  const int seed = manager_.GetNextSyncronisedRandomSeed();
  VyrMath::SeedRand(static_cast<unsigned>(seed));
  wind_ = VyrVector3(static_cast<float>(VyrMath::RandInt(9) - 4) * 0.1f, 0.0f,
                     static_cast<float>(VyrMath::RandInt(9) - 4) * 0.1f);
  // The kicker's moving blockers: two, placed from the shared draw.
  world_.moving_blockers.clear();
  for (int i = 0; i < 2; ++i) {
    BlockerSyncData blocker;
    blocker.object_index = 3 + i;
    // Adding turn_ sets the turns apart: a draw of 25 gives 0.25 in the first turn and 1.25 in the
    // second.
    blocker.sideways_offset = static_cast<float>(VyrMath::RandInt(100)) * 0.01f + static_cast<float>(turn_);
    world_.moving_blockers.push_back(blocker);
  }
  factory_->SetCurrentPlayer(kicker_);
  factory_->ResetKick();
  // Restarted here so that the first Watch of this turn does not count time spent in an earlier
  // one.
  last_tick_ = std::chrono::steady_clock::now();
  std::printf("turn %d kicker=%d seed=%d wind=%.1f,%.1f\n", turn_ + 1, kicker_, seed,
              static_cast<double>(wind_.x), static_cast<double>(wind_.z));
}

void PeerTurns::Kick() {
  if (options_.timeOutLast && turn_ + 1 == options_.turns) {
    const bool sent = manager_.SendToAllPlayers(KickTimedOutPacket::ToWire(), true);
    std::printf("sent time-out turn=%d ok=%d\n", turn_ + 1, sent ? 1 : 0);
    EndTurn();
    return;
  }
  simulation_.Reset();
  factory_->KickBall(simulation_, ball_, wind_);
  for (int frame = 0; frame < kAfterTouchFrames + 20; ++frame) {
    // The finger is down for frames 0 to 7 and up for the 20 that follow, so the factory also sees
    // the release.
    local_.touching = frame < kAfterTouchFrames;
    factory_->GetAfterTouch(static_cast<float>(frame) * kFrame, kFrame);
  }
  const VyrVector3 force = factory_->GetPacketInProgress()->aftertouch_force;
  factory_->KickFinished(ball_);
  std::printf("kicked turn=%d nodes=%016llx blockers=%s force=%.2f,%.2f,%.2f\n", turn_ + 1,
              NodesFingerprint(buffer_.get()), Describe(world_.moving_blockers).c_str(),
              static_cast<double>(force.x), static_cast<double>(force.y), static_cast<double>(force.z));
  EndTurn();
}

void PeerTurns::Watch() {
  const auto now = std::chrono::steady_clock::now();
  factory_->Tick(std::chrono::duration<float>(now - last_tick_).count());
  last_tick_ = now;
  // A time-out shows up as ForceKickedTimeOut raising this counter during Kicked, so the count is
  // taken just before the call and compared after it.
  const int time_outs = world_.forced_time_outs;
  const bool kicked = factory_->Kicked();
  if (world_.forced_time_outs > time_outs) {
    std::printf("timed out turn=%d\n", turn_ + 1);
    EndTurn();
    return;
  }
  if (!kicked) return;
  simulation_.Reset();
  factory_->KickBall(simulation_, ball_, VyrVector3::ZERO);
  // The remote factory's own count of the turn's time, printed in full.
  const auto& remote = dynamic_cast<const KickParameterFactoryRemote&>(factory_->GetFactory(kicker_));
  const double waited = static_cast<double>(remote.GetTimeSinceReset());
  // Nodes 0 to 144 come from the packet; a later time at node 150 shows that the flight was
  // carried on locally past them.
  const bool continued = buffer_[144].time >= 0.0f && buffer_[150].time > buffer_[144].time;
  // Nine significant digits are enough to recover the exact float; blockers come from
  // world_.synced, what the replay set, not from this side's own draw.
  std::printf("replayed turn=%d waited=%.9g nodes=%016llx blockers=%s continued=%d\n", turn_ + 1, waited,
              NodesFingerprint(buffer_.get()), Describe(world_.synced).c_str(), continued ? 1 : 0);
  EndTurn();
}

void PeerTurns::EndTurn() {
  in_turn_ = false;
  ++turn_;
}
