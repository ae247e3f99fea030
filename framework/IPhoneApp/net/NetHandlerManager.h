// NetHandlerManager: the single list of network-event handlers and the broadcasts to them. It does
// not own the handlers; each removes itself before it is destroyed.
//
// Broadcasts walk a snapshot of the list taken when they begin: a handler removed meanwhile (its
// owner may even be deleted, by itself or another handler) is skipped, one added meanwhile is first
// called by the next broadcast, and a CleanUp in a callback ends the walk. Main thread only.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/VyrCore/containers/VyrContainers.h"
#include "framework/IPhoneApp/net/NetHandler.h"

class NetHandlerManager {
 public:
  // Creates the manager with an empty list; a second call changes nothing.
  static void Initialise();
  // The manager; null before Initialise and after CleanUp.
  static NetHandlerManager* GetInstance();
  // Empties the list and deletes the manager.
  static void CleanUp();

  // Appends the handler unless it is in the list already (or is null, or there is no manager).
  static void AddHandler(NetHandler* handler);
  // Removes every occurrence of the handler.
  static void RemoveHandler(NetHandler* handler);

  static void SendAcceptedInvite(const VyrVector<VyrString>& playerIDs);
  static void SendMatchRequestSucceeded();
  static void SendMatchRequestFailed(const VyrString& error);
  static void SendMatchDisconnected();
  static void SendPlayerConnected(const VyrString& playerID);
  static void SendPlayerDisconnected(const VyrString& playerID, const VyrString& reason);
  static void SendMatchReady();
  static void SendReceivedData(const NetPacketBase* packet, const VyrString& playerID);
  static void SendReceivedPlayerInfo();
  static void SendDismissZuraDuzavRequest();

  // Handlers in the list, for tests and diagnostics.
  size_t HandlerCount() const { return handlers.size(); }

 private:
  // A registration; the serial tells a handler added again at a reused address from the old one.
  struct Entry {
    NetHandler* handler;
    uint64_t serial;
  };

  NetHandlerManager() : handlers(-1) {}
  bool IsRegistered(const Entry& entry) const;
  template <typename Call>
  static void Broadcast(const Call& call);

  static std::unique_ptr<NetHandlerManager>& Instance();
  static uint64_t NextSerial();

  VyrList<Entry> handlers;
};
