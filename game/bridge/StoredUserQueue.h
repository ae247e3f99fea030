// StoredUserQueue: lines of text kept per user in the stored values, under "<user id><suffix>" with
// a check string (VyrZuraDuzav::SetSecuredValue), so that what waits for a user survives a restart.
// The bridge keeps two: its achievements queue ("_aqueue", achievement ids) and the scores the client
// could neither store nor send ("_squeue", "<leaderboard id> <score>").
//
// A user's stored text is read once per run (Load) and is from then on the mirror of what the
// caller holds for that user (Store): read it before storing anything for the user, so that lines
// of an earlier run are taken in rather than written over. Main thread.
#pragma once

#include <map>
#include <optional>
#include <vector>

#include "engine/VyrCore/strings/VyrString.h"

class StoredUserQueue {
 public:
  // `suffix` ends each user's key; `what` names the lines in log lines ("achievements").
  StoredUserQueue(const char* suffix, const char* what) : suffix_(suffix), what_(what) {}

  // The user's stored lines, the first time the user is asked for in a run; none afterwards or
  // when nothing is stored. A stored text whose check string is missing or wrong gives none (with a
  // log line) and is removed by the next Store.
  std::vector<VyrString> Load(const VyrString& user);
  // Stores each user's lines as one text, each line followed by "\n"; a user read or stored before
  // who has no lines now loses the stored text and its check string. True when anything changed.
  bool Store(const std::map<VyrString, std::vector<VyrString>>& lines_by_user);
  // Forgets what was read and stored (a new run).
  void Reset() { stored_.clear(); }

  VyrString Key(const VyrString& user) const { return user + suffix_; }

 private:
  const char* suffix_;
  const char* what_;
  // The users read or stored in this run, each with the text stored now (nothing: none stored).
  std::map<VyrString, std::optional<VyrString>> stored_;
};
