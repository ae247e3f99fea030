// NetMatchConnection: the game's MatchConnection, forwarding to the framework's Net facade and,
// for aliases, to the shared matchmaker's player records (so that an answer reaches a callback the
// manager can disown, never a string that may be gone).
#pragma once

#include "game/frontend/multiplayer/MatchConnection.h"

class NetMatchConnection : public MatchConnection {
 public:
  void RequestAutoMatch(const NetGameConfig& config) override;
  void StartMatchMaking(const NetGameConfig& config) override;
  void Disconnect() override;
  bool IsSearchingForPlayers() override;
  bool SendPacket(const NetPacketBase* packet, bool reliable) override;
  bool IsHost() override;
  VyrString GetLocalPlayerID() override;
  void GetPlayerAlias(const VyrString& playerID, AliasCallback callback) override;
};
