// WalkServers: the three stand-ins, the mistyped address, their spellings and their accounts.
#include "tests/social/paths/walk/WalkServers.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include "game/app/config.h"
#include "platform/ns/net/URLOrigin.h"
#include "tests/social/paths/walk/WalkBundle.h"
#include "tests/support/FileText.h"

namespace paths {
namespace {

using Account = standin::StandinServer::Account;
using standin::StandinServer;

// Whose score answers name another player.
constexpr const char* kOtherUser = "9999";

// What goes before the tokens a server issues: W's are the fixtures' own; X and Y issue theirs
// apart, should they number their accounts as W does.
std::string tokenPrefix(ServerName name) {
  switch (name) {
    case ServerName::X:
      return "x-";
    case ServerName::Y:
      return "y-";
    default:
      return "";
  }
}

// The tokens follow from the server and the number alone, so two calls for one account agree: X's
// 2000 gets "x-account-token-2000" and "x-account-secret-2000".
Account accountOf(ServerName name, const std::string& userId) {
  const std::string prefix = tokenPrefix(name);
  return {userId, prefix + "account-token-" + userId, prefix + "account-secret-" + userId};
}

// The accounts each server starts with, someone else's (W's are the previous release's fixtures'
// players): the first the server makes for the device is numbered on from them.
std::vector<Account> startingAccounts(ServerName name, const WalkPlan& plan) {
  switch (name) {
    case ServerName::X:
      return {accountOf(name, plan.alikeNumbering ? "1000" : "2000")};
    case ServerName::Y:
      return {accountOf(name, plan.alikeNumbering ? "1000" : "3000")};
    case ServerName::W:
      if (plan.origin == Origin::DowngradedLoggedInPlayer)
        return {accountOf(name, "1001"), accountOf(name, "1002")};
      return {accountOf(name, "1001")};
    case ServerName::V:
      break;
  }
  return {};
}

}  // namespace

// The vectors are filled in the order of kServerNames, which is the enum's own, because the other
// methods index them by the enum's value. Adding a server in only one of the two places, or in
// another order, would make them read the wrong slot.
WalkServers::WalkServers(bool defaultPort, const std::filesystem::path& folder, const WalkPlan& plan) {
  for (ServerName name : kServerNames) {
    starting_.emplace_back();
    for (const Account& account : startingAccounts(name, plan)) starting_.back().push_back(account.userId);
    if (name == ServerName::V) {
      // V's null keeps a slot for it, so that server() can test for it and readAccounts() can give
      // it an empty list.
      servers_.push_back(nullptr);
      continue;
    }
    const int port = name == ServerName::X && defaultPort ? 443 : 0;
    servers_.push_back(std::make_unique<StandinServer>(StandinServer::Transport::Https,
                                                       standin::TestCertificates::kLoopbackNames, port));
    StandinServer& started = *servers_.back();
    started.addConsumer(ZUB_PRODUCT_KEY, ZUB_PRODUCT_SECRET);
    started.setAccounts(startingAccounts(name, plan), offlineData(), tokenPrefix(name));
  }
  // This first reading gives accounts_ its four entries; the look-ups index it without checking
  // its size.
  readAccounts();
  xPort_ = server(ServerName::X).port();
  wPort_ = server(ServerName::W).port();
  caFile_ = folder / "ca.pem";
  std::ofstream bundle(caFile_, std::ios::binary);
  for (const auto& server : servers_) {
    if (server) bundle << test_support::fileText(server->caFile());
  }
}

StandinServer& WalkServers::server(ServerName name) {
  if (!servers_[static_cast<int>(name)]) throw std::logic_error("nothing answers at " + nameOf(name));
  return *servers_[static_cast<int>(name)];
}

std::string WalkServers::host(ServerName name) {
  switch (name) {
    case ServerName::W:
      return "127.0.0.1";
    case ServerName::V:
      return "127.0.0.2";
    default:
      return "localhost";
  }
}

std::string WalkServers::url(ServerName name, int spelling) const {
  // V is W's address mistyped: nothing listens on 127.0.0.2.
  if (name == ServerName::W || name == ServerName::V)
    return "https://" + host(name) + ":" + std::to_string(wPort_) + "/";
  // V's null pointer is never followed here, since V has returned above.
  const int serverPort = servers_[static_cast<int>(name)]->port();
  const std::string port = serverPort == 443 ? "" : ":" + std::to_string(serverPort);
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

// Built from spelling 0 whichever spelling a start used; empty when the URL gives no origin.
std::string WalkServers::origin(ServerName name) const {
  const std::optional<ns::URLOrigin> origin = ns::URLOrigin::ofText(url(name, 0));
  return origin ? origin->text() : "";
}

void WalkServers::readAccounts() {
  accounts_.clear();
  for (const auto& server : servers_)
    accounts_.push_back(server ? server->accounts() : std::vector<Account>());
}

bool WalkServers::hasAccount(ServerName name, const std::string& userId) const {
  for (const Account& account : accounts_[static_cast<int>(name)]) {
    if (account.userId == userId) return true;
  }
  return false;
}

// Accounts as last read come before refused tokens, so a token found among them counts as
// accepted. The servers are searched in turn and the first match wins: with alike numbering X and
// Y both start with account 1000, and only the prefixes "x-" and "y-" tell their tokens apart.
std::optional<WalkServers::Issued> WalkServers::accountOfToken(const std::string& token) const {
  for (ServerName name : kStandinNames) {
    for (const Account& account : accounts_[static_cast<int>(name)]) {
      if (account.token == token) return Issued{name, account.userId, false};
    }
  }
  const auto refused = refusedTokens_.find(token);
  if (refused != refusedTokens_.end()) return refused->second;
  return std::nullopt;
}

// Goes by the last reading: a login since then shows only after readAccounts().
std::vector<std::string> WalkServers::accountsMade(ServerName name) const {
  std::vector<std::string> made;
  const std::vector<std::string>& starting = starting_[static_cast<int>(name)];
  for (const Account& account : accounts_[static_cast<int>(name)]) {
    if (std::find(starting.begin(), starting.end(), account.userId) == starting.end())
      made.push_back(account.userId);
  }
  return made;
}

void WalkServers::setHealth(const std::optional<ServerName>& name, const Step& step) {
  std::vector<std::string> lowerIsBetter;
  for (const WalkBoard& board : kWalkBoards) {
    if (!board.higherIsBetter) lowerIsBetter.push_back(board.id);
  }
  for (ServerName each : kStandinNames) {
    StandinServer& stand = server(each);
    // Y keeps two decimals, as a server may; W and X what they are sent.
    const std::optional<int> decimals = each == ServerName::Y ? std::optional<int>(2) : std::nullopt;
    if (name != each) {
      stand.setHealth(StandinServer::Health::Up);
      stand.setScoreAnswers({std::nullopt, false, lowerIsBetter});
      stand.setEchoedPercentDecimals(decimals);
      continue;
    }
    const std::vector<std::string> logins = {"/bootstrap.xml", "/users/for_device.xml", "/session.xml"};
    stand.setHealth(step.health, step.keep, step.emptyForm,
                    step.sparesLogins ? logins : std::vector<std::string>());
    // For AsSent this comes to the same values as the reset above: no other user and no better
    // best.
    stand.setScoreAnswers(
        {step.scoreAnswer == ScoreAnswer::OtherUser ? std::optional<std::string>(kOtherUser) : std::nullopt,
         step.scoreAnswer == ScoreAnswer::BetterBest, lowerIsBetter});
    // Whole percents take the place of Y's two decimals for this step; the next call that doesn't
    // ask for them puts the two decimals back.
    if (step.echoesWholePercents) {
      stand.setEchoedPercentDecimals(0, 1);
    } else {
      stand.setEchoedPercentDecimals(decimals);
    }
  }
}

// The token is noted before the server is told, while accounts_ still holds it, so that
// accountOfToken() can still name its owner afterwards. A user missing from the last reading
// leaves no note, so accounts made at logins must have been read first.
void WalkServers::revoke(ServerName name, const std::string& userId) {
  for (const Account& account : accounts_[static_cast<int>(name)]) {
    if (account.userId == userId) refusedTokens_[account.token] = {name, userId, true};
  }
  server(name).revokeToken(userId);
  readAccounts();
}

// Keeps the same order as revoke(), and here the note matters more: once the account is gone from
// the server, it is all that still ties the token to its user.
void WalkServers::forget(ServerName name, const std::string& userId) {
  for (const Account& account : accounts_[static_cast<int>(name)]) {
    if (account.userId == userId) refusedTokens_[account.token] = {name, userId, true};
  }
  server(name).forgetAccount(userId);
  readAccounts();
}

}  // namespace paths
