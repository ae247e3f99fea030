// PlayerModel: where every record of the player must end, and what the device knows of its accounts,
// kept beside the walk as the player's steps go. A record belongs to one owner: an account of one
// server (its user number is that server's own: two servers may number alike), or the device's
// player, whose records the next login adopts. It ends at its account's server, or waits on the
// device under that account; never at another account or server. Where a step was killed or another
// build ran, the model holds every outcome that could be (candidates), and the next observation
// narrows them.
//
// Per server the model keeps the player's answer to the approval question, the account the device
// is logged in as there ("0": none) and every account the device has had there; the stored options
// hold one server's account at a time (the last server started with). Of the servers' own tables it
// keeps what each kept for which account, and which of that the client was told in a whole answer:
// surely (it could write the answer down) or perhaps (killed, a full disk, an answer of two readings).
// An account the previous release made at a server in place of the player's own is a stray: its
// records go to it with its own token or to the account a login settles on, and the player never
// signs in as it. An account whose server forgot it never gets its records.
#pragma once

#include <compare>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tests/social/paths/walk/WalkPlan.h"

namespace paths {

// A percentage the device keeps may be a server's echo of one the player made, rounded to two
// decimals.
inline constexpr double kEchoTolerance = 0.006;

enum class Approval { Undecided, Yes, No };

// An account of a server, or the device's player (no server, user "0").
struct Owner {
  std::optional<ServerName> server;
  std::string user = "0";

  bool isDevicePlayer() const { return !server; }
  auto operator<=>(const Owner&) const = default;
};

// "the device's player", or "X's 2001"; candidates joined with "or".
std::string describe(const Owner& owner);
std::string describe(const std::set<Owner>& owners);
// The owner of a user at a server ("0": the device's player).
Owner ownerAt(ServerName server, const std::string& user);

struct ServerAccount {
  std::set<Approval> approval = {Approval::Undecided};
  std::set<std::string> current = {"0"};
  std::set<std::string> accounts;
};

struct ModelRecord {
  Made made;
  std::set<Owner> owners;    // candidates; one once known
  bool maybe = false;        // perhaps not kept: made in a killed start, or said lost and perhaps sent
  int step = 0;              // the step that made it (0: the walk's origin)
  bool seenWaiting = false;  // the device held it waiting at the last look
  bool onDevice = false;     // the device held it (the client said it kept it, or the walk saw it)
  // A row the previous release took as sent (a copy it made of another account's record, perhaps):
  // its own business, not held to reach a server.
  bool sentByAnotherBuild = false;
};

class PlayerModel {
 public:
  ServerAccount& at(ServerName server) { return servers_[server]; }
  const ServerAccount& at(ServerName server) const;
  std::set<std::optional<ServerName>>& storeOwners() { return storeOwners_; }
  std::vector<ModelRecord>& records() { return records_; }
  const std::vector<ModelRecord>& records() const { return records_; }

  // Who the device plays as in a start with the server (or none): the candidates.
  std::set<Owner> players(const std::optional<ServerName>& server) const;

  // A record the device kept (or may have kept) as the player.
  void add(const Made& made, std::set<Owner> owners, bool maybe, int step);
  // The records that may be the device's player's gain the owner as a candidate: a login adopts them.
  void mayBeAdoptedBy(const Owner& owner);
  // The records that may be `from`'s gain `to` as a candidate.
  void mayGoTo(const Owner& from, const Owner& to);
  // The record, made by a candidate among `owners`, matching what a server or the device holds; null
  // when none does. `tolerance` widens a percentage's match (a server's rounding).
  ModelRecord* find(const Made& made, const std::set<Owner>& owners, double tolerance);

  // What the servers kept (their own tables), and which of it they answered whole.
  void kept(const Owner& owner, const Made& made) { kept_.push_back({owner, made}); }
  bool wasKept(const Owner& owner, const Made& made) const;
  // A whole answer told the client the record is taken: `surely` when the client could write that
  // down (not killed, room on the disk, one reading of the answer).
  void acknowledged(const Owner& owner, const Made& made, bool surely);
  bool wasAcknowledged(const Owner& owner, const Made& made, bool surely) const;

  // An account the previous release made in place of the player's own (`inPlaceOf`, this build's
  // accounts at that server): its records, made or to come, may go to those accounts too.
  void addStray(const Owner& stray, const std::set<Owner>& inPlaceOf);
  bool isStray(const Owner& owner) const { return strays_.count(owner) != 0; }
  const std::map<Owner, std::set<Owner>>& strays() const { return strays_; }
  // Accounts a server forgot.
  std::set<Owner>& forgotten() { return forgotten_; }
  const std::set<Owner>& forgotten() const { return forgotten_; }

  // For each owner and board or achievement whose owner is known: the best record, by the board's
  // order or the highest percentage.
  std::vector<const ModelRecord*> bestRecords() const;
  // Whether `other` is as good as `made` or better (the same board or achievement).
  static bool atLeastAsGood(const Made& other, const Made& made);

 private:
  struct Entry {
    Owner owner;
    Made made;
  };
  static bool holds(const std::vector<Entry>& entries, const Owner& owner, const Made& made);

  std::map<ServerName, ServerAccount> servers_;
  std::set<std::optional<ServerName>> storeOwners_ = {std::nullopt};
  std::vector<ModelRecord> records_;
  std::vector<Entry> kept_;
  std::vector<Entry> surelyAcknowledged_;
  std::vector<Entry> perhapsAcknowledged_;
  std::map<Owner, std::set<Owner>> strays_;
  std::set<Owner> forgotten_;
};

// Whether two records say the same: the same board and score, or the same achievement and a
// percentage within the tolerance.
bool sameRecord(const Made& one, const Made& other, double tolerance);

// The percentage a client sends for the one the game passed (narrowed as the client narrows it).
double sentPercent(const std::string& value);

// Whether a percentage written by a server (`shown`) says the one sent, at the precision its text
// shows: "33.33" and "33" say 33.333333, "33.0" does not.
bool saysPercent(const std::string& shown, const std::string& sent);

}  // namespace paths
