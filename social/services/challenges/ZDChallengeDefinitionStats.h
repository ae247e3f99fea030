// ZDChallengeDefinitionStats: the local player's wins, losses and ties for one challenge type
// (element "challenge_definition_stats"), and, when the reply compares, another player's wins and
// losses. Read only: the writer writes nothing of it. Main thread.
#pragma once

#include <string>

#include "platform/ns/objects/Ref.h"
#include "social/services/challenges/ZDChallengeDefinition.h"
#include "social/services/resources/ZDResource.h"

class ZDChallengeDefinitionStats : public ZDResource {
 public:
  static const ZDResourceClass& Class();
  const ZDResourceClass& resourceClass() const override { return Class(); }

  const ns::Ref<ZDChallengeDefinition>& challengeDefinition() const { return challengeDefinition_; }
  void setChallengeDefinition(ns::Ref<ZDChallengeDefinition> definition) { challengeDefinition_ = std::move(definition); }
  int localUsersWins() const { return localUsersWins_; }
  void setLocalUsersWins(const std::string& text);
  int localUsersLosses() const { return localUsersLosses_; }
  void setLocalUsersLosses(const std::string& text);
  int localUsersTies() const { return localUsersTies_; }
  void setLocalUsersTies(const std::string& text);
  // A non-empty text sets the count and marks the entry a comparison; empty text gives 0 and leaves
  // the mark as it was.
  int comparedUsersWins() const { return comparedUsersWins_; }
  void setComparedUsersWins(const std::string& text) { comparedUsersWins_ = comparedValue(text); }
  int comparedUsersLosses() const { return comparedUsersLosses_; }
  void setComparedUsersLosses(const std::string& text) { comparedUsersLosses_ = comparedValue(text); }
  // Whether a compared value was read.
  bool comparison() const { return comparison_; }

 private:
  int comparedValue(const std::string& text);

  ns::Ref<ZDChallengeDefinition> challengeDefinition_;
  int localUsersWins_ = 0;
  int localUsersLosses_ = 0;
  int localUsersTies_ = 0;
  int comparedUsersWins_ = 0;
  int comparedUsersLosses_ = 0;
  bool comparison_ = false;
};
