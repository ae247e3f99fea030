// WalkServers: the walk's three stand-ins, each over HTTPS on 127.0.0.1, knowing the game's product
// key and keeping accounts to their tokens: X and Y are two ports of the host "localhost", W is
// "127.0.0.1", which the previous release's fixtures name; and V, W's address mistyped
// ("127.0.0.2"), where nothing listens. Each stand-in starts with accounts that are not the device's
// own (W's are the fixtures' players, 1001 and, where the origin has it, 1002), so that the accounts
// they make are numbered on from them: apart (W from 1002 or 1003, X from 2001, Y from 3001) or
// alike (X and Y from 1001 too), as the plan says. A user number names an account only with its
// server. X listens on the default HTTPS port when the walk has a network of its own, so that a
// spelling can name that port. Not thread-safe.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/social/paths/walk/WalkPlan.h"
#include "tests/standin/StandinServer.h"

namespace paths {

class WalkServers {
 public:
  // `defaultPort`: X may listen on 443. The CAs of the three go into one file in `folder`.
  WalkServers(bool defaultPort, const std::filesystem::path& folder, const WalkPlan& plan);

  // The stand-in of a server that answers (not V).
  standin::StandinServer& server(ServerName name);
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
  // Whether the server has an account of that user.
  bool hasAccount(ServerName name, const std::string& userId) const;
  // The server that issued the access token (now, or before it revoked or forgot it), the account
  // it is of, and whether the server still takes it; none when no server did.
  struct Issued {
    ServerName server;
    std::string userId;
    bool refused = false;
  };
  std::optional<Issued> accountOfToken(const std::string& token) const;
  // The host of the server's URL: X and Y share one.
  static std::string host(ServerName name);
  // The accounts a server made for the device (not those it started with).
  std::vector<std::string> accountsMade(ServerName name) const;
  // Every server answers as it should, except the step's, which answers as the step says.
  void setHealth(const std::optional<ServerName>& name, const Step& step);
  // The server revokes the account's token, or forgets the account (and with it its token).
  void revoke(ServerName name, const std::string& userId);
  void forget(ServerName name, const std::string& userId);

 private:
  std::vector<std::unique_ptr<standin::StandinServer>> servers_;        // by ServerName, V's empty
  std::vector<std::vector<standin::StandinServer::Account>> accounts_;  // as last read, by server
  std::vector<std::vector<std::string>> starting_;                      // the users each started with
  std::map<std::string, Issued> refusedTokens_;                         // tokens revoked or forgotten
  int xPort_ = 0;
  int wPort_ = 0;
  std::filesystem::path caFile_;
};

}  // namespace paths
