// MultiplayerManager: the state of one head-to-head game between 2 and 4 players over the match
// networking: the players' ids and aliases in the order of play, each player's last kick packet
// with its received and timed-out flags, and the shared random seed that keeps both devices'
// levels and wind the same. It is a NetHandler: registered with NetHandlerManager (when there is
// one) for its lifetime, it hears matchmaking, players and packets.
//
//   idle --SetNumPlayers, StartMatchMaking (or AcceptedInvite)--> searching
//   searching --MatchRequestSucceeded, PlayerConnected--> found --MatchReady--> ready
//   ready --host: seed drawn and sent (OnAllPlayersJoined); others: 1002 arrives--> prepared
//          (PrepareGame) --> play; every kick steps the seed by 20 (GetNextSyncronisedRandomSeed)
//   found/ready --PlayerDisconnected--> searching again for the same count (RequestAutoMatch)
//   prepared --PlayerDisconnected or MatchDisconnected--> match lost
//
// Received packets are read only when they have their type's exact size and come from one of the
// players; anything else changes nothing. A connection beyond the player count is ignored.
//
// Ownership: owns its connection and its match searcher. Threads: main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/VyrCore/strings/VyrString.h"
#include "framework/IPhoneApp/net/NetHandler.h"
#include "game/frontend/multiplayer/MatchConnection.h"
#include "game/frontend/multiplayer/MultiplayerMatchSearcher.h"
#include "game/gameplay/network/KickNetworkPacket.h"

class MultiplayerManager : public NetHandler {
 public:
  // The host's seed is drawn below this.
  static constexpr int kSeedRange = 35423423;
  // Added to the seed for every kick.
  static constexpr int kSeedStep = 20;

  // Over the framework's Net when no connection is given.
  explicit MultiplayerManager(std::unique_ptr<MatchConnection> connection = nullptr);
  ~MultiplayerManager() override;
  MultiplayerManager(const MultiplayerManager&) = delete;
  MultiplayerManager& operator=(const MultiplayerManager&) = delete;

  // n default kick packets, cleared flags, n empty ids and aliases; aliases still on their way for
  // the old players are dropped. n below 1 counts as 1.
  void SetNumPlayers(int n);
  // A search through the matchmaking screen for exactly the player count; not prepared.
  void StartMatchMaking();
  void Disconnect();
  bool IsSearchingForPlayers();
  // Sends the kick to every other player, reliably; false when it could not be sent.
  bool BroadcastLocalKickPacket(const KickNetworkPacket& packet);
  // Sends already encoded packet bytes to every other player; false when they could not be sent.
  bool SendToAllPlayers(const std::vector<uint8_t>& wire, bool reliable);

  // Whether a kick packet or a timed-out notice from player i waits to be read.
  bool HasPlayerPacket(int i) const;
  // Clears player i's received and timed-out flags and returns its last kick packet (a default
  // packet for an index that is not a player's).
  const KickNetworkPacket& GetPlayerPacket(int i);
  // Copies the packet into player i's slot and marks it received; nothing for another index.
  void SetPlayerPacket(int i, const KickNetworkPacket& packet);
  // Clears player i's received flag and returns its timed-out flag.
  bool GetPlayerKickTimedOut(int i);
  // Index of the id among the players, -1 when absent.
  int GetPlayerIDFromGameCenterID(const VyrString& id) const;
  // The seed plus 20, kept and returned.
  int GetNextSyncronisedRandomSeed();
  // Orders the players from the seed and finds the local index (see the .cpp).
  void PrepareGame();
  // On the host: draws the seed, sends it, prepares the game. Others wait for the seed.
  void OnAllPlayersJoined();

  // NetHandler.
  void AcceptedInvite(const VyrVector<VyrString>& playerIDs) override;
  void MatchRequestSucceeded() override;
  void MatchRequestFailed(const VyrString& error) override;
  void MatchDisconnected() override;
  void PlayerConnected(const VyrString& playerID) override;
  void PlayerDisconnected(const VyrString& playerID, const VyrString& reason) override;
  void MatchReady() override;
  void ReceivedData(const NetPacketBase* packet, const VyrString& playerID) override;

  int GetNumPlayers() const { return player_count_; }
  int GetConnectedCount() const { return connected_count_; }
  bool IsOnline() const { return online_; }
  void SetOnline(bool online) { online_ = online; }
  int GetLocalPlayerIndex() const { return local_player_index_; }
  bool IsGamePrepared() const { return game_prepared_; }
  bool IsMatchLost() const { return match_lost_; }
  const VyrString& GetPlayerID(int i) const;
  const VyrString& GetPlayerAlias(int i) const;
  int GetSeed() const { return seed_; }
  MultiplayerMatchSearcher& GetMatchSearcher() { return *searcher_; }

 private:
  bool IsPlayer(int i) const { return i >= 0 && i < player_count_; }
  // Asks for every player's alias; answers for an older set of players are dropped.
  void RequestAliases();
  NetGameConfig ConfigForPlayerCount() const;

  std::unique_ptr<MatchConnection> connection_;
  std::unique_ptr<MultiplayerMatchSearcher> searcher_;
  int player_count_ = 1;
  int connected_count_ = 1;
  bool online_ = false;
  int local_player_index_ = 0;
  std::vector<KickNetworkPacket> kick_packets_;
  std::vector<uint8_t> packet_received_;
  std::vector<uint8_t> shot_timed_out_;
  bool game_prepared_ = false;
  bool match_lost_ = false;
  std::vector<VyrString> player_ids_;
  std::vector<VyrString> player_aliases_;
  int seed_ = 0;
  // Identifies the current player arrays to alias answers; shared with their callbacks so that an
  // answer after the manager is gone finds it expired.
  std::shared_ptr<uint64_t> roster_;
};
