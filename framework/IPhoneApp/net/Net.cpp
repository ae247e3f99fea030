// The Net facade over the single match transport.
#include "framework/IPhoneApp/net/Net.h"

#include "engine/VyrCore/common/VyrLog.h"
#include "framework/IPhoneApp/net/NetGameCenter.h"
#include "framework/IPhoneApp/net/NetHandlerManager.h"
#include "platform/gk/Matchmaker.h"

namespace Net {

namespace {
// Holds the one transport in a function-local static and forwards the game's calls to it. Before
// `Initialise` and after `CleanUp` there is no transport, and the forwarding calls then do nothing
// or answer false or an empty string. The alias and activity queries bypass the transport and go
// straight to the matchmaker, so they need no initialisation.
ns::Ref<NetGameCenter>& TheTransport() {
  static ns::Ref<NetGameCenter> transport;
  return transport;
}

// A null configuration stands for the default one, so callers without special wishes may pass
// null.
NetGameConfig ConfigOrDefault(const NetGameConfig* config) {
  return config != nullptr ? *config : NetGameConfig{};
}
}  // namespace

void Initialise() {
  NetHandlerManager::Initialise();
  // A repeated call keeps the existing transport and with it any running match.
  if (!TheTransport()) TheTransport() = ns::make<NetGameCenter>();
}

void CleanUp() {
  // The transport leaves the static first, so handlers told of the disconnect already find
  // `Transport()` null. The handler manager is cleaned up only afterwards, because disconnecting
  // still sends notices through it.
  if (ns::Ref<NetGameCenter> transport = std::move(TheTransport())) transport->disconnect();
  NetHandlerManager::CleanUp();
}

NetGameCenter* Transport() { return TheTransport().get(); }

void BindViewController(ui::ViewController* controller) {
  if (Transport() != nullptr) Transport()->setAppViewController(controller);
}

void BindInviteHandler() {
  if (Transport() != nullptr) Transport()->bindInviteHandler();
}

void RequestAutoMatch(const NetGameConfig* config) {
  if (Transport() != nullptr) Transport()->requestAutoMatch(ConfigOrDefault(config));
}

void StartMatchMaking(const NetGameConfig* config) {
  if (Transport() != nullptr) Transport()->startMatchMaking(ConfigOrDefault(config));
}

void DisconnectMatchAndMatchMaking() {
  if (Transport() != nullptr) Transport()->disconnect();
}

bool SendPacket(const NetPacketBase* packet, bool reliable) {
  if (Transport() == nullptr) {
    VyrLog::Debug("Net: SendPacket before Initialise");
    return false;
  }
  return Transport()->sendPacket(packet, reliable);
}

bool IsHost() { return Transport() != nullptr && Transport()->isHost(); }

bool IsSearchingForPlayers() {
  return Transport() != nullptr && Transport()->state() == NetGameCenter::kSearching;
}

VyrString GetLocalPlayerID() {
  return Transport() != nullptr ? VyrString(Transport()->localPlayerID().c_str()) : VyrString();
}

void GetPlayerAlias(VyrString playerID, VyrString* out) {
  gk::Matchmaker::sharedMatchmaker().loadPlayers(
      {std::string(playerID.c_str())},
      [out](std::vector<gk::Player> players, std::optional<ns::Error> error) {
        // An answer without players, or a null `out`, writes nothing; only an error is logged.
        if (!players.empty() && out != nullptr) {
          *out = players.front().alias.c_str();
        } else if (error) {
          VyrLog::Debug("Net: no alias: %s", error->localizedDescription.c_str());
        }
      });
}

void GetNumPlayersSearching(void (*callback)(int, void*), void* user) {
  gk::Matchmaker::sharedMatchmaker().queryActivity(
      [callback, user](int activity, std::optional<ns::Error> error) {
        if (error) VyrLog::Debug("Net: no activity count: %s", error->localizedDescription.c_str());
        // An error is passed on as a count of 0, so the callback cannot tell it from an empty
        // queue. `user` is held as a raw pointer and must stay valid until then.
        if (callback != nullptr) callback(error ? 0 : activity, user);
      });
}

}  // namespace Net
