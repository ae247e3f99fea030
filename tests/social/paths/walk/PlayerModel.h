// PlayerModel: where every record of the player must end, and what the device knows of its accounts,
// kept beside the walk as the player's steps go. A record belongs to one account: a user id, which
// names its server (WalkServers numbers them apart), or "0", the device's player, whose records the
// next login adopts. It ends at its account's server, or waits on the device under that account;
// never at another account or server. Where a step was killed or another build ran, the model holds
// every outcome that could be (candidates), and the next observation narrows them.
//
// Per server the model keeps the player's answer to the approval question, the account the device
// is logged in as there ("0": none) and every account the device has had there; the stored options
// hold one server's account at a time (the last server started with).
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tests/social/paths/walk/WalkPlan.h"

namespace paths {

enum class Approval { Undecided, Yes, No };

struct ServerAccount {
  std::set<Approval> approval = {Approval::Undecided};
  std::set<std::string> current = {"0"};
  std::set<std::string> accounts;
};

struct ModelRecord {
  Made made;
  std::set<std::string> owners;  // candidates; one once known
  bool maybe = false;            // made in a start that was killed before saying whether it kept it
  int step = 0;                  // the step that made it (0: the walk's origin)
};

// A record as a server received it: the account that sent it and what it said.
struct Delivery {
  std::string account;
  Made made;
};

class PlayerModel {
 public:
  ServerAccount& at(ServerName server) { return servers_[server]; }
  const ServerAccount& at(ServerName server) const { return servers_.at(server); }
  std::set<std::optional<ServerName>>& storeOwners() { return storeOwners_; }
  std::vector<ModelRecord>& records() { return records_; }
  const std::vector<ModelRecord>& records() const { return records_; }

  // Who the device plays as in a start with the server (or none): the candidates.
  std::set<std::string> players(const std::optional<ServerName>& server) const;

  // A record the device kept (or may have kept) as the player.
  void add(const Made& made, std::set<std::string> owners, bool maybe, int step);
  // The records that may be the device's player's gain the user as a candidate: a login adopts them.
  void mayBeAdoptedBy(const std::string& userId);
  // The record, made by a candidate of `account`, matching what a server or the device holds; null
  // when none does. `tolerance` widens a percentage's match (a server's rounding).
  ModelRecord* find(const Made& made, const std::string& account, double tolerance);

  // What the servers took, and which of it they answered whole (the client then knows it is sent).
  void delivered(const Delivery& delivery) { delivered_.push_back(delivery); }
  bool wasDelivered(const std::string& account, const Made& made) const;
  void acknowledged(const Delivery& delivery) { acknowledged_.push_back(delivery); }
  bool wasAcknowledged(const Delivery& delivery) const;

  // For each account and board or achievement whose owner is known: the best record, by the
  // board's order or the highest percentage.
  std::vector<const ModelRecord*> bestRecords() const;

 private:
  std::map<ServerName, ServerAccount> servers_;
  std::set<std::optional<ServerName>> storeOwners_ = {std::nullopt};
  std::vector<ModelRecord> records_;
  std::vector<Delivery> delivered_;
  std::vector<Delivery> acknowledged_;
};

// Whether two records say the same: the same board and score, or the same achievement and a
// percentage within the tolerance.
bool sameRecord(const Made& one, const Made& other, double tolerance);

// The percentage a client sends for the one the game passed (narrowed as the client narrows it).
double sentPercent(const std::string& value);

}  // namespace paths
