// WalkServers: the three stand-ins, their spellings and their accounts.
#include "tests/social/paths/walk/WalkServers.h"

#include <fstream>
#include <iterator>

#include "game/app/config.h"
#include "platform/ns/net/URLOrigin.h"
#include "tests/social/paths/walk/WalkBundle.h"

namespace paths {
namespace {

using Account = standin::StandinServer::Account;
using standin::StandinServer;

// The account each server starts with, someone else's: the first the server makes for the device
// is numbered on from it.
Account startingAccount(ServerName name) {
  switch (name) {
    case ServerName::X:
      return {"2000", "account-token-2000", "account-secret-2000"};
    case ServerName::Y:
      return {"3000", "account-token-3000", "account-secret-3000"};
    case ServerName::W:
      // The previous release's logged-in player (tests/fixtures/previous-release).
      return {"1001", "account-token-1001", "account-secret-1001"};
  }
  return {};
}

std::string fileText(const std::filesystem::path& file) {
  std::ifstream stream(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(stream), {});
}

}  // namespace

WalkServers::WalkServers(bool defaultPort, const std::filesystem::path& folder) {
  for (ServerName name : kServerNames) {
    const int port = name == ServerName::X && defaultPort ? 443 : 0;
    servers_.push_back(std::make_unique<StandinServer>(StandinServer::Transport::Https,
                                                       standin::TestCertificates::kLoopbackNames, port));
    StandinServer& started = *servers_.back();
    started.addConsumer(ZUB_PRODUCT_KEY, ZUB_PRODUCT_SECRET);
    started.setAccounts({startingAccount(name)}, offlineData());
    // W keeps what an echo says as sent; Y keeps two decimals, as a server may.
    if (name == ServerName::Y) started.setEchoedPercentDecimals(2);
  }
  readAccounts();
  xPort_ = servers_[static_cast<int>(ServerName::X)]->port();
  caFile_ = folder / "ca.pem";
  std::ofstream bundle(caFile_, std::ios::binary);
  for (const auto& server : servers_) bundle << fileText(server->caFile());
}

std::string WalkServers::url(ServerName name, int spelling) const {
  const StandinServer& server = *servers_[static_cast<int>(name)];
  if (name == ServerName::W) return "https://" + host(name) + ":" + std::to_string(server.port()) + "/";
  const std::string port = server.port() == 443 ? "" : ":" + std::to_string(server.port());
  if (name == ServerName::Y || spelling == 0) return "https://" + host(name) + port + "/";
  switch (spelling) {
    case 1:
      return "https://LOCALHOST" + port + "/";
    case 2:
      return "https://localhost" + port;
    default:
      return onDefaultPort() ? "https://localhost:443/" : "https://LocalHost" + port;
  }
}

std::string WalkServers::origin(ServerName name) const {
  const std::optional<ns::URLOrigin> origin = ns::URLOrigin::ofText(url(name, 0));
  return origin ? origin->text() : "";
}

void WalkServers::readAccounts() {
  accounts_.clear();
  for (const auto& server : servers_) accounts_.push_back(server->accounts());
}

std::optional<ServerName> WalkServers::serverOfUser(const std::string& userId) const {
  for (ServerName name : kServerNames) {
    for (const Account& account : accounts_[static_cast<int>(name)]) {
      if (account.userId == userId) return name;
    }
  }
  return std::nullopt;
}

std::optional<std::pair<ServerName, std::string>> WalkServers::accountOfToken(
    const std::string& token) const {
  for (ServerName name : kServerNames) {
    for (const Account& account : accounts_[static_cast<int>(name)]) {
      if (account.token == token) return std::pair{name, account.userId};
    }
  }
  return std::nullopt;
}

std::vector<std::string> WalkServers::accountsMade(ServerName name) const {
  std::vector<std::string> made;
  for (const Account& account : accounts_[static_cast<int>(name)]) {
    if (account.userId != startingAccount(name).userId) made.push_back(account.userId);
  }
  return made;
}

void WalkServers::setHealth(const std::optional<ServerName>& name, const Step& step) {
  for (ServerName each : kServerNames) {
    if (name == each) {
      const std::vector<std::string> logins = {"/bootstrap.xml", "/users/for_device.xml", "/session.xml"};
      server(each).setHealth(step.health, step.keep, step.emptyForm,
                             step.sparesLogins ? logins : std::vector<std::string>());
    } else {
      server(each).setHealth(StandinServer::Health::Up);
    }
  }
}

}  // namespace paths
