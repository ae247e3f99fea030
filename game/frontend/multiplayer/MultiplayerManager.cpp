// MultiplayerManager: players, packets, the seed and the network events.
#include "game/frontend/multiplayer/MultiplayerManager.h"

#include <algorithm>

#include "engine/VyrCore/common/VyrLog.h"
#include "engine/VyrCore/math/VyrMath.h"
#include "framework/IPhoneApp/net/NetHandlerManager.h"
#include "game/frontend/multiplayer/NetMatchConnection.h"
#include "game/frontend/multiplayer/SeedPacket.h"
#include "game/gameplay/events/RandomShuffle.h"
#include "game/gameplay/network/GamePacketWire.h"
#include "game/gameplay/network/KickTimedOutPacket.h"

namespace {

// Keeps the player slots of a networked game and turns network events into changes of them.
// SetNumPlayers sizes the slots, the connection events fill in the ids, and the seed, drawn by the
// host and received by the others, leads to PrepareGame, which fixes the order of play. From then
// on a slot index means the same player on each device, and ReceivedData files kicks and time-outs
// under the sender's index. Game code polls HasPlayerPacket and then reads the slot.
constexpr int kSearcherGroups[] = {11111, 22222, 33333, 0};

const KickNetworkPacket& DefaultPacket() {
  static const KickNetworkPacket packet;
  return packet;
}

const VyrString& EmptyString() {
  static const VyrString empty;
  return empty;
}

}  // namespace

// The searcher keeps a reference to the connection, so connection_ must stay declared before
// searcher_: it is then built first and destroyed last. The slots are made before the handler is
// registered, so that events find at least slot 0.
MultiplayerManager::MultiplayerManager(std::unique_ptr<MatchConnection> connection)
    : connection_(connection ? std::move(connection) : std::make_unique<NetMatchConnection>()),
      searcher_(std::make_unique<MultiplayerMatchSearcher>(*connection_)),
      roster_(std::make_shared<uint64_t>(0)) {
  SetNumPlayers(1);
  NetHandlerManager::AddHandler(this);
  for (const int group : kSearcherGroups) searcher_->AddCriteria(group);
}

MultiplayerManager::~MultiplayerManager() { NetHandlerManager::RemoveHandler(this); }

void MultiplayerManager::SetNumPlayers(int n) {
  player_count_ = std::max(n, 1);
  const auto count = static_cast<std::size_t>(player_count_);
  kick_packets_.assign(count, KickNetworkPacket());
  packet_received_.assign(count, 0);
  shot_timed_out_.assign(count, 0);
  player_ids_.assign(count, VyrString());
  player_aliases_.assign(count, VyrString());
  // Alias answers still on their way carry an index into the old arrays; the new number makes
  // their callbacks drop them.
  ++*roster_;
}

NetGameConfig MultiplayerManager::ConfigForPlayerCount() const { return {player_count_, player_count_}; }

void MultiplayerManager::StartMatchMaking() {
  connection_->StartMatchMaking(ConfigForPlayerCount());
  game_prepared_ = false;
}

void MultiplayerManager::Disconnect() { connection_->Disconnect(); }

bool MultiplayerManager::IsSearchingForPlayers() { return connection_->IsSearchingForPlayers(); }

bool MultiplayerManager::BroadcastLocalKickPacket(const KickNetworkPacket& packet) {
  return SendToAllPlayers(packet.ToWire(), true);
}

bool MultiplayerManager::SendToAllPlayers(const std::vector<uint8_t>& wire, bool reliable) {
  const std::optional<NetPacketBuffer> packet = GamePacketWire::ToPacket(wire);
  return packet && connection_->SendPacket(packet->Packet(), reliable);
}

bool MultiplayerManager::HasPlayerPacket(int i) const {
  return IsPlayer(i) && packet_received_[static_cast<std::size_t>(i)] != 0;
}

// The reference points into the slot: the player's next kick overwrites it and SetNumPlayers
// invalidates it, so copy a packet that has to last.
const KickNetworkPacket& MultiplayerManager::GetPlayerPacket(int i) {
  if (!IsPlayer(i)) return DefaultPacket();
  packet_received_[static_cast<std::size_t>(i)] = 0;
  shot_timed_out_[static_cast<std::size_t>(i)] = 0;
  return kick_packets_[static_cast<std::size_t>(i)];
}

void MultiplayerManager::SetPlayerPacket(int i, const KickNetworkPacket& packet) {
  if (!IsPlayer(i)) return;
  kick_packets_[static_cast<std::size_t>(i)] = packet;
  packet_received_[static_cast<std::size_t>(i)] = 1;
}

// Call this before GetPlayerPacket, which clears the timed-out flag too. Here that flag stays set,
// so asking again gives the same answer.
bool MultiplayerManager::GetPlayerKickTimedOut(int i) {
  if (!IsPlayer(i)) return false;
  packet_received_[static_cast<std::size_t>(i)] = 0;
  return shot_timed_out_[static_cast<std::size_t>(i)] != 0;
}

int MultiplayerManager::GetPlayerIDFromGameCenterID(const VyrString& id) const {
  const auto found = std::find(player_ids_.begin(), player_ids_.end(), id);
  return found == player_ids_.end() ? -1 : static_cast<int>(found - player_ids_.begin());
}

// The devices stay in step only if each calls this equally often: from seed 100 the calls give
// 120, then 140.
int MultiplayerManager::GetNextSyncronisedRandomSeed() {
  seed_ += kSeedStep;
  return seed_;
}

