// Handler registration and the snapshot broadcasts.
#include "framework/IPhoneApp/net/NetHandlerManager.h"

#include <algorithm>
#include <vector>

#include "engine/VyrCore/common/VyrLog.h"

// Keeps one process-wide manager behind a function-local static and passes each network event on
// to the registered handlers. Registration and broadcasts look the manager up through GetInstance,
// so before Initialise and after CleanUp they reach nobody. Each Send function wraps one
// NetHandler call in a lambda for Broadcast, which checks a snapshot entry against the live list
// right before calling it, so callbacks may add, remove or clean up.
std::unique_ptr<NetHandlerManager>& NetHandlerManager::Instance() {
  static std::unique_ptr<NetHandlerManager> instance;
  return instance;
}

uint64_t NetHandlerManager::NextSerial() {
  // Process-wide, so a manager re-created inside a broadcast never repeats an old serial.
  static uint64_t serial = 0;
  return serial++;
}

void NetHandlerManager::Initialise() {
  if (!Instance()) Instance().reset(new NetHandlerManager());
}

NetHandlerManager* NetHandlerManager::GetInstance() { return Instance().get(); }

void NetHandlerManager::CleanUp() { Instance().reset(); }

void NetHandlerManager::AddHandler(NetHandler* handler) {
  NetHandlerManager* manager = GetInstance();
  if (manager == nullptr || handler == nullptr) {
    VyrLog::Debug("NetHandlerManager: handler not added (%s)",
                  manager == nullptr ? "no manager" : "null handler");
    return;
  }
  // A handler added twice keeps its first place and serial, so it is still called once per
  // broadcast.
  const bool present = std::any_of(manager->handlers.begin(), manager->handlers.end(),
                                   [handler](const Entry& entry) { return entry.handler == handler; });
  if (!present) manager->handlers.push_back(Entry{handler, NextSerial()});
}

void NetHandlerManager::RemoveHandler(NetHandler* handler) {
  if (NetHandlerManager* manager = GetInstance())
    manager->handlers.remove_if([handler](const Entry& entry) { return entry.handler == handler; });
}

// Both fields must match. If a handler with serial 4 is removed and a new one at the same address
// is added with serial 5, the old snapshot entry no longer matches, and the new handler waits for
// the next broadcast.
bool NetHandlerManager::IsRegistered(const Entry& entry) const {
  return std::any_of(handlers.begin(), handlers.end(), [&entry](const Entry& current) {
    return current.handler == entry.handler && current.serial == entry.serial;
  });
}

template <typename Call>
void NetHandlerManager::Broadcast(const Call& call) {
  NetHandlerManager* manager = GetInstance();
  if (manager == nullptr) return;
  // The copy is needed because callbacks can change the live list, which could invalidate an
  // iterator walking it.
  const std::vector<Entry> snapshot(manager->handlers.begin(), manager->handlers.end());
  for (const Entry& entry : snapshot) {
    // A callback may clean the manager up, or remove (and delete) a later handler.
    if (GetInstance() != manager) return;
    // This must come before the dereference below, since the handler may be gone. It also covers a
    // manager re-created at the old address, which passes the pointer check above but holds only
    // new serials.
    if (!manager->IsRegistered(entry)) continue;
    call(*entry.handler);
  }
}

void NetHandlerManager::SendAcceptedInvite(const VyrVector<VyrString>& playerIDs) {
  // Capturing by reference is enough here, as Broadcast finishes before this function returns.
  Broadcast([&](NetHandler& handler) { handler.AcceptedInvite(playerIDs); });
}

void NetHandlerManager::SendMatchRequestSucceeded() {
  Broadcast([](NetHandler& handler) { handler.MatchRequestSucceeded(); });
}

void NetHandlerManager::SendMatchRequestFailed(const VyrString& error) {
  Broadcast([&](NetHandler& handler) { handler.MatchRequestFailed(error); });
}

void NetHandlerManager::SendMatchDisconnected() {
  Broadcast([](NetHandler& handler) { handler.MatchDisconnected(); });
}

void NetHandlerManager::SendPlayerConnected(const VyrString& playerID) {
  Broadcast([&](NetHandler& handler) { handler.PlayerConnected(playerID); });
}

void NetHandlerManager::SendPlayerDisconnected(const VyrString& playerID, const VyrString& reason) {
  Broadcast([&](NetHandler& handler) { handler.PlayerDisconnected(playerID, reason); });
}

void NetHandlerManager::SendMatchReady() {
  Broadcast([](NetHandler& handler) { handler.MatchReady(); });
}

void NetHandlerManager::SendReceivedData(const NetPacketBase* packet, const VyrString& playerID) {
  Broadcast([&](NetHandler& handler) { handler.ReceivedData(packet, playerID); });
}

void NetHandlerManager::SendReceivedPlayerInfo() {
  Broadcast([](NetHandler& handler) { handler.ReceivedPlayerInfo(); });
}

void NetHandlerManager::SendDismissZuraDuzavRequest() {
  Broadcast([](NetHandler& handler) { handler.DismissZuraDuzav(); });
}
