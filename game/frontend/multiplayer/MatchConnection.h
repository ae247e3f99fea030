// MatchConnection: the match networking as the head-to-head manager uses it (search, leave, send to
// every other player, host and local player, aliases). NetMatchConnection is the game's, over the
// framework's Net; tests join two managers in one process with a loopback of their own.
//
// Threads: main thread only; an alias callback runs later on the main run loop, or never.
#pragma once

#include <functional>

#include "engine/VyrCore/strings/VyrString.h"
#include "framework/IPhoneApp/net/NetGameConfig.h"
#include "framework/IPhoneApp/net/NetPacketBase.h"

class MatchConnection {
 public:
  using AliasCallback = std::function<void(const VyrString& alias)>;

  virtual ~MatchConnection() = default;

  // Searches for a match of the config's player counts without a screen.
  virtual void RequestAutoMatch(const NetGameConfig& config) = 0;
  // Searches through the matchmaking screen.
  virtual void StartMatchMaking(const NetGameConfig& config) = 0;
  // Leaves the match and stops any search.
  virtual void Disconnect() = 0;
  virtual bool IsSearchingForPlayers() = 0;
  // Sends the packet's size bytes to every other player; false when it could not be sent.
  virtual bool SendPacket(const NetPacketBase* packet, bool reliable) = 0;
  virtual bool IsHost() = 0;
  // "" before a search or invitation began.
  virtual VyrString GetLocalPlayerID() = 0;
  // Asks for the player's alias; `callback` receives it when it arrives (not for an unknown player).
  virtual void GetPlayerAlias(const VyrString& playerID, AliasCallback callback) = 0;
};