// Every device sorts the same ids and seeds the same generator, so every device deals the same order,
// which is the order of play.
void MultiplayerManager::PrepareGame() {
  // Each device has its own id in slot 0, so two devices may hold {A, B} and {B, A}; without the
  // sort the same shuffle would deal different orders.
  std::sort(player_ids_.begin(), player_ids_.end());
  // Nothing may draw a random number between seeding and shuffling, or the devices' orders would
  // differ.
  VyrMath::SeedRand(static_cast<unsigned>(seed_));
  RandomShuffle(player_ids_);
  const int local = GetPlayerIDFromGameCenterID(connection_->GetLocalPlayerID());
  if (local < 0) VyrLog::Debug("MultiplayerManager: the local player is not among the players");
  local_player_index_ = std::max(local, 0);
  // The aliases belong to the old slot order, so they are cleared and asked for again.
  std::fill(player_aliases_.begin(), player_aliases_.end(), VyrString());
  RequestAliases();
  game_prepared_ = true;
}

void MultiplayerManager::RequestAliases() {
  ++*roster_;
  const std::weak_ptr<uint64_t> roster = roster_;
  const uint64_t generation = *roster_;
  for (int i = 0; i < player_count_; ++i) {
    connection_->GetPlayerAlias(player_ids_[static_cast<std::size_t>(i)],
                                [this, roster, generation, i](const VyrString& alias) {
                                  // The manager holds the only lasting strong reference, so a
                                  // failed lock means it is gone and its members must not be
                                  // touched. The number is checked before i is used, as i may lie
                                  // outside newer arrays.
                                  const std::shared_ptr<uint64_t> current = roster.lock();
                                  if (!current || *current != generation) return;
                                  player_aliases_[static_cast<std::size_t>(i)] = alias;
                                });
  }
}

void MultiplayerManager::OnAllPlayersJoined() {
  if (!connection_->IsHost()) return;
  SeedPacket packet;
  packet.seed = VyrMath::RandInt(kSeedRange);
  // The packet goes to the other players only, so the host has to keep the seed itself before
  // preparing.
  seed_ = packet.seed;
  if (!SendToAllPlayers(packet.ToWire(), true)) VyrLog::Debug("MultiplayerManager: the seed was not sent");
  PrepareGame();
}

// The count is two however many ids the invitation lists; the ids themselves arrive through the
// connection events.
void MultiplayerManager::AcceptedInvite(const VyrVector<VyrString>&) {
  online_ = true;
  SetNumPlayers(2);
}

void MultiplayerManager::MatchRequestSucceeded() {
  VyrLog::Debug("MatchRequestSucceeded");
  // The local player takes slot 0 and counts as connected, so the first remote player goes to slot
  // 1.
  player_ids_[0] = connection_->GetLocalPlayerID();
  match_lost_ = false;
  connected_count_ = 1;
  searcher_->MatchRequestSucceeded();
}

void MultiplayerManager::MatchRequestFailed(const VyrString&) {
  VyrLog::Debug("MatchRequestFailed");
  connected_count_ = 1;
  searcher_->MatchRequestFailed();
}

void MultiplayerManager::MatchDisconnected() {
  VyrLog::Debug("MatchDisconnected");
  connected_count_ = 1;
  game_prepared_ = false;
  match_lost_ = true;
}

void MultiplayerManager::PlayerConnected(const VyrString& playerID) {
  VyrLog::Debug("PlayerConnected");
  // The count is also the next free slot, so this check keeps the index inside the arrays. With 3
  // players slots 1 and 2 get filled and a further connection is ignored.
  if (connected_count_ >= player_count_) {
    VyrLog::Debug("MultiplayerManager: %d players already, ignoring %s", player_count_, playerID.c_str());
    return;
  }
  player_ids_[static_cast<std::size_t>(connected_count_)] = playerID;
  ++connected_count_;
}

void MultiplayerManager::PlayerDisconnected(const VyrString&, const VyrString&) {
  VyrLog::Debug("PlayerDisconnected");
  connected_count_ = std::max(connected_count_ - 1, 1);
  // Read before it is cleared below: losing a player ends a prepared game, but before that it only
  // starts a search for a replacement.
  if (game_prepared_) {
    match_lost_ = true;
  } else {
    const NetGameConfig config = ConfigForPlayerCount();
    connection_->RequestAutoMatch(config);
  }
  game_prepared_ = false;
}

void MultiplayerManager::MatchReady() { OnAllPlayersJoined(); }

void MultiplayerManager::ReceivedData(const NetPacketBase* packet, const VyrString& playerID) {
  if (packet == nullptr) return;
  // Unfilled slots hold empty ids, so an empty sender would match one of them.
  if (playerID.empty()) return;
  const int sender = GetPlayerIDFromGameCenterID(playerID);
  if (sender < 0) return;
  if (const std::optional<SeedPacket> seed = SeedPacket::FromPacket(packet)) {
    seed_ = seed->seed;
    PrepareGame();
  } else if (KickTimedOutPacket::IsKickTimedOut(packet)) {
    shot_timed_out_[static_cast<std::size_t>(sender)] = 1;
    // HasPlayerPacket looks at this flag alone, so a time-out must set it as well to be noticed.
    // The slot's last kick stays unchanged.
    packet_received_[static_cast<std::size_t>(sender)] = 1;
  } else if (const std::optional<KickNetworkPacket> kick = KickNetworkPacket::FromPacket(packet)) {
    SetPlayerPacket(sender, *kick);
  }
}

const VyrString& MultiplayerManager::GetPlayerID(int i) const {
  return IsPlayer(i) ? player_ids_[static_cast<std::size_t>(i)] : EmptyString();
}

const VyrString& MultiplayerManager::GetPlayerAlias(int i) const {
  return IsPlayer(i) ? player_aliases_[static_cast<std::size_t>(i)] : EmptyString();
}
