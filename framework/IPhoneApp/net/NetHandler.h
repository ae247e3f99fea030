// NetHandler: what a network-event handler hears. Every operation has an empty default, so an
// implementer overrides only what it needs. Handlers register with NetHandlerManager, which calls
// them on the main thread in registration order; the arguments live only for the call.
#pragma once

#include "engine/VyrCore/containers/VyrContainers.h"
#include "engine/VyrCore/strings/VyrString.h"
#include "framework/IPhoneApp/net/NetPacketBase.h"

class NetHandler {
 public:
  virtual ~NetHandler() = default;

  // An invitation reached this player: the inviter's identifier first (when one was accepted), then
  // the identifiers of the players to invite.
  virtual void AcceptedInvite(const VyrVector<VyrString>& /*playerIDs*/) {}
  // A search found a match; joining starts.
  virtual void MatchRequestSucceeded() {}
  // A search or a match failed; the platform's text.
  virtual void MatchRequestFailed(const VyrString& /*error*/) {}
  // The transport disconnected, for any reason.
  virtual void MatchDisconnected() {}
  virtual void PlayerConnected(const VyrString& /*playerID*/) {}
  // A player left (empty reason) or its connection failed (the platform's text).
  virtual void PlayerDisconnected(const VyrString& /*playerID*/, const VyrString& /*reason*/) {}
  // Every player is connected and the host is decided.
  virtual void MatchReady() {}
  // A packet arrived, the transport's heartbeats and acknowledgements included.
  virtual void ReceivedData(const NetPacketBase* /*packet*/, const VyrString& /*playerID*/) {}
  // The remote players' records have loaded.
  virtual void ReceivedPlayerInfo() {}
  // An accepted invitation is about to show the matchmaking screen: close what covers the game.
  virtual void DismissZuraDuzav() {}
};
