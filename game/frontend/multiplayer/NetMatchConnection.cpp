// NetMatchConnection: Net and the shared matchmaker.
#include "game/frontend/multiplayer/NetMatchConnection.h"

#include <string>
#include <vector>

#include "engine/VyrCore/common/VyrLog.h"
#include "framework/IPhoneApp/net/Net.h"
#include "platform/gk/Matchmaker.h"

// Apart from the alias lookup, every method here passes straight to a static Net function and adds
// no state of its own. The alias lookup asks the shared matchmaker directly and answers through
// the caller's callback.
void NetMatchConnection::RequestAutoMatch(const NetGameConfig& config) { Net::RequestAutoMatch(&config); }

void NetMatchConnection::StartMatchMaking(const NetGameConfig& config) { Net::StartMatchMaking(&config); }

void NetMatchConnection::Disconnect() { Net::DisconnectMatchAndMatchMaking(); }

bool NetMatchConnection::IsSearchingForPlayers() { return Net::IsSearchingForPlayers(); }

bool NetMatchConnection::SendPacket(const NetPacketBase* packet, bool reliable) {
  return Net::SendPacket(packet, reliable);
}

bool NetMatchConnection::IsHost() { return Net::IsHost(); }

VyrString NetMatchConnection::GetLocalPlayerID() { return Net::GetLocalPlayerID(); }

void NetMatchConnection::GetPlayerAlias(const VyrString& playerID, AliasCallback callback) {
  // The callback is moved into the handler, so it stays alive after this call returns, whenever
  // the answer comes.
  gk::Matchmaker::sharedMatchmaker().loadPlayers(
      {std::string(playerID.c_str())},
      [callback = std::move(callback)](std::vector<gk::Player> players, std::optional<ns::Error> error) {
        // One id was asked for, so the first record is enough. Without a record the callback is
        // not run.
        if (!players.empty()) {
          callback(VyrString(players.front().alias.c_str()));
        } else if (error) {
          VyrLog::Debug("MultiplayerManager: no alias: %s", error->localizedDescription.c_str());
        }
      });
}
