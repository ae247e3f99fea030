// WalkServers: the walk's three stand-ins, each over HTTPS on 127.0.0.1, knowing the game's product
// key and keeping accounts to their tokens: X and Y are two ports of the host "localhost", W is
// "127.0.0.1", which the previous release's logged-in player's keychain names. Each starts with an
// account that is not the device's (W's is the fixture's player, 1001), so that the accounts the
// three make are numbered apart: W from 1002, X from 2001, Y from 3001; a user id names its server.
// X listens on the default HTTPS port when the walk has a network of its own, so that a spelling can
// name that port. Not thread-safe.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/social/paths/walk/WalkPlan.h"
#include "tests/standin/StandinServer.h"

namespace paths {

class WalkServers {
 public:
  // `defaultPort`: X may listen on 443. The CAs of the three go into one file in `folder`.
  WalkServers(bool defaultPort, const std::filesystem::path& folder);

  standin::StandinServer& server(ServerName name) { return *servers_[static_cast<int>(name)]; }
  // The URL a start names for the server in that spelling (0: the server's own).
  std::string url(ServerName name, int spelling) const;
  // The server as the client keys it (ns::URLOrigin of its URL).
  std::string origin(ServerName name) const;
  // Whether the default port can be written out (X listens on it).
  bool onDefaultPort() const { return xPort_ == 443; }
  // The three CAs, for the client to trust.
  const std::filesystem::path& caFile() const { return caFile_; }
  // Reads the accounts each server has now (made at logins); the look-ups below use what was read.
  void readAccounts();
  // The server whose account the user id is, among those any server knows; none for "0" or an
  // unknown id.
  std::optional<ServerName> serverOfUser(const std::string& userId) const;
  // The server that issued the access token and the account it is of; none when no server did.
  std::optional<std::pair<ServerName, std::string>> accountOfToken(const std::string& token) const;
  // The host of the server's URL: X and Y share one.
  static std::string host(ServerName name) { return name == ServerName::W ? "127.0.0.1" : "localhost"; }
  // The accounts a server made for the device (not the one it started with).
  std::vector<std::string> accountsMade(ServerName name) const;
  // Every server answers as it should, except `name`, which answers as `step` says.
  void setHealth(const std::optional<ServerName>& name, const Step& step);

 private:
  std::vector<std::unique_ptr<standin::StandinServer>> servers_;
  std::vector<std::vector<standin::StandinServer::Account>> accounts_;  // as last read, by server
  int xPort_ = 0;
  std::filesystem::path caFile_;
};

}  // namespace paths
