// FuzzMatchConnection: a match connection for fuzz targets that drive the head-to-head manager by
// hand: it is never the host, sends nothing (counting what it was asked to send), and answers no
// alias. The local player is "me". Also the match the receive targets share: two players, "me"
// and "peer", and the senders they draw from.
#pragma once

#include "game/frontend/multiplayer/MatchConnection.h"
#include "game/frontend/multiplayer/MultiplayerManager.h"

class FuzzMatchConnection : public MatchConnection {
 public:
  void RequestAutoMatch(const NetGameConfig&) override {}
  void StartMatchMaking(const NetGameConfig&) override {}
  void Disconnect() override {}
  bool IsSearchingForPlayers() override { return false; }
  bool SendPacket(const NetPacketBase*, bool) override {
    ++sent;
    return true;
  }
  bool IsHost() override { return false; }
  VyrString GetLocalPlayerID() override { return "me"; }
  void GetPlayerAlias(const VyrString&, AliasCallback) override {}

  int sent = 0;
};

// The senders a receive target draws from: the peer, ourselves, a stranger and an empty id.
inline const char* const kFuzzSenders[] = {"peer", "me", "stranger", ""};

// Brings `manager` into a two-player match with "peer".
inline void ConnectToPeer(MultiplayerManager& manager) {
  manager.SetNumPlayers(2);
  manager.MatchRequestSucceeded();
  manager.PlayerConnected("peer");
}
